// The user's days off as read from the settings file again and again: whether a read finds
// the section changed, and which unreadable lines a notice names, each once in a run.

#include "holiday/UserHolidaySource.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

class UserHolidaySourceTest : public ::testing::Test {
protected:
    UserHolidaySourceTest() {
        const auto* Info = ::testing::UnitTest::GetInstance()->current_test_info();
        Path = std::filesystem::temp_directory_path() /
               (std::string("velmo-source-") + Info->name() + ".ini");
        std::filesystem::remove(Path);
    }
    ~UserHolidaySourceTest() override { std::filesystem::remove(Path); }
    void Write(const std::string& Text) { std::ofstream(Path, std::ios::binary) << Text; }
    std::string Read() const {
        std::ifstream In(Path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(In), {});
    }
    std::string File() const { return Path.string(); }
    // The text of the notice a read now makes; "-" for none.
    std::string Notice() {
        const auto Taken = Source.TakeUntoldNotice();
        return Taken ? Taken->Text : "-";
    }

    std::filesystem::path Path;
    TUserHolidaySource Source;
};

// One edit after another, as the folder watch reads them: whether the read counts as a
// change, the notice it makes, and a day it gives in May 2026.
TEST_F(UserHolidaySourceTest, EachReadSaysWhatChangedAndTellsEachLineOnce) {
    const struct {
        const char* What;
        std::string File;
        bool Changed;
        const char* Notice; // "-": none
        const char* May1;
    } Steps[] = {
        {"the first read, even of no file", "", true, "-", ""},
        {"no section again", "[Form]\r\nLeft=1\r\n", false, "-", ""},
        {"two unreadable lines", "[Holidays]\r\n99/99=x\r\n5/1=A\r\n2/30=\r\n", true,
         "2行目: 99/99=x\n4行目: 2/30=", "A"},
        {"the same again", "[Holidays]\r\n99/99=x\r\n5/1=A\r\n2/30=\r\n", false, "-", "A"},
        {"another section changed",
         "[Form]\r\nLeft=2\r\n[Holidays]\r\n99/99=x\r\n5/1=A\r\n2/30=\r\n", true, "-", "A"},
        {"lines moved down, a name changed",
         "[Holidays]\r\n; moved\r\n\r\n99/99=x\r\n5/1=B\r\n2/30=\r\n", true, "-", "B"},
        {"a new unreadable line alone", "[Holidays]\r\n99/99=x\r\n5/1=B\r\n13/1=y\r\n2/30=\r\n",
         true, "4行目: 13/1=y", "B"},
        {"a told line gone and back", "[Holidays]\r\n5/1=B\r\n", true, "-", "B"},
        {"back", "[Holidays]\r\n99/99=x\r\n5/1=B\r\n", true, "-", "B"},
        {"only a value changed", "[Holidays]\r\n99/99=x\r\n5/1=C\r\n", true, "-", "C"},
        {"only a key changed", "[Holidays]\r\n99/99=x\r\n5/2=C\r\n", true, "-", ""},
    };
    for (const auto& S : Steps) {
        SCOPED_TRACE(S.What);
        if (S.File.empty())
            std::filesystem::remove(Path);
        else
            Write(S.File);
        EXPECT_EQ(Source.Read(File()), S.Changed);
        EXPECT_EQ(Notice(), S.Notice);
        Source.SetMonth(2026, 5);
        EXPECT_EQ(Source.Days().HolidayName(1), S.May1);
    }
}

// The notice's title, and no second notice for lines it has named.
TEST_F(UserHolidaySourceTest, TheNoticeIsTitledAndTakenOnce) {
    Write("[Holidays]\r\n12/29-1/3=年末年始休暇\r\n2027/2/29=x\r\n");
    ASSERT_TRUE(Source.Read(File()));
    const auto Taken = Source.TakeUntoldNotice();
    ASSERT_TRUE(Taken);
    EXPECT_EQ(Taken->Title, "velmo.ini の [Holidays] に読めない行があります");
    EXPECT_EQ(Taken->Text, "3行目: 2027/2/29=x");
    EXPECT_FALSE(Source.TakeUntoldNotice());
    Source.SetMonth(2026, 12);
    EXPECT_TRUE(Source.Days().IsHoliday(31));
    EXPECT_FALSE(Source.Days().IsHoliday(28));
}

// The section is added with its example only where the file has none.
TEST_F(UserHolidaySourceTest, TheSectionIsAddedOnlyWhereThereIsNone) {
    const struct {
        const char* What;
        std::string Before, After; // Before "": no file
    } Cases[] = {
        {"no file", "", "[Holidays]\r\n; 12/29-1/3=年末年始休暇\r\n"},
        {"no section", "[Form]\r\nLeft=1\r\n",
         "[Form]\r\nLeft=1\r\n[Holidays]\r\n; 12/29-1/3=年末年始休暇\r\n"},
        {"a section", "[Holidays]\r\n 5/1 = A \r\n[Form]\r\nLeft=1\r\n",
         "[Holidays]\r\n 5/1 = A \r\n[Form]\r\nLeft=1\r\n"},
        {"an empty section", "[holidays]\n", "[holidays]\n"},
    };
    // A file that has the section is not even written again.
    const auto Old = std::filesystem::file_time_type::clock::now() - std::chrono::hours(24);
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.What);
        std::filesystem::remove(Path);
        if (!C.Before.empty()) {
            Write(C.Before);
            std::filesystem::last_write_time(Path, Old);
        }
        TUserHolidaySource::AddSectionIfMissing(File());
        EXPECT_EQ(Read(), C.After);
        EXPECT_EQ(std::filesystem::last_write_time(Path) == Old, C.Before == C.After);
        std::filesystem::last_write_time(Path, Old);
        TUserHolidaySource::AddSectionIfMissing(File());
        EXPECT_EQ(Read(), C.After);
        EXPECT_EQ(std::filesystem::last_write_time(Path), Old);
    }
}

} // namespace
