#include "holiday/Kyureki.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

struct TDayCase {
    int Year, Month, Day;
    int OldMonth;
    bool Leap;
    int OldDay;
};

// The days where a new moon or a principal term lies close to midnight, where a naive
// rule numbers the months wrongly, and the year the rule cannot decide.
TEST(KyurekiTest, TheTablesTraps) {
    const TDayCase Cases[] = {
        // New moon at 23:58 on the 26th: the month begins that day, not the next.
        {2017, 2, 25, 1, false, 29},
        {2017, 2, 26, 2, false, 1},
        // 処暑 and the new moon on the same day: the leap month is the 6th, not the 7th.
        {2025, 7, 25, 6, true, 1},
        {2025, 8, 22, 6, true, 29},
        {2025, 8, 23, 7, false, 1},
        {2020, 12, 14, 10, false, 30},
        {2020, 12, 15, 11, false, 1},
        // New moons a minute or two after midnight.
        {2005, 12, 1, 10, false, 30},
        {2005, 12, 2, 11, false, 1},
        {2012, 6, 19, 4, false, 30},
        {2012, 6, 20, 5, false, 1},
        // 1984 has a leap 10th month; the month of 1985 without a principal term is the
        // 1st, not a leap 12th, since the month of 冬至 also holds 大寒.
        {1984, 11, 23, 10, true, 1},
        {1984, 12, 21, 10, true, 29},
        {1984, 12, 22, 11, false, 1},
        {1985, 1, 21, 12, false, 1},
        {1985, 2, 20, 1, false, 1},
        {1985, 3, 20, 1, false, 29},
        {1985, 3, 21, 2, false, 1},
        // 2033: the publishers' choice, a leap 11th month.
        {2033, 8, 25, 8, false, 1},
        {2033, 11, 22, 11, false, 1},
        {2033, 12, 22, 11, true, 1},
        {2034, 1, 20, 12, false, 1},
        {2034, 2, 19, 1, false, 1},
        {2026, 12, 16, 11, false, 8},
        // The table's first and last days.
        {1970, 1, 1, 11, false, 24},
        {2035, 12, 31, 12, false, 3},
    };
    for (const TDayCase& C : Cases) {
        const auto Old = KyurekiOf(C.Year, C.Month, C.Day);
        ASSERT_TRUE(Old) << C.Year << "-" << C.Month << "-" << C.Day;
        EXPECT_EQ(Old->Month, C.OldMonth) << C.Year << "-" << C.Month << "-" << C.Day;
        EXPECT_EQ(Old->Leap, C.Leap) << C.Year << "-" << C.Month << "-" << C.Day;
        EXPECT_EQ(Old->Day, C.OldDay) << C.Year << "-" << C.Month << "-" << C.Day;
    }
}

TEST(KyurekiTest, NoDateOutsideTheTablesYearsOrForADayThatDoesNotExist) {
    EXPECT_FALSE(KyurekiOf(1969, 12, 31));
    EXPECT_FALSE(KyurekiOf(2036, 1, 1));
    EXPECT_FALSE(KyurekiOf(2026, 2, 29));
    EXPECT_FALSE(KyurekiOf(2026, 13, 1));
    EXPECT_FALSE(KyurekiOf(2026, -244, 1));
    EXPECT_FALSE(KyurekiOf(2026, 12, -240));
    EXPECT_FALSE(KyurekiOf(2026, 12, 0));
    EXPECT_TRUE(KyurekiOf(2024, 2, 29));
}

// The first day of each month has a fixed label (1st and 7th months 先勝, 2nd and 8th 友引,
// ...), and a leap month counts as the month it follows.
TEST(KyurekiTest, RokuyoByMonthAndDay) {
    const struct {
        int Month;
        bool Leap;
        int Day;
        const char* Name;
    } Cases[] = {
        {1, false, 1, "先勝"},   {7, false, 1, "先勝"},  {2, false, 1, "友引"},
        {8, true, 1, "友引"},    {3, false, 1, "先負"},  {4, false, 1, "仏滅"},
        {5, false, 1, "大安"},   {11, true, 1, "大安"},  {6, false, 1, "赤口"},
        {12, false, 1, "赤口"},  {11, false, 8, "赤口"}, {6, true, 29, "仏滅"},
        {12, false, 30, "大安"}, {1, false, 2, "友引"},  {10, false, 30, "先負"},
    };
    for (const auto& C : Cases)
        EXPECT_STREQ(RokuyoOf({C.Month, C.Leap, C.Day}), C.Name)
            << (C.Leap ? "閏" : "") << C.Month << "/" << C.Day;
}

TEST(KyurekiTest, TextGivesTheRokuyoAndTheOldDate) {
    EXPECT_EQ(RokuyoText(*KyurekiOf(2026, 12, 16)), "赤口（旧11月8日）");
    EXPECT_EQ(RokuyoText(*KyurekiOf(2033, 12, 22)), "大安（旧閏11月1日）");
    EXPECT_EQ(RokuyoText(*KyurekiOf(2019, 5, 1)), "大安（旧3月27日）");
}

// Every day of the table follows the one before: the next day of the same month, or the
// first of the next month (or of the leap month repeating it) after a 29th or a 30th. The
// leap months are those of the published calendars.
TEST(KyurekiTest, EveryDayFollowsTheDayBefore) {
    auto Previous = *KyurekiOf(1970, 1, 1);
    std::vector<std::pair<int, int>> Leaps;
    for (int Y = 1970; Y <= 2035; ++Y)
        for (int M = 1; M <= 12; ++M)
            for (int D = 1; D <= 31; ++D) {
                if (Y == 1970 && M == 1 && D == 1) continue;
                const auto Old = KyurekiOf(Y, M, D);
                if (!Old) continue;
                if (Old->Day == 1) {
                    ASSERT_TRUE(Previous.Day == 29 || Previous.Day == 30)
                        << Y << "-" << M << "-" << D;
                    if (Old->Leap) {
                        Leaps.emplace_back(Y, Old->Month);
                        ASSERT_EQ(Old->Month, Previous.Month) << Y << "-" << M << "-" << D;
                    } else {
                        ASSERT_EQ(Old->Month, Previous.Month % 12 + 1) << Y << "-" << M << "-" << D;
                    }
                } else {
                    ASSERT_EQ(Old->Day, Previous.Day + 1) << Y << "-" << M << "-" << D;
                    ASSERT_EQ(Old->Month, Previous.Month) << Y << "-" << M << "-" << D;
                    ASSERT_EQ(Old->Leap, Previous.Leap) << Y << "-" << M << "-" << D;
                }
                Previous = *Old;
            }
    const std::vector<std::pair<int, int>> Published = {
        {1971, 5}, {1974, 4}, {1976, 8}, {1979, 6}, {1982, 4}, {1984, 10}, {1987, 6}, {1990, 5},
        {1993, 3}, {1995, 8}, {1998, 5}, {2001, 4}, {2004, 2}, {2006, 7},  {2009, 5}, {2012, 3},
        {2014, 9}, {2017, 5}, {2020, 4}, {2023, 2}, {2025, 6}, {2028, 5},  {2031, 3}, {2033, 11}};
    EXPECT_EQ(Leaps, Published);
}

} // namespace
