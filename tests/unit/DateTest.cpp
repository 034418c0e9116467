/*
 * Checks the conversions between calendar dates and TDateSerial, a day count with 30 December 1899
 * as day 0, then the replaceable clock behind Today() and a few colour constants. Tables of known
 * dates pin the absolute values. A walk over the whole calendar then holds MakeDate, SplitDate,
 * WeekdayOf and DaysInMonth against one another. The test of the fixed day changes process-wide
 * state, so it confines the change to a block.
 */
#include "common/Date.h"
#include "common/Color.h"
#include "tests/unit/FixedToday.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <ctime>
#include <string>

namespace {

struct TYmd {
    int Year, Month, Day;
};

// The uint16_t parts widen to int, so they compare directly with the tables' ints. A date that
// SplitDate refuses comes back as 0-0-0.
TYmd Split(TDateSerial Date) {
    uint16_t Y, M, D;
    SplitDate(Date, Y, M, D);
    return {Y, M, D};
}

TEST(DateTest, LeapYears) {
    // A century is a leap year when 400 divides it: 2000 is one, 1900 and 2100 are not.
    const struct {
        int Year;
        bool Leap;
    } Cases[] = {{1, false},    {4, true},     {100, false}, {400, true},
                 {1900, false}, {1996, true},  {2000, true}, {2023, false},
                 {2024, true},  {2100, false}, {9996, true}, {9999, false}};
    for (const auto& C : Cases)
        EXPECT_EQ(IsLeap(C.Year), C.Leap) << C.Year;
}

TEST(DateTest, DaysInMonth) {
    // Months 0 and 13 have 0 days, so a loop up to DaysInMonth does nothing for them.
    const struct {
        int Year, Month, Days;
    } Cases[] = {{2023, 1, 31},  {2000, 2, 29},  {2100, 2, 28}, {2024, 2, 29},
                 {2023, 2, 28},  {2023, 4, 30},  {2023, 6, 30}, {2023, 9, 30},
                 {2023, 11, 30}, {2023, 12, 31}, {2023, 0, 0},  {2023, 13, 0}};
    for (const auto& C : Cases)
        EXPECT_EQ(DaysInMonth(C.Year, C.Month), C.Days) << C.Year << "-" << C.Month;
}

TEST(DateTest, SerialsCountDaysFrom30December1899) {
    // The weekday repeats every 7 serials: day 0 is a Saturday (7), and so is 36526 = 7 * 5218.
    // The last two rows are the ends of the calendar.
    const struct {
        int Year, Month, Day;
        TDateSerial Serial;
        int Weekday; // 1 = Sunday
    } Cases[] = {
        {1899, 12, 30, 0, 7},     {1899, 12, 31, 1, 1},    {1900, 1, 1, 2, 2},
        {2000, 1, 1, 36526, 7},   {2001, 9, 15, 37149, 7}, {2004, 2, 1, 38018, 1},
        {2026, 12, 15, 46371, 3}, {1, 1, 1, -693593, 2},   {9999, 12, 31, 2958465, 6},
    };
    for (const auto& C : Cases) {
        EXPECT_EQ(MakeDate(C.Year, C.Month, C.Day), C.Serial) << C.Year << "-" << C.Month;
        EXPECT_EQ(WeekdayOf(C.Serial), C.Weekday) << C.Serial;
        const TYmd Back = Split(C.Serial);
        EXPECT_EQ(Back.Year, C.Year);
        EXPECT_EQ(Back.Month, C.Month);
        EXPECT_EQ(Back.Day, C.Day);
    }
}

// A time of day is the fraction's distance forward from the day's midnight, also before
// day 0: -1.25 is 06:00 on 29 December 1899, the day of -1, not of -2.
TEST(DateTest, ATimeOfDayKeepsItsDay) {
    // The whole part is cut towards zero: -1.75 gives -1, where rounding down would give -2. So
    // -693593.5 still belongs to the first day, 1 January of year 1.
    const struct {
        TDateSerial Serial;
        int Year, Month, Day;
        int Weekday;
    } Cases[] = {
        {0.75, 1899, 12, 30, 7}, {1.5, 1899, 12, 31, 1},   {36526.999, 2000, 1, 1, 7},
        {-0.5, 1899, 12, 30, 7}, {-1.25, 1899, 12, 29, 6}, {-1.75, 1899, 12, 29, 6},
        {-2.5, 1899, 12, 28, 5}, {-693593.5, 1, 1, 1, 2},  {-36522.5, 1800, 1, 1, 4},
    };
    for (const auto& C : Cases) {
        const TYmd Back = Split(C.Serial);
        EXPECT_TRUE(Back.Year == C.Year && Back.Month == C.Month && Back.Day == C.Day)
            << C.Serial << " splits into " << Back.Year << "-" << Back.Month << "-" << Back.Day;
        EXPECT_EQ(WeekdayOf(C.Serial), C.Weekday) << C.Serial;
    }
}

// Every date of years 1..9999 is the day after the one before it, splits back to itself and
// has the weekday after the one before it.
TEST(DateTest, EveryDateRoundTrips) {
    // The start comes from MakeDate itself, so the walk proves only the steps; the table of
    // serials above pins where they start.
    TDateSerial Expected = MakeDate(1, 1, 1);
    int Weekday = WeekdayOf(Expected);
    for (int Y = 1; Y <= 9999; ++Y)
        for (int M = 1; M <= 12; ++M)
            for (int D = 1; D <= DaysInMonth(Y, M); ++D) {
                const TDateSerial Date = MakeDate(Y, M, D);
                // ASSERT ends the walk at the first break. After one wrong step, up to 3652059
                // dates could each report a failure.
                ASSERT_EQ(Date, Expected) << Y << "-" << M << "-" << D;
                const TYmd Back = Split(Date);
                ASSERT_TRUE(Back.Year == Y && Back.Month == M && Back.Day == D) << Date;
                ASSERT_EQ(WeekdayOf(Date), Weekday) << Date;
                Expected += 1;
                // Saturday wraps to Sunday: 7 % 7 + 1 = 1.
                Weekday = Weekday % 7 + 1;
            }
}

TEST(DateTest, MakeDateRefusesWhatIsNoDate) {
    const struct {
        int Year, Month, Day;
    } Cases[] = {{0, 1, 1},     {10000, 1, 1}, {-1, 1, 1},    {2000, 0, 1},
                 {2000, 13, 1}, {2000, 1, 0},  {2000, 1, 32}, {2000, 2, 30},
                 {2001, 2, 29}, {2100, 2, 29}, {2000, 4, 31}, {2000, 1, -1}};
    for (const auto& C : Cases) {
        try {
            MakeDate(C.Year, C.Month, C.Day);
            // Reached only when MakeDate returns; an exception of another type passes the catch
            // and fails the test as well.
            ADD_FAILURE() << "no error for " << C.Year << "-" << C.Month << "-" << C.Day;
        } catch (const EConvertError& E) {
            EXPECT_STREQ(E.what(), "日付に変換できない値が渡されました");
        }
    }
}

TEST(DateTest, SplitDateOutsideYears1To9999GivesZeros) {
    // 2.5e7 days on, a year too large for the calendar's count wraps back into 1..9999.
    for (TDateSerial Date : {-693594.0, 2958466.0, 1.0e12, -1.0e12, 2.5e7, std::nan("")}) {
        // The first two serials lie one day outside either end. NaN compares false with every
        // bound, so a check that only asks "below" or "above" would let it through.
        const TYmd Back = Split(Date);
        EXPECT_TRUE(Back.Year == 0 && Back.Month == 0 && Back.Day == 0) << Date;
    }
}

TEST(DateTest, TodayCanBeFixedAndGivenBack) {
    const TDateSerial Clock = Today();
    // Catches a wrong day 0: 20000 days since 1970, taken as a serial unshifted, would fall in
    // 1954.
    EXPECT_GE(Split(Clock).Year, 2024) << "the clock's date is not a date of our time";
    {
        // The block's end runs the destructor, which puts the previous today function back before
        // the clock is read again below.
        FixedToday Fixed(2004, 2, 29);
        EXPECT_EQ(Today(), MakeDate(2004, 2, 29));
    }
    // A test running across midnight may see the next day.
    EXPECT_LE(Today() - Clock, 1);
    EXPECT_GE(Today() - Clock, 0);
}

#ifndef _WIN32
// The POSIX clock gives the C library's local date (either side of a midnight).
TEST(DateTest, TheClockGivesTheLocalDate) {
    auto LocalDate = [] {
        const std::time_t Now = std::time(nullptr);
        char Text[16];
        std::strftime(Text, sizeof Text, "%Y-%m-%d", std::localtime(&Now));
        return std::string(Text);
    };
    // Today() is read between two readings of the C library, so if midnight passes in between, one
    // of them still matches.
    const std::string Before = LocalDate();
    const TYmd D = Split(Today());
    const std::string After = LocalDate();
    // Three uint16_t values have at most 5 digits each, so 17 characters and the terminator fit.
    char Text[32];
    std::snprintf(Text, sizeof Text, "%04d-%02d-%02d", D.Year, D.Month, D.Day);
    EXPECT_TRUE(Text == Before || Text == After) << Text << " " << Before << " " << After;
}
#endif

TEST(ColorTest, NamedColoursAreBGRAndSystemColoursStayUnresolved) {
    EXPECT_EQ(clRed, RGBColor(255, 0, 0));
    EXPECT_EQ(clBlue, RGBColor(0, 0, 255));
    EXPECT_EQ(clMaroon, RGBColor(128, 0, 0));
    EXPECT_EQ(clNavy, RGBColor(0, 0, 128));
    EXPECT_EQ(clTeal, RGBColor(0, 128, 128));
    // The top bit marks a system colour and the low bits hold its index, here 15. The cast keeps
    // the comparison unsigned.
    EXPECT_EQ(static_cast<uint32_t>(clBtnFace), 0x8000000Fu);
    EXPECT_TRUE(IsSystemColor(clHighlightText));
    EXPECT_EQ(SystemColorIndex(clHighlightText), 14);
    EXPECT_EQ(SystemColorIndex(clWindow), 5);
    EXPECT_FALSE(IsSystemColor(clSilver));
}

} // namespace
