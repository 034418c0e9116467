/*
 * Tests TIniText, which reads a settings file from its bytes and changes single keys while the
 * other bytes stay as they were. The tests mostly build a file, look up or set values, and compare
 * Bytes() with a result written out by hand. Encode and WithEnds make those files from UTF-16
 * lines in several encodings and line ends, without using the code under test. FakeAnsi takes the
 * place of the system's code page, so the results are the same on every machine.
 */
#include "common/IniText.h"

#include "tests/unit/IniProfileCases.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A code page of our own for the tests: bytes 0x80 to 0xFF are the letters U+0400 to
// U+047F, so that a file in it is not valid UTF-8 and every byte maps both ways.
const TAnsiCodec FakeAnsi{[](std::string_view Ansi) {
                              std::string Out;
                              for (char C : Ansi) {
                                  const auto B = static_cast<unsigned char>(C);
                                  if (B < 0x80) {
                                      Out += C;
                                  } else {
                                      // The codes from 0x400 to 0x47F all take two bytes in UTF-8.
                                      // Byte 0xD0 becomes 0x450, written as 0xC0 | 0x11 = 0xD1 and
                                      // 0x80 | 0x10 = 0x90.
                                      const unsigned Code = 0x400 + B - 0x80;
                                      Out += static_cast<char>(0xC0 | Code >> 6);
                                      Out += static_cast<char>(0x80 | (Code & 0x3F));
                                  }
                              }
                              return Out;
                          },
                          [](std::string_view Utf8) {
                              std::string Out;
                              for (size_t I = 0; I < Utf8.size(); ++I) {
                                  const auto B = static_cast<unsigned char>(Utf8[I]);
                                  if (B < 0x80) {
                                      Out += Utf8[I];
                                      continue;
                                  }
                                  const unsigned Code = (B & 0x1F) << 6 | (Utf8[++I] & 0x3F);
                                  Out += static_cast<char>(Code - 0x400 + 0x80);
                              }
                              return Out;
                          }};

// One form a file can take: its encoding, byte-order mark and line ends.
struct TForm {
    const char* Name;
    TIniEncoding Encoding;
    bool Bom;
};

// The order matters, as tests below pick Forms[0] for plain UTF-8 and Forms[5] for UTF-16BE with a
// mark. The code page is not here because Encode writes Unicode forms only.
constexpr TForm Forms[] = {
    {"UTF-8", TIniEncoding::ieUtf8, false},       {"UTF-8 BOM", TIniEncoding::ieUtf8, true},
    {"UTF-16LE", TIniEncoding::ieUtf16LE, false}, {"UTF-16LE BOM", TIniEncoding::ieUtf16LE, true},
    {"UTF-16BE", TIniEncoding::ieUtf16BE, false}, {"UTF-16BE BOM", TIniEncoding::ieUtf16BE, true},
};

// A line and the end it has in the file.
struct TRawLine {
    std::u16string Text;
    // Empty where the file stops without a line end.
    std::u16string Eol;
};

// The file's bytes, built from UTF-16 text that the compiler encoded, not our code.
std::string Encode(const TForm& Form, const std::vector<TRawLine>& Lines) {
    std::u16string Text;
    for (const TRawLine& L : Lines)
        Text += L.Text + L.Eol;
    std::string Out;
    if (Form.Encoding == TIniEncoding::ieUtf8) {
        if (Form.Bom) Out = "\xEF\xBB\xBF";
        for (size_t I = 0; I < Text.size(); ++I) {
            char32_t C = Text[I];
            // A high surrogate and the unit after it make one code point: 0xD83D 0xDE00 gives
            // 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. The second unit is taken unchecked, so the
            // text must hold whole pairs.
            if (C >= 0xD800 && C <= 0xDBFF)
                C = 0x10000 + ((C - 0xD800) << 10) + (Text[++I] - 0xDC00);
            if (C < 0x80) {
                Out += static_cast<char>(C);
            } else if (C < 0x800) {
                Out += static_cast<char>(0xC0 | C >> 6);
                Out += static_cast<char>(0x80 | (C & 0x3F));
            } else if (C < 0x10000) {
                Out += static_cast<char>(0xE0 | C >> 12);
                Out += static_cast<char>(0x80 | (C >> 6 & 0x3F));
                Out += static_cast<char>(0x80 | (C & 0x3F));
            } else {
                Out += static_cast<char>(0xF0 | C >> 18);
                Out += static_cast<char>(0x80 | (C >> 12 & 0x3F));
                Out += static_cast<char>(0x80 | (C >> 6 & 0x3F));
                Out += static_cast<char>(0x80 | (C & 0x3F));
            }
        }
        return Out;
    }
    const bool Big = Form.Encoding == TIniEncoding::ieUtf16BE;
    // Added as a character, the mark gets its byte order from the loop below: FF FE in little
    // endian, FE FF in big endian.
    if (Form.Bom) Text.insert(Text.begin(), u'\uFEFF');
    for (char16_t C : Text) {
        const char Lo = static_cast<char>(C & 0xFF), Hi = static_cast<char>(C >> 8);
        // U+65E5 becomes E5 65 in little endian and 65 E5 in big endian.
        Out += Big ? Hi : Lo;
        Out += Big ? Lo : Hi;
    }
    return Out;
}

// The line ends of the four forms: CR LF, LF, CR, and CR LF and LF by turns.
const std::u16string Crlf = u"\r\n", Lf = u"\n", Cr = u"\r";
// Style 3 starts with CR LF and gives LF to the odd indexes, so a list of ten lines ends in LF.
std::vector<TRawLine> WithEnds(const std::vector<std::u16string>& Texts, int Style) {
    std::vector<TRawLine> Lines;
    for (size_t I = 0; I < Texts.size(); ++I)
        Lines.push_back({Texts[I], Style == 0   ? Crlf
                                   : Style == 1 ? Lf
                                   : Style == 2 ? Cr
                                                : (I % 2 ? Lf : Crlf)});
    return Lines;
}

TEST(IniTextTest, EveryEncodingAndLineEndKeepsAllButOurKeysByteForByte) {
    // The lines mix what a user might leave in a file: a comment, a key in another case with loose
    // spacing, a blank line, a section that is not ours, a character beyond the BMP and a line
    // without "=".
    const std::vector<std::u16string> Before = {
        u"; my notes 日本語",  u"[Form]",    u"Left=150",  u"  top =  170 ", u"", u"[Mine]",
        u"Note=kept 日本語 😀", u"Bare line", u"[Setting]", u"StayOnTop=1"};
    // Six forms with four styles of line ends make 24 files.
    for (const TForm& Form : Forms) {
        for (int Style = 0; Style < 4; ++Style) {
            const std::string Where = std::string(Form.Name) + " style " + std::to_string(Style);
            const std::vector<TRawLine> Lines = WithEnds(Before, Style);
            TIniText Ini(Encode(Form, Lines), FakeAnsi);
            EXPECT_EQ(Ini.Encoding(), Form.Encoding) << Where;
            EXPECT_EQ(Ini.HasBom(), Form.Bom) << Where;
            // Loading alone must not change a byte, whatever the form.
            EXPECT_EQ(Ini.Bytes(), Encode(Form, Lines)) << Where;
            EXPECT_EQ(Ini.Value("Form", "Left"), "150") << Where;
            EXPECT_EQ(Ini.Value("Form", "Top"), "170") << Where;
            EXPECT_EQ(Ini.Value("Mine", "Note"), "kept 日本語 😀") << Where;

            // Setting the value the file already has returns false and leaves the bytes alone, so
            // a caller can tell that nothing changed.
            EXPECT_FALSE(Ini.SetValue("Form", "Left", "150")) << Where;
            EXPECT_EQ(Ini.Bytes(), Encode(Form, Lines)) << Where;
            EXPECT_TRUE(Ini.SetValue("Form", "Left", "-20")) << Where;
            EXPECT_TRUE(Ini.SetValue("Form", "Top", "30")) << Where;
            // The section is there but the key is not, so the key goes in at the section's end.
            // The next call names a section the file lacks, and both its header and its key are
            // appended.
            EXPECT_TRUE(Ini.SetValue("Setting", "IntoDisplay", "1")) << Where;
            EXPECT_TRUE(Ini.SetValue("New", "Key", "値")) << Where;
            // The expected file is the old one with two lines changed and three added. Indexes 2
            // and 3 are the "Left" and "top" lines of Before.
            std::vector<TRawLine> After = Lines;
            After[2].Text = u"Left=-20";
            // The key's own case and the two spaces before the value stay, while the space after
            // the old value goes.
            After[3].Text = u"  top =  30";
            // The last line had an end (or got the file's first); new lines take it.
            After.push_back({u"IntoDisplay=1", After.back().Eol});
            After.push_back({u"[New]", After.back().Eol});
            After.push_back({u"Key=値", After.back().Eol});
            EXPECT_EQ(Ini.Bytes(), Encode(Form, After)) << Where;
            EXPECT_EQ(Ini.Value("Setting", "IntoDisplay"), "1") << Where;
        }
    }
}

TEST(IniTextTest, ANewKeyGoesAtTheEndOfItsSectionWithTheLineEndOfTheLineBefore) {
    // The files in this test are UTF-8 or UTF-16, so the codec passed along with them is empty.
    const TForm Utf8 = Forms[0];
    // Blank lines and comments before the next section stay before it.
    const std::vector<TRawLine> Lines = {
        {u"[Form]", Crlf}, {u"Left=1", Lf}, {u"", Crlf}, {u"; next", Crlf}, {u"[Setting]", Lf}};
    TIniText Ini(Encode(Utf8, Lines), {});
    // Top goes right below Left=1 and takes its LF, not the CR LF of the blank line and the
    // comment that follow.
    Ini.SetValue("Form", "Top", "2");
    Ini.SetValue("Setting", "StayOnTop", "0");
    EXPECT_EQ(Ini.Bytes(), Encode(Utf8, {{u"[Form]", Crlf},
                                         {u"Left=1", Lf},
                                         {u"Top=2", Lf},
                                         {u"", Crlf},
                                         {u"; next", Crlf},
                                         {u"[Setting]", Lf},
                                         {u"StayOnTop=0", Lf}}));

    // A last line without an end gets the file's first one, and so do the lines after it.
    TIniText Open(Encode(Utf8, {{u"[Form]", Lf}, {u"Left=1", Crlf}, {u"Top=2", u""}}), {});
    // The open last line gets LF, the first end in the file, although the line just above it ends
    // in CR LF.
    Open.SetValue("Setting", "StayOnTop", "1");
    EXPECT_EQ(Open.Bytes(), Encode(Utf8, {{u"[Form]", Lf},
                                          {u"Left=1", Crlf},
                                          {u"Top=2", Lf},
                                          {u"[Setting]", Lf},
                                          {u"StayOnTop=1", Lf}}));

    // A new file, and a file without any line end: CR LF.
    TIniText Empty;
    // A default-constructed object acts as an empty file. Three calls make two sections, as the
    // second key joins the section that the first call created.
    Empty.SetValue("Form", "Left", "404");
    Empty.SetValue("Form", "Top", "276");
    Empty.SetValue("Setting", "StayOnTop", "0");
    EXPECT_EQ(Empty.Bytes(), "[Form]\r\nLeft=404\r\nTop=276\r\n[Setting]\r\nStayOnTop=0\r\n");
    TIniText OneLine("; mine", {});
    OneLine.SetValue("Form", "Left", "1");
    EXPECT_EQ(OneLine.Bytes(), "; mine\r\n[Form]\r\nLeft=1\r\n");
    // In UTF-16 that CR LF is UTF-16 too, even after a byte-order mark alone; the BMP's last
    // character goes in as one unit, a character beyond it as its surrogate pair.
    for (const TForm& Form : Forms) {
        // UTF-8 was covered by the two files above.
        if (Form.Encoding == TIniEncoding::ieUtf8) continue;
        // With a mark, the file can be the mark alone and still show its encoding. Without one it
        // needs some ASCII units to be recognised, here the six of "; mine".
        const std::vector<TRawLine> Start =
            Form.Bom ? std::vector<TRawLine>{} : std::vector<TRawLine>{{u"; mine", u""}};
        TIniText Ini(Encode(Form, Start), {});
        // In UTF-16 these are the unit FFFF, the pair D800 DC00, which is the lowest there is, and
        // the pair D83D DE00.
        Ini.SetValue("Form", "Left", "\uFFFF\U00010000\U0001F600");
        std::vector<TRawLine> Want = Start;
        // The comment line had no end and the file has none to copy, so it gets the default CR LF
        // before the new header.
        if (!Want.empty()) Want.back().Eol = Crlf;
        Want.push_back({u"[Form]", Crlf});
        Want.push_back({u"Left=\uFFFF\U00010000\U0001F600", Crlf});
        EXPECT_EQ(Ini.Bytes(), Encode(Form, Want)) << Form.Name;
    }
    // A value that is no UTF-8 goes into a UTF-8 file with U+FFFD for its bad byte.
    TIniText Bad("[Form]\r\n", {});
    Bad.SetValue("Form", "Name", "a\xFF");
    EXPECT_EQ(Bad.Bytes(), "[Form]\r\nName=a\xEF\xBF\xBD\r\n");
}

// The write must land on the line that a lookup would find, or the new value would not read back.
// That is why the first of two equal keys changes, and why the first [Form] gets a new line
// although the second one holds Left. A commented-out key does not count as the key, and the new
// line goes above it. Quotes and trailing spaces go with the old value, and a bare name gets its
// "=" directly behind it.
TEST(IniTextTest, AKeyLineKeepsItsSpellingAndSpacingUpToTheValue) {
    const struct {
        const char* Before;
        const char* After;
    } Cases[] = {
        {"[Form]\n  left =  5  \n", "[Form]\n  left =  104\n"},
        {"[form]\nLEFT=\"5\"\n", "[form]\nLEFT=104\n"},
        {"[Form]\nLeft=\n", "[Form]\nLeft=104\n"},
        {"[Form]\n Left \nLeft=7\n", "[Form]\n Left=104\nLeft=7\n"},
        {"[Form]\nLeft=1\nLeft=2\n", "[Form]\nLeft=104\nLeft=2\n"},
        {"[Form]\n;Left=1\n", "[Form]\nLeft=104\n;Left=1\n"},
        {"[Form]\nTop=1\n[Form]\nLeft=2\n", "[Form]\nTop=1\nLeft=104\n[Form]\nLeft=2\n"},
    };
    for (const auto& C : Cases) {
        TIniText Ini(C.Before, {});
        EXPECT_TRUE(Ini.SetValue("Form", "Left", "104")) << C.Before;
        EXPECT_EQ(Ini.Bytes(), C.After) << C.Before;
        EXPECT_EQ(Ini.Value("Form", "Left"), "104") << C.Before;
    }
    // A value that already reads the same is left as the user wrote it.
    TIniText Quoted("[Setting]\r\nStayOnTop = \"1\"\r\n", {});
    // The comparison is with the value as read, without its quotes, and the names match in any
    // case, so there is nothing to write.
    EXPECT_FALSE(Quoted.SetValue("setting", "stayontop", "1"));
    EXPECT_EQ(Quoted.Bytes(), "[Setting]\r\nStayOnTop = \"1\"\r\n");
}

TEST(IniTextTest, ReadsWhatTheProfileFunctionsRead) {
    for (const TIniProfileCase& C : IniProfileCases) {
        // Copied with the view's length, so the rows with a NUL inside arrive whole.
        const std::string File(C.File);
        const TIniText Ini(File, {});
        // Both sides are optionals, so a missing key and an empty value do not pass for each
        // other.
        EXPECT_EQ(Ini.Value(C.Section, C.Key), C.Value) << File;
        EXPECT_EQ(Ini.Bytes(), File);
    }
}

// A string literal with the NULs in it.
template <size_t N> std::string Bin(const char (&Text)[N]) {
    // N counts the NUL that closes the literal, so N - 1 drops that one and keeps those inside.
    // Building the string from the pointer alone would stop at the first NUL.
    return std::string(Text, N - 1);
}

// Count copies of a unit's bytes.
std::string Repeat(const std::string& Unit, size_t Count) {
    std::string Out;
    for (size_t I = 0; I < Count; ++I)
        Out += Unit;
    return Out;
}

// Without a mark, UTF-16 is told by units that are ASCII in one byte order. Four such units are
// enough and three are not: "[a]" with a line end is UTF-16, "[a]" alone is UTF-8. Units that look
// ASCII the other way round count against it, so 9 against 4 passes and 8 against 4, exactly
// twice, does not.
TEST(IniTextTest, TellsTheEncodingFromTheBytes) {
    // Twelve ASCII units of "[Mine]\nNote=" beside Japanese ones: UTF-16 down to one in eight.
    const std::string MineLe = Bin("[\0M\0i\0n\0e\0]\0\n\0N\0o\0t\0e\0=\0"),
                      MineBe = Bin("\0[\0M\0i\0n\0e\0]\0\n\0N\0o\0t\0e\0=");
    // The rows sit in pairs on both sides of a limit. Twelve ASCII units and 84 others make 96,
    // just one in eight, and the file is UTF-16. With 85 it is 12 of 97, too few; and as E5 65 is
    // not valid UTF-8 either, the file falls to the code page.
    const struct {
        std::string Bytes;
        // Without a mark, bytes that break the UTF-8 rules mean the code page. C0 AF is an
        // overlong form, ED A0 80 a surrogate, and F4 90 80 80 lies past U+10FFFF, while F4 8F BF
        // BF is the last valid code.
        TIniEncoding Encoding;
        // A mark settles the encoding even if what follows does not decode: after EF BB BF, the
        // bytes FF FE read as two U+FFFD and the file does not turn into ANSI.
        bool Bom;
        // What Note in [Mine] reads as, in UTF-8, or "(none)" where the lookup finds nothing. A
        // lone surrogate such as DFFF reads as U+FFFD, while the pair D800 DFFF gives 0x10000 +
        // 0x3FF = U+103FF.
        std::string Note;
    } Cases[] = {
        {"", TIniEncoding::ieUtf8, false, "(none)"},
        {"[Mine]\r\nNote=1\r\n", TIniEncoding::ieUtf8, false, "1"},
        {"[Mine]\nNote=\xE6\x97\xA5", TIniEncoding::ieUtf8, false, "日"},
        {"\xEF\xBB\xBF[Mine]\nNote=1", TIniEncoding::ieUtf8, true, "1"},
        {"\xEF\xBB\xBF[Mine]\nNote=\xFF\xFE", TIniEncoding::ieUtf8, true, "\uFFFD\uFFFD"},
        {"\xEF\xBB\xBF[Mine]\nNote=\x7F\xFF", TIniEncoding::ieUtf8, true, "\x7F\uFFFD"},
        {"[Mine]\nNote=\xD0\xFF", TIniEncoding::ieAnsi, false, "\u0450\u047F"},
        {"[Mine]\nNote=\xED\xA0\x80", TIniEncoding::ieAnsi, false, "\u046D\u0420\u0400"},
        {"[Mine]\nNote=\xC0\xAF", TIniEncoding::ieAnsi, false, "\u0440\u042F"},
        {"[Mine]\nNote=\xE0\x80\xAF", TIniEncoding::ieAnsi, false, "\u0460\u0400\u042F"},
        {"[Mine]\nNote=\xE0\x9F\xBF", TIniEncoding::ieAnsi, false, "\u0460\u041F\u043F"},
        {"[Mine]\nNote=\xE0\xA0\x80\xDF\xBF", TIniEncoding::ieUtf8, false, "\u0800\u07FF"},
        {"[Mine]\nNote=\xED\xBF\xBF", TIniEncoding::ieAnsi, false, "\u046D\u043F\u043F"},
        {"[Mine]\nNote=\xED\x9F\xBF\xEE\x80\x80\xF0\x9F\x98\x80", TIniEncoding::ieUtf8, false,
         "\uD7FF\uE000\U0001F600"},
        {"[Mine]\nNote=\xF4\x8F\xBF\xBF", TIniEncoding::ieUtf8, false, "\U0010FFFF"},
        {"[Mine]\nNote=\xF4\x90\x80\x80", TIniEncoding::ieAnsi, false, "\u0474\u0410\u0400\u0400"},
        {"[Mine]\nNote=\xF0\x8F\xBF\xBF", TIniEncoding::ieAnsi, false, "\u0470\u040F\u043F\u043F"},
        {"[Mine]\nNote=\xF8\x90\x80\x80", TIniEncoding::ieAnsi, false, "\u0478\u0410\u0400\u0400"},
        {Bin("[\0a\0]\0\n\0"), TIniEncoding::ieUtf16LE, false, "(none)"},
        {Bin("[\0a\0]\0"), TIniEncoding::ieUtf8, false, "(none)"},
        {Bin("\0[\0a\0]\0\n"), TIniEncoding::ieUtf16BE, false, "(none)"},
        {Bin("\0[\0a\0]"), TIniEncoding::ieUtf8, false, "(none)"},
        {Repeat(Bin("\x80\0"), 4), TIniEncoding::ieAnsi, false, "(none)"},
        {Repeat(Bin("\0\x80"), 4), TIniEncoding::ieAnsi, false, "(none)"},
        {Repeat(Bin("\x7F\0"), 4), TIniEncoding::ieUtf16LE, false, "(none)"},
        {Repeat(Bin("\0\x7F"), 4), TIniEncoding::ieUtf16BE, false, "(none)"},
        // Zero units are ASCII neither way round.
        {Repeat(Bin("\0\0"), 4), TIniEncoding::ieUtf8, false, "(none)"},
        // Units that look the other way round must be outnumbered twice.
        {Repeat(Bin("a\0"), 8) + Repeat(Bin("\0a"), 4), TIniEncoding::ieUtf8, false, "(none)"},
        {Repeat(Bin("a\0"), 9) + Repeat(Bin("\0a"), 4), TIniEncoding::ieUtf16LE, false, "(none)"},
        {Repeat(Bin("\0a"), 8) + Repeat(Bin("a\0"), 4), TIniEncoding::ieUtf8, false, "(none)"},
        {Repeat(Bin("\0a"), 9) + Repeat(Bin("a\0"), 4), TIniEncoding::ieUtf16BE, false, "(none)"},
        {MineLe + Repeat("\xE5\x65", 84), TIniEncoding::ieUtf16LE, false, Repeat("日", 84)},
        {MineLe + Repeat("\xE5\x65", 85), TIniEncoding::ieAnsi, false, "(none)"},
        {MineBe + Repeat("\x65\xE5", 84), TIniEncoding::ieUtf16BE, false, Repeat("日", 84)},
        {MineBe + Repeat("\x65\xE5", 85), TIniEncoding::ieAnsi, false, "(none)"},
        // An odd last byte is no part of any line: it stays at the end and reads as nothing.
        {"\xFF\xFE" + MineLe + Bin("1\0\xFF"), TIniEncoding::ieUtf16LE, true, "1"},
        {"\xFF\xFE" + MineLe + Bin("1\0\r\0\n"), TIniEncoding::ieUtf16LE, true, "1"},
        {"\xFF\xFE" + MineLe + Bin("\x00\x08\xFF\x07\xFF\xDF\x00\xD8\xFF\xDF\x3D\xD8\x00\xDE"),
         TIniEncoding::ieUtf16LE, true, "\u0800\u07FF\uFFFD\U000103FF\U0001F600"},
        {"\xFF\xFE" + MineLe + Bin("\xA0\x00\x00\xDC\x00\xDC\xFF\xDB\xFF\xDF\x00\xD8\x00\xDC"),
         TIniEncoding::ieUtf16LE, true, "\u00A0\uFFFD\uFFFD\U0010FFFF\U00010000"},
        {Bin("[Mine]\nNote=a\0b"), TIniEncoding::ieUtf8, false, "a"},
        {Bin("[Mine]\nNote=ab\0c"), TIniEncoding::ieUtf8, false, "ab"},
        {Bin("[\0M\0i\0n\0e\0]\0\n\0N\0o\0t\0e\0=\0"
             "1\0"),
         TIniEncoding::ieUtf16LE, false, "1"},
        {Bin("\0[\0M\0i\0n\0e\0]\0\n\0N\0o\0t\0e\0=\0"
             "1"),
         TIniEncoding::ieUtf16BE, false, "1"},
        {Bin("[\0M\0i\0n\0e\0]\0\n\0N\0o\0t\0e\0=\0\xE5\x65\x2C\x67"), TIniEncoding::ieUtf16LE,
         false, "日本"},
        {Bin("\xFF\xFE[\0M\0i\0n\0e\0]\0\n\0N\0o\0t\0e\0=\0\x00\xD8"), TIniEncoding::ieUtf16LE,
         true, "\uFFFD"},
        {Bin("\xFE\xFF\0[\0M\0i\0n\0e\0]\0\n\0N\0o\0t\0e\0=\x65\xE5"), TIniEncoding::ieUtf16BE,
         true, "日"},
    };
    for (const auto& C : Cases) {
        const TIniText Ini(C.Bytes, FakeAnsi);
        const std::string Where = "\"" + C.Bytes + "\"";
        EXPECT_EQ(Ini.Encoding(), C.Encoding) << Where;
        EXPECT_EQ(Ini.HasBom(), C.Bom) << Where;
        EXPECT_EQ(Ini.Value("Mine", "Note").value_or("(none)"), C.Note) << Where;
        // Wherever the guess falls, the bytes come back unchanged, down to an odd last one.
        EXPECT_EQ(Ini.Bytes(), C.Bytes) << Where;
    }
}

// What the encoding cannot hold stays in the file as it was; only our key's line changes.
TEST(IniTextTest, BytesThatDoNotDecodeAreKeptAroundOurKeys) {
    const std::string Cases[] = {
        Bin("\xFF\xFE;\0\x00\xD8\n\0[\0F\0]\0\n\0L\0=\0"
            "1\0\n\0"), // a lone surrogate
        Bin("\xFF\xFE[\0F\0]\0\n\0L\0=\0"
            "1\0\n\0\xFF"),                       // an odd byte in UTF-16
        "\xEF\xBB\xBF; \xC0\xAF\xFF\n[F]\nL=1\n", // invalid UTF-8 after a UTF-8 mark
        "; \xD0\xD1\n[F]\nL=1\n",                 // the ANSI code page
        Bin("; a\0b\n[F]\nL=1\n"),                // a NUL
    };
    for (const std::string& Bytes : Cases) {
        TIniText Ini(Bytes, FakeAnsi);
        const std::string Where = "\"" + Bytes + "\"";
        // The broken bytes stand outside the key's line, so the key must still be found and read.
        EXPECT_EQ(Ini.Value("F", "L"), "1") << Where;
        Ini.SetValue("F", "L", "2");
        // The UTF-16 rows here are all little endian, so this one test decides how wide a digit is
        // in the file.
        const bool Wide = Ini.Encoding() == TIniEncoding::ieUtf16LE;
        const std::string One = Wide ? Bin("1\0") : "1", Two = Wide ? Bin("2\0") : "2";
        std::string Want = Bytes;
        // The value is the last "1" in each row, so a search from the end finds it. The new digit
        // is as long as the old one, and the bytes around it keep their places.
        Want.replace(Want.rfind(One), One.size(), Two);
        EXPECT_EQ(Ini.Bytes(), Want) << Where;
    }
}

TEST(IniTextTest, ALongLineAndALongFileAreReadAndKept) {
    // One line of 100000 characters, followed below by 2000 keys of 100 characters each, so that a
    // fixed line or file buffer would show as a cut value.
    const std::string Long(100000, 'x');
    std::string Bytes = "[Mine]\r\nLong=" + Long + "\r\n[Form]\r\nLeft=1\r\n";
    for (int I = 0; I < 2000; ++I)
        Bytes += "Key" + std::to_string(I) + "=" + std::string(100, 'v') + "\r\n";
    TIniText Ini(Bytes, {});
    EXPECT_EQ(Ini.Value("Mine", "Long"), Long);
    // The last key of the file, so reading it shows that the section was followed to its end.
    EXPECT_EQ(Ini.Value("Form", "Key1999"), std::string(100, 'v'));
    Ini.SetValue("Form", "Left", "2");
    // "Left=1" occurs once in the file, and its replacement has the same length.
    Bytes.replace(Bytes.find("Left=1"), 6, "Left=2");
    EXPECT_EQ(Ini.Bytes(), Bytes);
}

TEST(IniTextTest, SectionEntriesGiveEveryLineOfEverySectionWithItsLineNumber) {
    const TIniText Ini("; top\r\n[Holidays]\n2026-12-29=Closure\r\n; the firm's\r\n"
                       "not a day\n\n 2026-12-29 = \"Again\" \r2026-12-30=x\n[holidays]\nX=1\r"
                       "[Other]\rY=2\r",
                       {});
    // Every section of the name, in the file's order; a line without "=" is there, bare.
    const std::vector<TIniEntry> Entries = Ini.SectionEntries("HOLIDAYS");
    const TIniEntry Expected[] = {{3, "2026-12-29", "Closure"},
                                  {5, "not a day", "", true},
                                  {7, "2026-12-29", "Again"},
                                  {8, "2026-12-30", "x"},
                                  {10, "X", "1"}};
    // ASSERT stops here on a wrong count, as the loop would otherwise read past the end of
    // Entries.
    ASSERT_EQ(Entries.size(), std::size(Expected));
    for (size_t I = 0; I < std::size(Expected); ++I) {
        EXPECT_EQ(Entries[I].Line, Expected[I].Line) << I;
        EXPECT_EQ(Entries[I].Key, Expected[I].Key) << I;
        EXPECT_EQ(Entries[I].Value, Expected[I].Value) << I;
        EXPECT_EQ(Entries[I].Bare, Expected[I].Bare) << I;
    }
    // Each section once, as its first header spells it.
    EXPECT_EQ(Ini.SectionNames(), (std::vector<std::string>{"Holidays", "Other"}));
    ASSERT_EQ(Ini.SectionEntries("Other").size(), 1u);
    EXPECT_EQ(Ini.SectionEntries("Other")[0].Line, 12);
    EXPECT_TRUE(Ini.HasSection("other"));
    EXPECT_FALSE(Ini.HasSection("Form"));
    // An unknown section gives an empty list and no error.
    EXPECT_TRUE(Ini.SectionEntries("Form").empty());
}

TEST(IniTextTest, AddSectionWritesLinesInTheFilesEncodingOnce) {
    const TForm Be = Forms[5];
    const std::vector<TRawLine> Lines = {{u"[Form]", Lf}, {u"Left=1", u""}};
    TIniText Ini(Encode(Be, Lines), {});
    // Left=1 has no line end, so it first gets the file's LF; otherwise the header would run on in
    // the same line.
    Ini.AddSection("Holidays", {"2026-12-29=年末", "; mine"});
    // The section exists by now under another case, so this call adds nothing, not even its line.
    Ini.AddSection("holidays", {"X=1"});
    EXPECT_EQ(Ini.Bytes(), Encode(Be, {{u"[Form]", Lf},
                                       {u"Left=1", Lf},
                                       {u"[Holidays]", Lf},
                                       {u"2026-12-29=年末", Lf},
                                       {u"; mine", Lf}}));
    EXPECT_EQ(Ini.SectionEntries("Holidays")[0].Value, "年末");

    // D0 D1 is not valid UTF-8, so this file is in the code page and new text has to go through
    // the codec's second function.
    TIniText Ansi("; \xD0\xD1\r\n[Form]\r\n", FakeAnsi);
    Ansi.AddSection("Д", {"Ж=ѿ"});
    // The letters are U+0414, U+0416 and U+047F; less 0x400 and plus 0x80 they become the bytes
    // 94, 96 and FF.
    EXPECT_EQ(Ansi.Bytes(), "; \xD0\xD1\r\n[Form]\r\n[\x94]\r\n\x96=\xFF\r\n");
}

} // namespace
