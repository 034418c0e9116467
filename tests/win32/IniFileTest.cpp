/*
 * Runs TIniFile against real files in a temporary folder and checks both the values it reads and
 * the lines left on disk. The writing tests lay down a start file or leave it out, make their
 * changes with WriteInteger and WriteString, and call UpdateFile before they look at the file
 * through ReadLines. The failure tests block the target first, by a directory, an attribute, an
 * injected fault, a missing folder or an open handle, and expect UpdateFile to throw with the old
 * content intact. The last test leaves TIniFile out and asks GetPrivateProfileStringW for the
 * values in the shared IniProfileCases table.
 */
#include "common/IniFile.h"

#include "common/IniStore.h"
#include "common/Windows_win.h"
#include "tests/unit/IniProfileCases.h"
#include "tests/win32/IniTestFolder.h"
#include "ui/win32/Utf.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

TEST(IniFileTest, WriteReplacesTheKeyInPlaceAndKeepsEveryOtherLine) {
    TTempFolder Folder;
    WriteFile(Folder.Path("velmo.ini"), "; kept by the user\n"
                                        "[Form]\n"
                                        "Left=10\n"
                                        "Mine=keep me\n"
                                        "Top=20\n"
                                        "\n"
                                        "[Notes]\n"
                                        "; another comment\n"
                                        "Text=hello\n"
                                        "[Setting]\n"
                                        "StayOnTop=0\n"
                                        "IntoDisplay=1\n");
    TIniFile Ini(Folder.Utf8("velmo.ini"));
    Ini.WriteInteger("Form", "Left", -35);
    Ini.WriteString("Setting", "StayOnTop", "1");
    Ini.UpdateFile();
    // ReadLines drops blank lines and line ends, so the empty line before [Notes] is not in the
    // expected list. What is compared is the content and order of the other lines.
    EXPECT_EQ(
        ReadLines(Folder.Path("velmo.ini")),
        (TLines{"; kept by the user", "[Form]", "Left=-35", "Mine=keep me", "Top=20", "[Notes]",
                "; another comment", "Text=hello", "[Setting]", "StayOnTop=1", "IntoDisplay=1"}));
}

TEST(IniFileTest, WriteAddsAMissingKeySectionAndFile) {
    TTempFolder Folder;
    WriteFile(Folder.Path("keys.ini"), "[Form]\nLeft=10\n[Other]\nA=1\n");
    TIniFile Keys(Folder.Utf8("keys.ini"));
    Keys.WriteInteger("Form", "Top", 276);
    Keys.WriteInteger("Setting", "StayOnTop", 0);
    Keys.UpdateFile();
    // Four lines were there, and Top, [Setting] and StayOnTop are added, which makes the seven
    // expected below.
    const TLines Lines = ReadLines(Folder.Path("keys.ini"));
    // A new key goes at the end of its section, a new section at the end of the file.
    EXPECT_EQ(Lines.size(), 7u);
    // Gives a line's position counted from 0; an absent line gives Lines.size(), so the exact
    // positions checked below also prove that those lines are there.
    const auto Index = [&](const std::string& Line) {
        return std::find(Lines.begin(), Lines.end(), Line) - Lines.begin();
    };
    EXPECT_EQ(Index("[Form]"), 0);
    EXPECT_EQ(Index("Left=10"), 1);
    EXPECT_EQ(Index("Top=276"), 2);
    EXPECT_LT(Index("[Setting]"), Index("StayOnTop=0"));
    EXPECT_LT(Index("[Other]"), Index("A=1"));
    EXPECT_EQ(Keys.ReadInteger("Form", "Top", -1), 276);
    EXPECT_EQ(Keys.ReadString("Other", "A", ""), "1");

    // No file exists under this name, so UpdateFile has to create it; sections and keys then stand
    // in the order in which they were first written.
    TIniFile Fresh(Folder.Utf8("fresh.ini"));
    Fresh.WriteInteger("Form", "Left", 404);
    Fresh.WriteInteger("Form", "Top", 276);
    Fresh.WriteString("Setting", "StayOnTop", "0");
    Fresh.WriteString("Setting", "IntoDisplay", "0");
    Fresh.UpdateFile();
    EXPECT_EQ(
        ReadLines(Folder.Path("fresh.ini")),
        (TLines{"[Form]", "Left=404", "Top=276", "[Setting]", "StayOnTop=0", "IntoDisplay=0"}));
}

TEST(IniFileTest, MissingFileSectionOrKeyReadsAsTheDefault) {
    TTempFolder Folder;
    TIniFile Missing(Folder.Utf8("none.ini"));
    EXPECT_EQ(Missing.ReadString("Form", "Left", "dflt"), "dflt");
    EXPECT_EQ(Missing.ReadInteger("Form", "Left", 404), 404);
    EXPECT_FALSE(fs::exists(Folder.Path("none.ini"))) << "reading must not create the file";

    WriteFile(Folder.Path("velmo.ini"), "[Form]\nLeft=7\n");
    TIniFile Ini(Folder.Utf8("velmo.ini"));
    EXPECT_EQ(Ini.ReadInteger("Form", "Left", 404), 7);
    EXPECT_EQ(Ini.ReadInteger("Form", "Top", -276), -276);
    EXPECT_EQ(Ini.ReadInteger("Setting", "StayOnTop", 0), 0);
    // Left exists, but under [Form]: a key must be found only in the section asked for, so the
    // default 3 comes back and not 7.
    EXPECT_EQ(Ini.ReadInteger("Setting", "Left", 3), 3);
    EXPECT_EQ(Ini.ReadString("Setting", "StayOnTop", "x"), "x");
    EXPECT_EQ(Ini.ReadString("Setting", "StayOnTop", ""), "");
}

TEST(IniFileTest, ReadIntegerTakesTheValueAsOneNumberOrTheDefault) {
    TTempFolder Folder;
    WriteFile(Folder.Path("velmo.ini"), "[Form]\n"
                                        "Hex1=$10\n"
                                        "Hex2=0x10\n"
                                        "HexX=X1f\n"
                                        "AllOnes=$FFFFFFFF\n"
                                        "TooWide=$100000000\n"
                                        "Word=abc\n"
                                        "Two=2\n"
                                        "No=no\n"
                                        "Empty=\n"
                                        "Padded=   -12   \n"
                                        "Quoted=\"42\"\n"
                                        "Tail=12abc\n"
                                        "Big=2147483648\n");
    const TIniFile Ini(Folder.Utf8("velmo.ini"));
    // The default passed for these rows is 99, a number no line in the file holds, so 99 means the
    // text was refused. Hexadecimal is taken as a 32-bit pattern: $FFFFFFFF gives -1, while
    // $100000000 needs 33 bits and is refused. Decimal must fit a signed int, so 2147483648, one
    // above INT_MAX, is refused too. Blanks around the number and the pair of quotes are dropped,
    // but 12abc is not read as 12.
    const struct {
        const char* Key;
        int Expected;
    } Cases[] = {{"Hex1", 16},   {"Hex2", 16}, {"HexX", 31}, {"AllOnes", -1}, {"TooWide", 99},
                 {"Word", 99},   {"Two", 2},   {"No", 99},   {"Empty", 99},   {"Padded", -12},
                 {"Quoted", 42}, {"Tail", 99}, {"Big", 99},  {"Missing", 99}};
    for (const auto& C : Cases)
        EXPECT_EQ(Ini.ReadInteger("Form", C.Key, 99), C.Expected) << C.Key;
}

TEST(IniFileTest, NumbersAreWrittenInDecimalWithTheirSignAndReadBack) {
    TTempFolder Folder;
    TIniFile Ini(Folder.Utf8("velmo.ini"));
    // INT_MIN is the delicate row: its magnitude, 2147483648, does not fit an int, so code that
    // negates the value before printing its digits would overflow.
    const struct {
        int Value;
        const char* Text;
    } Cases[] = {
        {-35, "-35"}, {0, "0"}, {1920, "1920"}, {INT_MIN, "-2147483648"}, {INT_MAX, "2147483647"}};
    // One object serves all rows. The first pass creates the file and the later ones replace the
    // same key, so the file must stay at two lines. The default 12345 is none of the values, which
    // makes a failed read show up.
    for (const auto& C : Cases) {
        Ini.WriteInteger("Form", "Left", C.Value);
        Ini.UpdateFile();
        EXPECT_EQ(Ini.ReadString("Form", "Left", ""), C.Text);
        EXPECT_EQ(Ini.ReadInteger("Form", "Left", 12345), C.Value);
        EXPECT_EQ(ReadLines(Folder.Path("velmo.ini")),
                  (TLines{"[Form]", std::string("Left=") + C.Text}));
    }
}

// As the profile functions read into a buffer of 2048 characters, ending zero included.
TEST(IniFileTest, ALongValueIsCutTo2047Characters) {
    TTempFolder Folder;
    std::string Long;
    // The running alphabet makes a cut at the wrong place visible: the last character kept, at
    // index 2046, is 's' (2046 % 26 is 18), and the next would be 't'.
    for (int I = 0; I < 5000; ++I)
        Long += static_cast<char>('a' + I % 26);
    WriteFile(Folder.Path("velmo.ini"), "[Form]\nLong=" + Long + "\nAfter=1\n");
    const TIniFile Ini(Folder.Utf8("velmo.ini"));
    EXPECT_EQ(Ini.ReadString("Form", "Long", ""), Long.substr(0, 2047));
    // The key after the long line must still be found, so the part cut off may not disturb the
    // reading of the lines that follow.
    EXPECT_EQ(Ini.ReadInteger("Form", "After", 0), 1);
    // Even cut to 2047 digits the number is far too big for an int, so the default is returned and
    // not some wrapped or clamped value.
    WriteFile(Folder.Path("velmo.ini"), "[Form]\nLong=" + std::string(5000, '7') + "\n");
    EXPECT_EQ(TIniFile(Folder.Utf8("velmo.ini")).ReadInteger("Form", "Long", -5), -5);
}

// Every way a write can be refused: the error names the file and gives the system's reason,
// the file stays as it was with none of the keys in it, and no new file is left beside it.
TEST(IniFileTest, AFailedWriteThrowsWithThePathAndLeavesTheFileAsItWas) {
    // The CRLF line ends matter here, because the file is later compared byte for byte and not
    // through ReadLines.
    const std::string Old = "; mine\r\n[Form]\r\nLeft=1\r\n";
    const struct {
        const char* What;
        std::function<void(const fs::path& Ini)> Block;
        DWORD Reason;
    } Cases[] = {
        {"a directory named velmo.ini", [](const fs::path& Ini) { fs::create_directory(Ini); },
         ERROR_ACCESS_DENIED},
        {"a read-only file",
         [&](const fs::path& Ini) {
             WriteFile(Ini, Old);
             SetFileAttributesW(Ini.c_str(), FILE_ATTRIBUTE_READONLY);
         },
         ERROR_ACCESS_DENIED},
        {"a full disk",
         [&](const fs::path& Ini) {
             WriteFile(Ini, Old);
             // The hook answers false for the write step alone; this row expects that refusal to
             // be reported as ERROR_DISK_FULL.
             SetIniWriteFault(
                 [](TIniWriteStep Step, int) { return Step != TIniWriteStep::iwWrite; });
         },
         ERROR_DISK_FULL},
        {"a folder that does not exist", [](const fs::path&) {}, ERROR_PATH_NOT_FOUND},
    };
    for (const auto& C : Cases) {
        TTempFolder Folder;
        // The std::string on the right makes this a comparison of text; two plain char pointers
        // would be compared by address.
        const fs::path Ini = C.What == std::string("a folder that does not exist")
                                 ? Folder.Path("absent/velmo.ini")
                                 : Folder.Path("velmo.ini");
        // The obstacle is put in place before the TIniFile is made, so the object meets it from
        // the start.
        C.Block(Ini);
        const std::u8string Name = Ini.u8string();
        const std::string Path(Name.begin(), Name.end());
        TIniFile File(Path);
        // The two writes stand outside the try block: only UpdateFile is expected to throw. Two
        // sections are changed so that a partly done save would show.
        File.WriteInteger("Form", "Left", 10);
        File.WriteString("Setting", "StayOnTop", "1");
        try {
            File.UpdateFile();
            ADD_FAILURE() << "no error with " << C.What;
        } catch (const EIniFileError& E) {
            EXPECT_EQ(std::string(E.what()), Path + " に書き込めません\n" + SystemMessage(C.Reason))
                << C.What;
        }
        // The fault has to be cleared before the next row, or it would go on refusing writes
        // there.
        SetIniWriteFault({});
        // What is found at the path tells the cases apart: a regular file for the read-only and
        // full-disk rows, a directory for the first row, and nothing for the missing folder, which
        // the save must not create.
        if (fs::is_regular_file(Ini)) {
            std::stringstream Text;
            Text << std::ifstream(Ini, std::ios::binary).rdbuf();
            EXPECT_EQ(Text.str(), Old) << C.What;
            // DeleteFile refuses a read-only file and TTempFolder's destructor ignores errors, so
            // with the attribute left on the folder could stay behind.
            SetFileAttributesW(Ini.c_str(), FILE_ATTRIBUTE_NORMAL);
        } else if (fs::is_directory(Ini)) {
            EXPECT_TRUE(fs::is_empty(Ini)) << C.What;
        } else {
            EXPECT_FALSE(fs::exists(Ini.parent_path())) << C.What;
        }
        EXPECT_FALSE(fs::exists(IniTempName(Path))) << C.What;
    }
}

// Another program holds the file open without sharing it: the calendar cannot read it, so
// it does not know what the file holds, and it replaces nothing.
TEST(IniFileTest, AFileLockedByAnotherProgramIsNotWritten) {
    // How another program holds the file, and what our read then gets of Left (404: the
    // default, for a file that cannot be read).
    struct THold {
        DWORD Access, Share;
        int Read;
    };
    const THold Holds[] = {
        {GENERIC_READ | GENERIC_WRITE, 0, 404},
        // Only deleting shared: the file could be replaced, but what it holds is not known,
        // so it is not.
        {GENERIC_READ, FILE_SHARE_DELETE, 404},
        // Reading shared: read, but the replace is refused.
        {GENERIC_READ, FILE_SHARE_READ, 1},
    };
    for (const THold& Hold : Holds) {
        SCOPED_TRACE(testing::Message() << "share " << Hold.Share);
        TTempFolder Folder;
        WriteFile(Folder.Path("velmo.ini"), "[Form]\r\nLeft=1\r\n");
        const HANDLE Lock = CreateFileW(Folder.Path("velmo.ini").c_str(), Hold.Access, Hold.Share,
                                        nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        // Without the handle the save would meet no obstacle and the checks below would mean
        // nothing, so the test stops here.
        ASSERT_NE(Lock, INVALID_HANDLE_VALUE);
        TIniFile File(Folder.Utf8("velmo.ini"));
        EXPECT_EQ(File.ReadInteger("Form", "Left", 404), Hold.Read);
        File.WriteInteger("Form", "Left", 10);
        EXPECT_THROW(File.UpdateFile(), EIniFileError);
        // The handle stays open across the read and the save, and is closed before the check: with
        // nothing shared, ReadLines could not open the file either.
        CloseHandle(Lock);
        EXPECT_EQ(ReadLines(Folder.Path("velmo.ini")), (TLines{"[Form]", "Left=1"}));
        EXPECT_FALSE(fs::exists(Folder.Path("velmo.ini.new")));
    }
}

// What the system's profile functions read from files people write by hand; our own reader
// is held to the same table in the settings module's tests.
TEST(IniFileTest, TheProfileFunctionsReadTheTableAsItSays) {
    TTempFolder Folder;
    int Number = 0;
    for (const TIniProfileCase& C : IniProfileCases) {
        // A file of its own for each row: the system may keep a file it read in a cache.
        const fs::path Ini = Folder.Path("profile" + std::to_string(++Number) + ".ini");
        // UTF-16 with its mark, so the system reads it as Unicode whatever its code page.
        const std::wstring Text = L"\uFEFF" + Widen(C.File);
        // Binary mode keeps the stream from putting a carriage return byte before each line feed
        // byte, which would break the two-byte characters. The temporary stream closes at the end
        // of the statement, so the file is complete before the system reads it.
        std::ofstream(Ini, std::ios::binary)
            .write(reinterpret_cast<const char*>(Text.data()),
                   static_cast<std::streamsize>(Text.size() * sizeof(wchar_t)));
        wchar_t Buffer[2048];
        // The full path is needed: given a bare name, the function looks in the Windows folder.
        const DWORD Length =
            GetPrivateProfileStringW(Widen(C.Section).c_str(), Widen(C.Key).c_str(), L"(default)",
                                     Buffer, 2048, Ini.c_str());
        // Length leaves out the ending zero. A row without a value expects the "(default)" marker,
        // which keeps a key that is not found apart from one whose value is empty.
        EXPECT_EQ(Narrow({Buffer, Length}), std::string(C.Value.value_or("(default)")))
            << '"' << std::string(C.File) << "\" " << C.Section << "/" << C.Key;
    }
}

} // namespace
