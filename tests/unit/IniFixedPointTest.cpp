// A save is a fixed point, with the files that broke it before as rows: the odd UTF-16
// byte, a NUL where our "=" would go, files whose encoding our write would change, and a
// value the code page cannot hold.

#include "tests/unit/IniFixedPoint.h"
#include "common/IniStore.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Latin-1 for the ANSI code page on every system, so the rows read alike under Wine.
const TAnsiCodec Latin1 = Latin1Codec();

template <size_t N> std::string Bin(const char (&Text)[N]) {
    return std::string(Text, N - 1);
}

// ASCII text as UTF-16 LE.
std::string Le(std::string_view Text) {
    std::string Out;
    for (char C : Text)
        Out += C, Out += '\0';
    return Out;
}

std::string Repeat(std::string_view Text, int Times) {
    std::string Out;
    for (int I = 0; I < Times; ++I)
        Out += Text;
    return Out;
}

TEST(IniFixedPointTest, ASaveReadsBackAndASecondSaveChangesNothing) {
    const struct {
        const char* Name;
        std::string Bytes;
        std::vector<TIniWrite> Writes;
        std::string Saved; // the whole file after the save; "" where only the rules count
    } Cases[] = {
        {"an odd UTF-16 byte stays at the very end, after our fresh lines",
         "\xFF\xFE" + Le("[Form]\r\nLeft=1") + "\x41",
         {{"Setting", "StayOnTop", "1"}},
         "\xFF\xFE" + Le("[Form]\r\nLeft=1\r\n[Setting]\r\nStayOnTop=1\r\n") + "\x41"},
        {"an odd UTF-16 byte after a line end",
         "\xFF\xFE" + Le("[Form]\r\nLeft=1\r\n") + "\x41",
         {{"Form", "Left", "2"}, {"Form", "Top", "3"}},
         "\xFF\xFE" + Le("[Form]\r\nLeft=2\r\nTop=3\r\n") + "\x41"},
        {"a NUL where our = would go: our key on a fresh line above",
         Bin("[Form]\r\nLeft\0\r\nTop=1\r\n"),
         {{"Form", "Left", "5"}},
         Bin("[Form]\r\nLeft=5\r\nLeft\0\r\nTop=1\r\n")},
        {"a NUL after a bare key's name and more text",
         Bin("[Form]\nLeft\0junk=3"),
         {{"Form", "Left", "5"}},
         Bin("[Form]\nLeft=5\nLeft\0junk=3")},
        {"an odd-length UTF-8 file with NUL pairs stays UTF-8",
         Repeat(Bin("x\0"), 40) + "\n[F]\n",
         {{"F", "Left", "300"}},
         Repeat(Bin("x\0"), 40) + "\n[F]\nLeft=300 \n"},
        {"and so with a section added",
         Repeat(Bin("x\0"), 40) + "\n",
         {{"G", "K", "12"}},
         Repeat(Bin("x\0"), 40) + "\n[G]\nK=12 \n"},
        {"an ANSI file whose only ANSI byte was our old value stays ANSI",
         "[Form]\r\nLeft=\xFF\r\n[Mine]\r\nNote=\xC3\xA9\r\n",
         {{"Form", "Left", "5"}},
         "[Form]\r\n;Left=\xFF\r\nLeft=5\r\n[Mine]\r\nNote=\xC3\xA9\r\n"},
        {"UTF-16 without a mark whose ASCII was mostly our old value stays UTF-16",
         Le("[F]\nL=11111111\n") + Repeat("\xE5\x65", 100),
         {{"F", "L", "1"}},
         Le("[F]\nL=1       \n") + Repeat("\xE5\x65", 100)},
        {"a value the code page cannot hold reads as the file holds it",
         "[Form]\r\nLeft=\xFF\r\n",
         {{"Setting", "Name", "休み"}},
         "[Form]\r\nLeft=\xFF\r\n[Setting]\r\nName=??\r\n"},
        {"UTF-16 BE with a mark, a key added to a section in the middle",
         "\xFE\xFF" + std::string("\0[\0F\0]\0\n\0A\0=\0\x31\0\n\0[\0G\0]", 24),
         {{"F", "B", "2"}},
         ""},
        {"an empty file",
         "",
         {{"Form", "Left", "-35"}, {"Setting", "StayOnTop", "0"}},
         "[Form]\r\nLeft=-35\r\n[Setting]\r\nStayOnTop=0\r\n"},
    };
    for (const auto& C : Cases) {
        EXPECT_EQ(BrokenFixedPoint(C.Bytes, Latin1, C.Writes), "") << C.Name;
        if (C.Saved.empty()) continue;
        TIniText Ini(C.Bytes, Latin1);
        for (const TIniWrite& W : C.Writes)
            Ini.SetValue(W.Section, W.Key, W.Value);
        EXPECT_EQ(Ini.Bytes(), C.Saved) << C.Name;
    }
}

} // namespace
