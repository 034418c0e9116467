#include "common/IniFile.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A fresh folder under the user's temp folder, removed with everything in it at the end.
// Its name has Japanese in it, so the UTF-8 path must reach the system intact.
class TTempFolder {
public:
    TTempFolder() {
        wchar_t Temp[MAX_PATH + 1];
        const DWORD Length = GetTempPathW(MAX_PATH + 1, Temp);
        EXPECT_GT(Length, 0u);
        FPath = fs::path(std::wstring(Temp, Length)) /
                (L"velmo-ini-設定-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
                 std::to_wstring(GetTickCount64()));
        fs::create_directories(FPath);
    }
    ~TTempFolder() {
        std::error_code Ignored;
        fs::remove_all(FPath, Ignored);
    }
    TTempFolder(const TTempFolder&) = delete;
    TTempFolder& operator=(const TTempFolder&) = delete;

    fs::path Path(const fs::path& Name) const { return FPath / Name; }
    // The UTF-8 full path that TIniFile takes.
    std::string Utf8(const fs::path& Name) const {
        const std::u8string Text = Path(Name).u8string();
        return std::string(Text.begin(), Text.end());
    }

private:
    fs::path FPath;
};

using TLines = std::vector<std::string>;

void WriteFile(const fs::path& Path, const std::string& Bytes) {
    std::ofstream(Path, std::ios::binary) << Bytes;
}

// The file's lines by content. A rewrite may turn LF into CRLF, and Wine drops blank lines
// where Windows keeps them, so line ends and blank lines are left out.
TLines ReadLines(const fs::path& Path) {
    std::ifstream In(Path, std::ios::binary);
    TLines Lines;
    for (std::string Line; std::getline(In, Line);) {
        if (!Line.empty() && Line.back() == '\r') Line.pop_back();
        if (!Line.empty()) Lines.push_back(Line);
    }
    return Lines;
}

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
    const TLines Lines = ReadLines(Folder.Path("keys.ini"));
    // Where a new key or section goes is the system's choice; that all lines are there is ours.
    EXPECT_EQ(Lines.size(), 7u);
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

    TIniFile Fresh(Folder.Utf8("fresh.ini"));
    Fresh.WriteInteger("Form", "Left", 404);
    Fresh.WriteInteger("Form", "Top", 276);
    Fresh.WriteString("Setting", "StayOnTop", "0");
    Fresh.WriteString("Setting", "IntoDisplay", "0");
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
    const struct {
        int Value;
        const char* Text;
    } Cases[] = {
        {-35, "-35"}, {0, "0"}, {1920, "1920"}, {INT_MIN, "-2147483648"}, {INT_MAX, "2147483647"}};
    for (const auto& C : Cases) {
        Ini.WriteInteger("Form", "Left", C.Value);
        EXPECT_EQ(Ini.ReadString("Form", "Left", ""), C.Text);
        EXPECT_EQ(Ini.ReadInteger("Form", "Left", 12345), C.Value);
        EXPECT_EQ(ReadLines(Folder.Path("velmo.ini")),
                  (TLines{"[Form]", std::string("Left=") + C.Text}));
    }
}

// The profile functions read into a buffer of 2048 characters, ending zero included.
TEST(IniFileTest, ALongValueIsCutTo2047Characters) {
    TTempFolder Folder;
    std::string Long;
    for (int I = 0; I < 5000; ++I)
        Long += static_cast<char>('a' + I % 26);
    WriteFile(Folder.Path("velmo.ini"), "[Form]\nLong=" + Long + "\nAfter=1\n");
    const TIniFile Ini(Folder.Utf8("velmo.ini"));
    EXPECT_EQ(Ini.ReadString("Form", "Long", ""), Long.substr(0, 2047));
    EXPECT_EQ(Ini.ReadInteger("Form", "After", 0), 1);
    WriteFile(Folder.Path("velmo.ini"), "[Form]\nLong=" + std::string(5000, '7') + "\n");
    EXPECT_EQ(Ini.ReadInteger("Form", "Long", -5), -5);
}

// As root a read-only mode does not stop a write; a folder that does not exist does, and so
// does a directory where the file should be.
TEST(IniFileTest, AFailedWriteThrowsWithThePathAndWritesNothing) {
    TTempFolder Folder;
    fs::create_directory(Folder.Path("velmo.ini"));
    const std::string Blocked[] = {Folder.Utf8("velmo.ini"), Folder.Utf8("absent/velmo.ini")};
    for (const std::string& Path : Blocked) {
        TIniFile Ini(Path);
        try {
            Ini.WriteInteger("Form", "Left", 10);
            ADD_FAILURE() << "no error for " << Path;
        } catch (const EIniFileError& E) {
            EXPECT_EQ(std::string(E.what()), Path + " に書き込めません");
        }
        EXPECT_THROW(Ini.WriteString("Setting", "StayOnTop", "1"), EIniFileError);
        EXPECT_EQ(Ini.ReadInteger("Form", "Left", -7), -7) << Path;
    }
    EXPECT_TRUE(fs::is_directory(Folder.Path("velmo.ini")));
    EXPECT_TRUE(fs::is_empty(Folder.Path("velmo.ini")));
    EXPECT_FALSE(fs::exists(Folder.Path("absent")));
}

} // namespace
