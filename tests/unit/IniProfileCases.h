/*
 * Holds one table of tiny settings files, each with a single lookup and the value it must give.
 * The array is inline and constexpr, so the test files that include it share one object. Its views
 * point at string literals, which live as long as the program.
 */
#pragma once
// Settings files as people write them by hand, with what the system's profile functions read
// from them. The Windows tests check each row against GetPrivateProfileStringW, and the
// settings module's tests check that our own reader gives the same.

#include <optional>
#include <string_view>

// A missing value and an empty one differ: "Left=" gives "", while a bare "Left" gives none, and
// so hides a "Left=2" below it.
struct TIniProfileCase {
    std::string_view File; // UTF-8, line ends as written
    std::string_view Section, Key;
    std::optional<std::string_view> Value; // none: the caller's default
};

// The first section of a name and the first key in it win, even if only a later section of that
// name has the key. One matching pair of quotes comes off and the spaces inside it stay; a lone or
// mixed quote is kept. Tabs, \v, \f and 0x1A are trimmed, but U+00A0 and U+3000 are not. The last
// two rows give their length, 22, because a view made from the literal alone would end at the NUL.
inline constexpr TIniProfileCase IniProfileCases[] = {
    {"[Form]\r\nLeft=5\r\n", "Form", "Left", "5"},
    {"[FORM]\r\nLEFT=5\r\n", "Form", "Left", "5"},
    {"[form]\nleft=5", "FoRm", "lEfT", "5"},
    {"[Form]\r\n  Left  =  5  \r\n", "Form", "Left", "5"},
    {"[Form]\n\tLeft\t=\t5\t\n", "Form", "Left", "5"},
    {"  [Form]  \nLeft=5\n", "Form", "Left", "5"},
    {"[ Form ]\nLeft=5\n", "Form", "Left", "5"},
    {"[Form] ; mine\nLeft=5\n", "Form", "Left", "5"},
    {"[Form\nLeft=5\n", "Form", "Left", std::nullopt},
    {"[Form]\nLeft=1\nLeft=2\n", "Form", "Left", "1"},
    {"[Form]\nleft=1\nLEFT=2\n", "Form", "Left", "1"},
    {"[Form]\nTop=1\n[Form]\nLeft=2\n", "Form", "Left", std::nullopt},
    {"[Form]\nTop=1\n[Form]\nTop=2\n", "Form", "Top", "1"},
    {"Left=1\n[Form]\nTop=2\n", "Form", "Left", std::nullopt},
    {"[Form]\n;Left=1\nLeft=2\n", "Form", "Left", "2"},
    {"[Form]\n  ; Left=1\nLeft=2\n", "Form", "Left", "2"},
    {"[Form]\nLeft\nLeft=2\n", "Form", "Left", std::nullopt},
    {"[Form]\nnote\nLeft=2\n", "Form", "Left", "2"},
    {"[Form]\nLeft=\n", "Form", "Left", ""},
    {"[Form]\nLeft=a=b\n", "Form", "Left", "a=b"},
    {"[Form]\nmy key = my value \n", "Form", "my key", "my value"},
    {"[Form]\nLeft=\"5\"\n", "Form", "Left", "5"},
    {"[Form]\nLeft='5'\n", "Form", "Left", "5"},
    {"[Form]\nLeft=  \" 5 \"  \n", "Form", "Left", " 5 "},
    {"[Form]\nLeft=\"5\n", "Form", "Left", "\"5"},
    {"[Form]\nLeft=\"5'\n", "Form", "Left", "\"5'"},
    {"[Form]\nLeft=\"\"\n", "Form", "Left", ""},
    {"[Form]\nLeft=\"\n", "Form", "Left", "\""},
    {"[Form]\nLeft=\"a\"b\"\n", "Form", "Left", "a\"b"},
    {"[Form]\rLeft=5\rTop=6\r", "Form", "Top", "6"},
    {"[Form]\r\nLeft=5\nTop=6\r\n", "Form", "Top", "6"},
    {"[Form]\nLeft=5\rTop=6\n", "Form", "Left", "5"},
    {"[Form]\nLeft=5\rTop=6\n", "Form", "Top", "6"},
    {"[Form]\nLeft=5\r\r\n", "Form", "Left", "5"},
    {"[Form]\nLeft=5\x1A", "Form", "Left", "5"},
    {"[Form]\n\vLeft\f=\f5\v\n", "Form", "Left", "5"},
    {"[AZ]\nZA=5\n", "az", "za", "5"},
    {"[Form]]\nLeft=5\n", "Form]", "Left", "5"},
    {"[Form]\nLeft=\u3000"
     "5\u3000\n",
     "Form", "Left",
     "\u3000"
     "5\u3000"},
    {"[Form]\nLeft=\u00A0"
     "5\n",
     "Form", "Left",
     "\u00A0"
     "5"},
    {"[日本]\n名前 = 値　\n", "日本", "名前", "値　"},
    {"[Mine]\nNote=kept 日本語\n", "Mine", "Note", "kept 日本語"},
    {"[Setting]\nStayOnTop=1\n", "Form", "StayOnTop", std::nullopt},
    {"[Form]\n\n\nLeft=5\n\n[Setting]\n", "Form", "Left", "5"},
    {{"[Form]\nLeft=5\0x\nTop=6\n", 22}, "Form", "Left", "5"},
    {{"[Form]\nLeft=5\0x\nTop=6\n", 22}, "Form", "Top", "6"},
};
