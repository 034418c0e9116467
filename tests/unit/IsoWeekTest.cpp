/*
 * Checks the ISO week of a date, the week a calendar row shows, and its text form. The expected
 * weeks come from a second calculation, by the rule of 4 January, on plain day numbers. Fixed
 * tables hold the dates around the new year, and a sweep compares the two calculations for each
 * day from 1970 to 2035.
 */
#include "common/IsoWeek.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

using namespace std::chrono;

// Days from 1970-01-01, a Thursday.
int DayNumber(int Year, int Month, int Day) {
    return static_cast<int>(
        sys_days{year{Year} / month{static_cast<unsigned>(Month)} / day{static_cast<unsigned>(Day)}}
            .time_since_epoch()
            .count());
}

// Day 0 is a Thursday, three days after its Monday, so (0 + 3) % 7 = 3 gives -3, which is
// 1969-12-29. Below -3 the remainder would turn negative, so earlier days must not be passed.
int MondayOnOrBefore(int Day) {
    return Day - (Day + 3) % 7;
}

// Week 1 is the week that holds 4 January; the year is the latest whose week 1 has begun.
TIsoWeek WeekByJanuaryFourth(int Day) {
    const int Monday = MondayOnOrBefore(Day);
    const int Year = static_cast<int>(year_month_day{sys_days{days{Day}}}.year());
    // Starts a year ahead because the last days of December can belong to the next year:
    // 2024-12-30 is the Monday of the week with 4 January 2025, so it gives 2025, week 1.
    for (int Y = Year + 1; Y >= Year - 1; --Y) {
        const int FirstMonday = MondayOnOrBefore(DayNumber(Y, 1, 4));
        if (FirstMonday <= Monday) return {Y, (Monday - FirstMonday) / 7 + 1};
    }
    // No real week has the number 0, so a day that ended here would fail its comparison.
    return {0, 0};
}

TEST(IsoWeekTest, WeeksAroundTheNewYear) {
    const struct {
        int Year, Month, Day;
        // The year the week belongs to, which can differ from the date's own: 2027-01-03 is still
        // in week 53 of 2026.
        int WeekYear, Week;
    } Cases[] = {
        {1970, 1, 1, 1970, 1},    {1971, 1, 3, 1970, 53},  {1971, 1, 4, 1971, 1},
        {1976, 12, 31, 1976, 53}, {1977, 1, 2, 1976, 53},  {1979, 12, 31, 1980, 1},
        {2004, 12, 31, 2004, 53}, {2005, 1, 2, 2004, 53},  {2008, 12, 29, 2009, 1},
        {2015, 12, 31, 2015, 53}, {2016, 1, 3, 2015, 53},  {2016, 1, 4, 2016, 1},
        {2017, 1, 1, 2016, 52},   {2018, 1, 1, 2018, 1},   {2019, 12, 30, 2020, 1},
        {2020, 12, 31, 2020, 53}, {2021, 1, 3, 2020, 53},  {2021, 1, 4, 2021, 1},
        {2024, 12, 29, 2024, 52}, {2024, 12, 30, 2025, 1}, {2026, 12, 16, 2026, 51},
        {2026, 12, 28, 2026, 53}, {2027, 1, 3, 2026, 53},  {2027, 1, 4, 2027, 1},
        {2032, 12, 31, 2032, 53}, {2035, 12, 31, 2036, 1},
    };
    for (const auto& C : Cases) {
        const TIsoWeek W = IsoWeekOf(C.Year, C.Month, C.Day);
        EXPECT_EQ(W.Year, C.WeekYear) << C.Year << "-" << C.Month << "-" << C.Day;
        EXPECT_EQ(W.Week, C.Week) << C.Year << "-" << C.Month << "-" << C.Day;
    }
}

// Every day of the calendar's years against the rule of 4 January; and the week a row
// shows, for rows from Monday and from Sunday.
TEST(IsoWeekTest, EveryDayAndEveryRowAgreeWithTheRuleOfTheFourthOfJanuary) {
    for (int N = DayNumber(1970, 1, 1); N <= DayNumber(2035, 12, 31); ++N) {
        const year_month_day Ymd{sys_days{days{N}}};
        const int Y = static_cast<int>(Ymd.year());
        const int M = static_cast<int>(static_cast<unsigned>(Ymd.month()));
        const int D = static_cast<int>(static_cast<unsigned>(Ymd.day()));
        const TIsoWeek Expected = WeekByJanuaryFourth(N);
        const TIsoWeek W = IsoWeekOf(Y, M, D);
        // ASSERT ends the sweep at the first wrong day; one mistake could otherwise print
        // thousands of lines.
        ASSERT_EQ(W.Year, Expected.Year) << Y << "-" << M << "-" << D;
        ASSERT_EQ(W.Week, Expected.Week) << Y << "-" << M << "-" << D;
        const int Weekday = (N + 4) % 7; // 0 = Sunday
        if (Weekday == 0 || Weekday == 1) {
            // A row from Sunday takes the week of the Monday after it, a row from Monday its own.
            const TIsoWeek Monday = WeekByJanuaryFourth(N + (Weekday == 0 ? 1 : 0));
            const TIsoWeek Row = IsoWeekOfRow(Y, M, D);
            ASSERT_EQ(Row.Year, Monday.Year) << "row from " << Y << "-" << M << "-" << D;
            ASSERT_EQ(Row.Week, Monday.Week) << "row from " << Y << "-" << M << "-" << D;
        }
    }
}

// 2021-01-03 is a Sunday in week 53 of 2020, yet its row shows 2021-W01, the week of the six days
// after it. The last two rows check that the year is padded to four digits.
TEST(IsoWeekTest, RowsFromSundayShowTheWeekOfTheirMonday) {
    const struct {
        int Year, Month, Day;
        const char* Text;
    } Rows[] = {{2020, 12, 27, "2020-W53"}, {2021, 1, 3, "2021-W01"},   {2024, 12, 29, "2025-W01"},
                {2026, 12, 27, "2026-W53"}, {2017, 12, 31, "2018-W01"}, {2026, 12, 14, "2026-W51"},
                {1, 1, 7, "0001-W02"},      {999, 12, 19, "0999-W52"}};
    for (const auto& R : Rows)
        EXPECT_EQ(IsoWeekText(IsoWeekOfRow(R.Year, R.Month, R.Day)), R.Text)
            << R.Year << "-" << R.Month << "-" << R.Day;
}

} // namespace
