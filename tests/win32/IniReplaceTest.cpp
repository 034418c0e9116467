// The settings file's replace as Windows' own file tools do it: the file keeps what the user
// or the system gave it, and nothing left beside it by an earlier run stops a save.

#include "common/IniFile.h"
#include "common/IniFileError.h"
#include "tests/win32/IniTestFolder.h"

#include <functional>

namespace {

// A hidden or system file stays so after a save, read-only aside (which is never written).
TEST(IniReplaceTest, TheFileKeepsItsAttributes) {
    for (const DWORD Kept : {DWORD(FILE_ATTRIBUTE_HIDDEN), DWORD(FILE_ATTRIBUTE_SYSTEM),
                             DWORD(FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM)}) {
        TTempFolder Folder;
        const fs::path Ini = Folder.Path("velmo.ini");
        WriteFile(Ini, "; mine\r\n[Form]\r\nLeft=1\r\n");
        ASSERT_TRUE(SetFileAttributesW(Ini.c_str(), Kept));
        TIniFile File(Folder.Utf8("velmo.ini"));
        File.WriteInteger("Form", "Left", 10);
        File.UpdateFile();
        EXPECT_EQ(ReadLines(Ini), (TLines{"; mine", "[Form]", "Left=10"})) << Kept;
        const DWORD Now = GetFileAttributesW(Ini.c_str());
        EXPECT_EQ(Now & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM), Kept) << Now;
        SetFileAttributesW(Ini.c_str(), FILE_ATTRIBUTE_NORMAL);
    }
}

// Whatever "velmo.ini.new" an earlier run or another program left: the save goes through.
// A plain file may be taken over; anything else stays as it was (Windows refuses to write
// over a read-only or hidden file; Wine run by root may not, and then takes it over too).
// No other file is left in the folder.
TEST(IniReplaceTest, ALeftOverNewFileDoesNotStopTheSave) {
    const struct {
        const char* What;
        std::function<void(const fs::path& New)> Leave;
    } Cases[] = {
        {"a plain file", [](const fs::path& New) { WriteFile(New, "old"); }},
        {"a read-only file",
         [](const fs::path& New) {
             WriteFile(New, "old");
             SetFileAttributesW(New.c_str(), FILE_ATTRIBUTE_READONLY);
         }},
        {"a hidden file",
         [](const fs::path& New) {
             WriteFile(New, "old");
             SetFileAttributesW(New.c_str(), FILE_ATTRIBUTE_HIDDEN);
         }},
        {"a folder with a file in it",
         [](const fs::path& New) {
             fs::create_directory(New);
             WriteFile(New / "inside", "old");
         }},
    };
    for (const auto& C : Cases) {
        TTempFolder Folder;
        const fs::path Ini = Folder.Path("velmo.ini"), New = Folder.Path("velmo.ini.new");
        WriteFile(Ini, "[Form]\r\nLeft=1\r\n");
        C.Leave(New);
        TIniFile File(Folder.Utf8("velmo.ini"));
        File.WriteInteger("Form", "Left", 10);
        EXPECT_NO_THROW(File.UpdateFile()) << C.What;
        EXPECT_EQ(ReadLines(Ini), (TLines{"[Form]", "Left=10"})) << C.What;
        if (fs::is_regular_file(New)) {
            EXPECT_EQ(ReadLines(New), TLines{"old"}) << C.What;
        } else if (fs::is_directory(New)) {
            EXPECT_EQ(ReadLines(New / "inside"), TLines{"old"}) << C.What;
        }
        int Files = 0;
        for ([[maybe_unused]] const auto& Entry : fs::directory_iterator(Folder.Path("")))
            ++Files;
        EXPECT_EQ(Files, fs::exists(New) ? 2 : 1) << C.What;
        SetFileAttributesW(New.c_str(), FILE_ATTRIBUTE_NORMAL);
    }
}

// A left-over file held open by another program, without sharing, is avoided too.
TEST(IniReplaceTest, ANewFileHeldOpenDoesNotStopTheSave) {
    TTempFolder Folder;
    const fs::path Ini = Folder.Path("velmo.ini"), New = Folder.Path("velmo.ini.new");
    WriteFile(Ini, "[Form]\r\nLeft=1\r\n");
    WriteFile(New, "old");
    const HANDLE Held = CreateFileW(New.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(Held, INVALID_HANDLE_VALUE);
    TIniFile File(Folder.Utf8("velmo.ini"));
    File.WriteInteger("Form", "Left", 10);
    EXPECT_NO_THROW(File.UpdateFile());
    CloseHandle(Held);
    EXPECT_EQ(ReadLines(Ini), (TLines{"[Form]", "Left=10"}));
    EXPECT_EQ(ReadLines(New), TLines{"old"});
}

} // namespace
