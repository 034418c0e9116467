// The user's own days off read from [Holidays] lines: the key forms, the year's end,
// 29 February, full-width keys, every kind of unreadable line, lines that share a day, and
// the days laid over the national holidays under both sets of rules.

#include "holiday/DaysOff.h"
#include "tests/unit/FixedToday.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

struct TEntry {
    int Line;
    std::string Key, Value;
};

// Lines numbered from 2, below the section's own line.
TUserHolidays ReadLines(const std::vector<std::pair<std::string, std::string>>& Lines) {
    std::vector<TEntry> Entries;
    for (const auto& [Key, Value] : Lines)
        Entries.push_back({static_cast<int>(Entries.size()) + 2, Key, Value});
    TUserHolidays Days;
    Days.Read(Entries);
    return Days;
}

// Every day of the month: the listed days carry their names, the others none.
void ExpectMonth(TUserHolidays& Days, int Year, int Month, const std::map<int, std::string>& Named,
                 const std::string& Where) {
    Days.SetMonth(Year, Month);
    for (int D = 1; D <= DaysInMonth(Year, Month); ++D) {
        const auto Found = Named.find(D);
        const std::string Name = Found == Named.end() ? "" : Found->second;
        EXPECT_EQ(Days.HolidayName(D), Name) << Where << " " << Year << "/" << Month << "/" << D;
        EXPECT_EQ(Days.IsHoliday(D), !Name.empty())
            << Where << " " << Year << "/" << Month << "/" << D;
    }
}

// Days 1 to Last, all with that name.
std::map<int, std::string> Days1To(int Last, const std::string& Name) {
    std::map<int, std::string> All;
    for (int D = 1; D <= Last; ++D)
        All.emplace(D, Name);
    return All;
}

struct TKeyCase {
    const char* Key;
    int Year, Month;
    std::vector<int> Days;
};

// The key forms, with leading zeros, spaces and full-width characters; each case named "X".
TEST(UserHolidaysTest, KeyForms) {
    const TKeyCase Cases[] = {
        {"5/1", 2026, 5, {1}},
        {"5/1", 1970, 5, {1}},
        {"05/01", 2035, 5, {1}},
        {" 5 / 1 ", 2026, 5, {1}},
        {"2026/8/12", 2026, 8, {12}},
        {"2026/8/12", 2027, 8, {}},
        {"2026/08/012", 2026, 8, {12}},
        {"8/12-8/14", 2030, 8, {12, 13, 14}},
        {"7/30-8/2", 2026, 7, {30, 31}},
        {"7/30-8/2", 2026, 8, {1, 2}},
        {"2026/8/12-2026/8/14", 2026, 8, {12, 13, 14}},
        {"2026/8/12-2026/8/14", 2025, 8, {}},
        {"2026/7/31 - 2026/9/1", 2026, 7, {31}},
        {"2026/7/31 - 2026/9/1", 2026, 9, {1}},
        {"5/3-5/3", 2026, 5, {3}},
        {"５／１", 2026, 5, {1}},
        {"２０２６／８／１２", 2026, 8, {12}},
        {"８／１２－８／１４", 2026, 8, {12, 13, 14}},
        {"８／１２～８／１４", 2026, 8, {12, 13, 14}},
        {"８／１２〜８／１４", 2026, 8, {12, 13, 14}},
        {"８/１２ 〜 ８／１４", 2026, 8, {12, 13, 14}},
        {"　５／１　", 2026, 5, {1}},
        {"5\t/\t1", 2026, 5, {1}},
        {"9999/12/31", 9999, 12, {31}},
    };
    for (const TKeyCase& Case : Cases) {
        TUserHolidays Days = ReadLines({{Case.Key, "X"}});
        EXPECT_TRUE(Days.Unreadable().empty()) << Case.Key;
        std::map<int, std::string> Named;
        for (const int D : Case.Days)
            Named.emplace(D, std::string(1, 'X'));
        ExpectMonth(Days, Case.Year, Case.Month, Named, Case.Key);
    }
    TUserHolidays Over = ReadLines({{"2026/7/31 - 2026/9/1", "X"}});
    ExpectMonth(Over, 2026, 8, Days1To(31, "X"), "a whole month inside a range");
}

// A range across the year's end holds the end of December and the start of January of every
// year; a dated one only of its own two years.
TEST(UserHolidaysTest, YearsEnd) {
    TUserHolidays Days = ReadLines({{"12/29-1/3", "年末年始休暇"}, {"2026/12/31-2027/1/2", "X"}});
    ExpectMonth(Days, 2025, 12, {{29, "年末年始休暇"}, {30, "年末年始休暇"}, {31, "年末年始休暇"}},
                "every year");
    ExpectMonth(Days, 2026, 1, {{1, "年末年始休暇"}, {2, "年末年始休暇"}, {3, "年末年始休暇"}},
                "every year");
    ExpectMonth(Days, 2026, 12,
                {{29, "年末年始休暇"}, {30, "年末年始休暇"}, {31, "年末年始休暇・X"}}, "dated");
    ExpectMonth(Days, 2027, 1,
                {{1, "年末年始休暇・X"}, {2, "年末年始休暇・X"}, {3, "年末年始休暇"}}, "dated");
    ExpectMonth(Days, 2026, 11, {}, "between");
    ExpectMonth(Days, 2026, 2, {}, "between");
    // Every day of the year but one.
    TUserHolidays Almost = ReadLines({{"1/2-1/1", "X"}});
    ExpectMonth(Almost, 2026, 12, Days1To(31, "X"), "almost all");
}

// 29 February every year is a day off only in leap years; a range over it takes it when
// Lines read again while a month is held show in it at once.
TEST(UserHolidaysTest, ReadingAgainKeepsTheMonthHeld) {
    TUserHolidays Days;
    Days.SetMonth(2026, 5);
    Days.Read(std::vector<TEntry>{{2, "5/6", "振替"}});
    EXPECT_EQ(Days.HolidayName(6), "振替");
    EXPECT_TRUE(Days.IsHoliday(6));
}

// it is there.
TEST(UserHolidaysTest, TwentyNinthOfFebruary) {
    TUserHolidays Days = ReadLines({{"2/29", "閏日"}, {"2/28-3/1", "X"}});
    EXPECT_TRUE(Days.Unreadable().empty());
    ExpectMonth(Days, 2024, 2, {{28, "X"}, {29, "閏日・X"}}, "leap");
    ExpectMonth(Days, 2000, 2, {{28, "X"}, {29, "閏日・X"}}, "leap");
    ExpectMonth(Days, 2026, 2, {{28, "X"}}, "common");
    ExpectMonth(Days, 2100, 2, {{28, "X"}}, "common");
    ExpectMonth(Days, 2026, 3, {{1, "X"}}, "common");
    Days.SetMonth(2026, 2);
    EXPECT_TRUE(Days.IsHoliday(29)) << "a day past the month reads as its last day, 28";
    Days.SetMonth(2026, 3);
    EXPECT_FALSE(Days.IsHoliday(29));
    EXPECT_TRUE(Days.IsHoliday(0)) << "day 0 reads as day 1";

    TUserHolidays Dated = ReadLines({{"2024/2/29", "A"}, {"2024/2/29-2025/2/28", "B"}});
    EXPECT_TRUE(Dated.Unreadable().empty());
    ExpectMonth(Dated, 2025, 2, Days1To(28, "B"), "a year from 29 February");
}

struct TBadCase {
    const char* Key;
    TUnreadableKind Kind;
};

// Each unreadable line is skipped and told with its line number and text; the lines around
// it still count.
TEST(UserHolidaysTest, UnreadableLines) {
    const TBadCase Cases[] = {
        {"", ukNoSuchForm},
        {"abc", ukNoSuchForm},
        {"5", ukNoSuchForm},
        {"5/", ukNoSuchForm},
        {"/5", ukNoSuchForm},
        {"5/1/", ukNoSuchForm},
        {"1/2/3/4", ukNoSuchForm},
        {"5/1-", ukNoSuchForm},
        {"5/1-5/3-5/5", ukNoSuchForm},
        {"5/1-2026/5/3", ukNoSuchForm},
        {"2026/5/1-5/3", ukNoSuchForm},
        {"5/1~5/3", ukNoSuchForm},
        {"5.1", ukNoSuchForm},
        {"+5/1", ukNoSuchForm},
        {"5/1x", ukNoSuchForm},
        {"10000/1/1", ukNoSuchForm},
        {"5/1-abc", ukNoSuchForm},
        {"99/99", ukNoSuchDay},
        {"2/30", ukNoSuchDay},
        {"13/1", ukNoSuchDay},
        {"0/1", ukNoSuchDay},
        {"1/0", ukNoSuchDay},
        {"4/31", ukNoSuchDay},
        {"2026/2/29", ukNoSuchDay},
        {"2100/2/29", ukNoSuchDay},
        {"0/1/1", ukNoSuchDay},
        {"１／３２", ukNoSuchDay},
        {"5/1-5/32", ukNoSuchDay},
        {"2026/5/3-2026/5/1", ukBackwards},
        {"2027/1/1-2026/12/31", ukBackwards},
        {"2026/1/1-2027/1/1", ukLongerThanYear},
        {"2026/4/1-2027/4/1", ukLongerThanYear},
        {"2024/2/29-2025/3/1", ukLongerThanYear},
        {"2020/1/1-2030/1/1", ukLongerThanYear},
    };
    for (const TBadCase& Case : Cases) {
        TUserHolidays Days = ReadLines({{"5/2", "A"}, {Case.Key, "悪い行"}, {"5/4", "B"}});
        ASSERT_EQ(Days.Unreadable().size(), 1u) << Case.Key;
        const TUnreadableLine& Bad = Days.Unreadable()[0];
        EXPECT_EQ(Bad.Line, 3) << Case.Key;
        EXPECT_EQ(Bad.Text, std::string(Case.Key) + "=悪い行");
        EXPECT_EQ(Bad.Kind, Case.Kind) << Case.Key;
        EXPECT_EQ(Days.Count(), 2u) << Case.Key;
        ExpectMonth(Days, 2026, 5, {{2, "A"}, {4, "B"}}, Case.Key);
    }
    // The longest ranges that are still no longer than a year.
    TUserHolidays Days = ReadLines({{"2026/1/1-2026/12/31", "A"}, {"2026/4/1-2027/3/31", "B"}});
    EXPECT_TRUE(Days.Unreadable().empty());
}

// Every line counts: the names of all lines over a day, in the file's order whatever their
// form; an empty name reads as "休日"; one name is not said twice.
TEST(UserHolidaysTest, LinesSharingADay) {
    TUserHolidays Days = ReadLines({{"2026/5/1", "C"},
                                    {"5/1", "A"},
                                    {"5/1", "B"},
                                    {"4/30-5/2", ""},
                                    {"5/1", "A"},
                                    {"2026/5/2", "D"}});
    EXPECT_EQ(Days.Count(), 6u);
    ExpectMonth(Days, 2026, 5, {{1, "C・A・B・休日"}, {2, "休日・D"}}, "2026");
    ExpectMonth(Days, 2027, 5, {{1, "A・B・休日"}, {2, "休日"}}, "2027");
    ExpectMonth(Days, 2027, 4, {{30, "休日"}}, "2027");
    // A new read replaces the old one.
    std::vector<TEntry> Again{{7, "6/1", "E"}};
    Days.Read(Again);
    ExpectMonth(Days, 2027, 5, {}, "read again");
    ExpectMonth(Days, 2027, 6, {{1, "E"}}, "read again");
}

struct TDayOffCase {
    THolidayRules Rules;
    int Year, Month, Day;
    const char* Name;
};

// The user's days over the nation's: the national name first, under either set of rules;
// a user's day never earns a substitute nor closes a day between two holidays.
TEST(UserHolidaysTest, OverNationalHolidays) {
    const FixedToday Fixed(2026, 12, 15);
    TUserHolidays Own = ReadLines({{"12/29-1/3", "年末年始休暇"},
                                   {"5/10", "日曜の休み"},
                                   {"2026/5/7", "前"},
                                   {"2026/9/24", "後"},
                                   {"2026/11/24", ""},
                                   {"2/23", "天皇誕生日"},
                                   {"2/23", "会社"}});
    const TDayOffCase Cases[] = {
        // One name once, where the user typed in the national one as well.
        {hrCurrentLaw, 2026, 2, 23, "天皇誕生日・会社"},
        {hrOriginal, 2026, 2, 23, "天皇誕生日・会社"},
        {hrOriginal, 2026, 1, 1, "元旦・年末年始休暇"},
        {hrCurrentLaw, 2026, 1, 1, "元日・年末年始休暇"},
        {hrOriginal, 2026, 1, 2, "年末年始休暇"},
        {hrCurrentLaw, 2026, 12, 31, "年末年始休暇"},
        {hrOriginal, 2026, 11, 23, "勤労感謝の日"},
        {hrOriginal, 2026, 11, 24, "休日"},
        // 10 May 2026 is a Sunday: no substitute on the 11th.
        {hrOriginal, 2026, 5, 10, "日曜の休み"},
        {hrOriginal, 2026, 5, 11, ""},
        {hrCurrentLaw, 2026, 5, 11, ""},
        // The 6th lies between the national 5th and the user's 7th (original rules).
        {hrOriginal, 2026, 5, 6, ""},
        {hrOriginal, 2026, 5, 7, "前"},
        {hrCurrentLaw, 2026, 5, 6, "振替休日"},
        // 22 September under today's law: between the 21st and the 23rd already.
        {hrCurrentLaw, 2026, 9, 22, "国民の休日"},
        {hrCurrentLaw, 2026, 9, 24, "後"},
        {hrCurrentLaw, 2026, 9, 25, ""},
        {hrOriginal, 2026, 9, 22, ""},
    };
    for (const TDayOffCase& Case : Cases) {
        TJpnHoliday National(Case.Rules);
        National.SetMonth(Case.Year, Case.Month);
        Own.SetMonth(Case.Year, Case.Month);
        const std::string Where = std::to_string(Case.Rules) + " " + std::to_string(Case.Year) +
                                  "/" + std::to_string(Case.Month) + "/" + std::to_string(Case.Day);
        EXPECT_EQ(DayOffName(National, Own, Case.Day), Case.Name) << Where;
        EXPECT_EQ(IsDayOff(National, Own, Case.Day), *Case.Name != '\0') << Where;
    }
}

} // namespace

namespace {

// The notice names the first three unreadable lines with their numbers, and cuts a long
// line on a character's edge.
TEST(UserHolidaysTest, NoticeOfUnreadableLines) {
    TUserHolidays Days = ReadLines({{"99/99", "…"},
                                    {"5/1", "A"},
                                    {"2/30", ""},
                                    {"abc", "とても長い名前の休みがここに書いてあります"},
                                    {"13/1", "D"}});
    ASSERT_EQ(Days.Unreadable().size(), 4u);
    EXPECT_EQ(UnreadableNotice(Days.Unreadable()),
              "2行目: 99/99=…\n4行目: 2/30=\n5行目: abc=とても長い名前の休みがここに書いてありま…\n"
              "6行目: 13/1=D");
    EXPECT_EQ(UnreadableNotice({}), "");
    // A line of exactly the characters shown is whole: no "…".
    TUserHolidays Exact = ReadLines({{"abc", "とても長い名前の休みがここに書いてありま"}});
    EXPECT_EQ(UnreadableNotice(Exact.Unreadable()),
              "2行目: abc=とても長い名前の休みがここに書いてありま");

    // As many lines as the notice's 255 characters hold, and the count of the rest.
    std::vector<TUnreadableLine> Many;
    for (int I = 0; I < 12; ++I)
        Many.push_back({100 + I, "とても長い名前の休みがここに書いてあります=" + std::to_string(I),
                        ukNoSuchForm});
    size_t Named = 0;
    const std::string Notice = UnreadableNotice(Many, &Named);
    EXPECT_EQ(Named, 8u);
    EXPECT_TRUE(Notice.starts_with("100行目: とても長い")) << Notice;
    EXPECT_TRUE(
        Notice.ends_with("\n107行目: とても長い名前の休みがここに書いてあります=7\nほか 4 行"))
        << Notice;
    std::u16string Units;
    for (size_t I = 0; I < Notice.size(); ++I)
        Units += (static_cast<unsigned char>(Notice[I]) & 0xC0) != 0x80 ? u'x' : u'\0';
    EXPECT_LE(std::count(Units.begin(), Units.end(), u'x'), 255);
    Many.resize(8);
    EXPECT_EQ(UnreadableNotice(Many, &Named).find("ほか"), std::string::npos);
    EXPECT_EQ(Named, 8u);
}

} // namespace

namespace {

struct TLineEntry {
    int Line;
    std::string Key, Value;
    bool Bare;
};

// Lines as the settings text gives them: a full-width "＝" splits a line as "=" does,
// wherever the settings text split it; a line with no "=" at all is unreadable, told as
// it stands.
TEST(UserHolidaysTest, FullWidthEqualsAndLinesWithoutEquals) {
    const std::vector<TLineEntry> Entries = {
        {2, "１２／２５＝クリスマス休暇", "", true},
        {3, "12/24＝イブ", "前夜", false},
        {4, "12/26 ＝ ", "", true},
        {5, "12/27", "", true},
        {6, "年末", "", true},
        {7, "12/28", "＝", false},
    };
    TUserHolidays Days;
    Days.Read(Entries);
    ExpectMonth(Days, 2026, 12,
                {{24, "イブ=前夜"}, {25, "クリスマス休暇"}, {26, "休日"}, {28, "＝"}},
                "full-width");
    ASSERT_EQ(Days.Unreadable().size(), 2u);
    EXPECT_EQ(Days.Unreadable()[0].Line, 5);
    EXPECT_EQ(Days.Unreadable()[0].Text, "12/27");
    EXPECT_EQ(Days.Unreadable()[0].Kind, ukNoSuchForm);
    EXPECT_EQ(Days.Unreadable()[1].Text, "年末");
    EXPECT_EQ(UnreadableNotice(Days.Unreadable()), "5行目: 12/27\n6行目: 年末");
}

// The month held is the object's own: a copy reads its own lines, whatever then becomes
// of the object it came from.
TEST(UserHolidaysTest, ACopyHoldsItsOwnMonth) {
    auto Original = std::make_unique<TUserHolidays>(ReadLines({{"1/1-1/31", "A"}}));
    Original->SetMonth(2026, 1);
    TUserHolidays Copy = *Original;
    TUserHolidays Assigned;
    Assigned = *Original;
    Original->Read(std::vector<TEntry>{{2, "1/1-1/31", "Z"}, {3, "1/2", "Y"}});
    Original.reset();
    for (const TUserHolidays* Days : {&Copy, &Assigned})
        for (int D = 1; D <= 31; ++D)
            EXPECT_EQ(Days->HolidayName(D), "A") << D;
}

} // namespace
