/*
 * Checks the day codes that TJpnHoliday builds for a month under the rules a table starts with.
 * ExpectedCodes works the same codes out along a separate path, and the first test compares both
 * for whole months; the later ones pin single days, formulas, names and refused input by hand.
 * Codes 0 to 6 are plain weekdays from Sunday on, 7 is a day between two holidays, 8 a substitute,
 * and 9 to 22 are the holidays with rules of their own. TProbe reaches the table's inner members
 * and sets its month on construction, so a probe can be questioned at once.
 */
#include "holiday/JpnHoliday.h"
#include "common/Date.h"
#include "tests/unit/FixedToday.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <vector>

namespace {

// Opens the table up for the tests.
class TProbe : public TJpnHoliday {
public:
    using TJpnHoliday::AutumnalEquinoxDay;
    using TJpnHoliday::DayCodes;
    using TJpnHoliday::DayCount;
    using TJpnHoliday::Month;
    using TJpnHoliday::SecondMonday;
    using TJpnHoliday::VernalEquinoxDay;
    using TJpnHoliday::Year;

    explicit TProbe(int AYear, int AMonth) { SetMonth(AYear, AMonth); }
    // DayCodes is indexed by the day itself, so the copy starts at index 1 and takes DayCount
    // entries; slots outside the month never enter a comparison.
    std::vector<int> Codes() const { return {&DayCodes[1], &DayCodes[1] + DayCount}; }
};

// The rules read a second time, straight from their description: the weekday of every day
// on its own, each month's rules as written, the equinoxes in double arithmetic.
std::vector<int> ExpectedCodes(int Y, int M) {
    const int N = DaysInMonth(Y, M);
    std::vector<int> C(N + 2, 0);
    // Every day gets its weekday first, because Mark recognises a Sunday by the 0 left here.
    for (int D = 1; D <= N; ++D)
        C[D] = WeekdayOf(MakeDate(Y, M, D)) - 1;

    // The Sunday test has to come before the day's own code is stored, since that code replaces
    // the weekday. In April 1973 the 29th is a Sunday: the 30th becomes 8, then the 29th becomes
    // 22.
    auto Mark = [&](int D, int Code) {
        // In far years the equinox formulas leave the month; for 9999 the March sum is about
        // -39.2, which would index before the vector.
        if (D < 1 || D > N) return;
        const bool Law = MakeDate(Y, M, D) >= MakeDate(1973, 4, 12);
        // The date tested is the holiday's, not the substitute's, and a holiday on the month's
        // last day passes nothing on to the next month.
        if (D < N && C[D] == 0 && Law) C[D + 1] = 8;
        C[D] = Code;
    };
    // Takes the second Monday from the standard calendar types, so an error in the table's own
    // SecondMonday can't hide here.
    auto SecondMondayOf = [&] {
        using namespace std::chrono;
        return static_cast<int>(static_cast<unsigned>(
            year_month_day{sys_days{year{Y} / month{static_cast<unsigned>(M)} / Monday[2]}}.day()));
    };
    // Whole leap-year steps only. For March 2019: 489.44598 - 504 + 35.84 = 21.28598, so the 21st.
    const double Quarter = std::trunc(Y / 4.0);
    switch (M) {
    case 1:
        Mark(1, 9), Mark(Y < 2000 ? 15 : SecondMondayOf(), 10);
        break;
    case 2:
        if (Y > 1966) Mark(11, 11);
        break;
    case 3:
        Mark(static_cast<int>(std::trunc(Y * 0.24242 - Quarter + 35.84)), 12);
        break;
    case 4:
        // Code 22 is shared with 23 December below: the same holiday name sits on 29 April through
        // 1988 and in December from 1989.
        Mark(29, Y >= 1989 ? 13 : 22);
        break;
    case 5:
        Mark(3, 14), Mark(5, 15);
        break;
    case 7:
        if (Y >= 1996) Mark(20, 16);
        break;
    case 9:
        if (Y >= 1966) Mark(15, 17);
        Mark(static_cast<int>(std::trunc(Y * 0.24204 - Quarter + 39.01)), 18);
        break;
    case 10:
        if (Y >= 2000)
            Mark(SecondMondayOf(), 19);
        else if (Y >= 1966)
            Mark(10, 19);
        break;
    case 11:
        Mark(3, 20), Mark(23, 21);
        break;
    case 12:
        if (Y >= 1989) Mark(23, 22);
        break;
    }
    // Runs after all marking, since it needs both neighbours final. It overwrites Sundays and
    // substitutes alike. Comparing with > 7 keeps a 7 just written from counting as a holiday: in
    // May 2019 the 4th becomes 7 and the 6th is 8, yet the 5th keeps 15. Neighbours in other
    // months are not looked at.
    if (Y > 1985)
        for (int D = 2; D < N; ++D)
            if (C[D - 1] > 7 && C[D + 1] > 7) C[D] = 7;
    return {C.begin() + 1, C.begin() + 1 + N};
}

TEST(JpnHolidayTest, EveryMonthMatchesTheRules) {
    std::vector<int> Years;
    for (int Y = 1960; Y <= 2040; ++Y)
        Years.push_back(Y);
    // 1100 and 4599 are the outermost years with both equinoxes inside their months; in 4600 the
    // March sum is 0.972, which truncates to day 0. 1 and 9999 are the ends of the accepted years.
    for (int Y : {1, 4, 1100, 1101, 1500, 3000, 4599, 4600, 5000, 8000, 9998, 9999})
        Years.push_back(Y);
    for (int Y : Years)
        for (int M = 1; M <= 12; ++M)
            ASSERT_EQ(TProbe(Y, M).Codes(), ExpectedCodes(Y, M)) << Y << "-" << M;
}

// Each case: a month and the days whose code it pins.
struct TMonthCase {
    int Year, Month;
    // Pairs of day and expected code; days not listed go unchecked.
    std::vector<std::pair<int, int>> DayCodes;
};

// May 1992 shows the order of the steps: Sunday the 3rd turns the 4th into 8, the between rule
// then makes it 7, and the 6th stays a plain Wednesday, 3.
TEST(JpnHolidayTest, EdgeCasesOfTheRules) {
    const TMonthCase Cases[] = {
        {1988, 5, {{3, 14}, {4, 7}, {5, 15}}},         // a Wednesday between two holidays
        {1985, 5, {{3, 14}, {4, 6}, {5, 15}, {6, 8}}}, // before the between-holidays rule
        {1986, 5, {{4, 7}}},                           // a Sunday between two holidays
        {1987, 5, {{4, 7}}},
        {1992, 5, {{3, 14}, {4, 7}, {5, 15}, {6, 3}}}, // the substitute becomes 7
        {2009, 5, {{4, 7}, {6, 3}}},
        {2015, 5, {{4, 7}, {6, 3}}},
        {2020, 5, {{4, 7}, {6, 3}}},
        {2019, 5, {{3, 14}, {4, 7}, {5, 15}, {6, 8}}}, // a Saturday between, a Sunday holiday
        {1973, 2, {{11, 11}, {12, 1}}},                // before substitutes began
        {1973, 4, {{29, 22}, {30, 8}}},
        {1973, 9, {{15, 17}, {23, 18}, {24, 8}}},
        {1999, 1, {{1, 9}, {15, 10}}},
        {2000, 1, {{1, 9}, {10, 10}, {15, 6}}},
        {2006, 1, {{1, 9}, {2, 8}, {9, 10}}},
        {1965, 10, {{10, 0}}},
        {1999, 10, {{10, 19}, {11, 8}}},
        {2000, 10, {{9, 19}, {10, 2}}},
        {2001, 10, {{8, 19}}},
        {1966, 2, {{11, 5}}},
        {1967, 2, {{11, 11}}},
        {1965, 9, {{15, 3}, {23, 18}}},
        {1966, 9, {{15, 17}, {23, 18}}},
        {1995, 7, {{20, 4}}},
        {1996, 7, {{20, 16}}},
        {1988, 4, {{29, 22}}},
        {1989, 4, {{29, 13}}},
        {1988, 12, {{23, 5}}},
        {1989, 12, {{23, 22}}},
        {2002, 9, {{15, 17}, {16, 8}, {23, 18}}},
        {2035, 9, {{23, 18}, {24, 8}}},
        {1990, 4, {{29, 13}, {30, 8}}},
        {2022, 1, {{1, 9}, {2, 0}, {3, 1}}}, // a Saturday holiday gets no substitute
    };
    for (const auto& C : Cases) {
        const TProbe Table(C.Year, C.Month);
        for (auto [Day, Code] : C.DayCodes)
            EXPECT_EQ(Table.DayCodes[Day], Code) << C.Year << "-" << C.Month << "-" << Day;
    }
}

TEST(JpnHolidayTest, HolidayOnTheLastDayGetsNoSubstitute) {
    // The September sum for 1100 is 266.244 - 275 + 39.01 = 30.254, which puts the equinox on the
    // month's last day.
    const TProbe Table(1100, 9);
    EXPECT_EQ(Table.DayCodes[30], 18);
    EXPECT_EQ(WeekdayOf(MakeDate(1100, 9, 30)), 1); // a Sunday
    for (int D = 1; D <= 30; ++D)
        EXPECT_NE(Table.DayCodes[D], 8) << D;
}

TEST(JpnHolidayTest, FarYearsLeaveAnEquinoxOutsideItsMonthUnmarked) {
    EXPECT_LT(TProbe::VernalEquinoxDay(9999), 1);
    EXPECT_LT(TProbe::AutumnalEquinoxDay(9999), 1);
    for (int M : {3, 9}) {
        const TProbe Table(9999, M);
        for (int D = 1; D <= Table.DayCount; ++D) {
            EXPECT_NE(Table.DayCodes[D], 12) << M << "-" << D;
            EXPECT_NE(Table.DayCodes[D], 18) << M << "-" << D;
        }
    }
}

// The lists hold only the years that differ from the usual 21 March and 23 September, and every
// year in the range is checked, so a missing entry fails as surely as a wrong one.
TEST(JpnHolidayTest, EquinoxDays1970To2035) {
    const std::vector<int> Vernal20 = {1972, 1976, 1980, 1984, 1988, 1992, 1993, 1996, 1997, 2000,
                                       2001, 2004, 2005, 2008, 2009, 2012, 2013, 2016, 2017, 2020,
                                       2021, 2024, 2025, 2026, 2028, 2029, 2030, 2032, 2033, 2034};
    const std::vector<int> Autumnal24 = {1971, 1975, 1979};
    const std::vector<int> Autumnal22 = {2012, 2016, 2020, 2024, 2028, 2032};
    auto In = [](const std::vector<int>& Years, int Y) {
        return std::find(Years.begin(), Years.end(), Y) != Years.end();
    };
    for (int Y = 1970; Y <= 2035; ++Y) {
        EXPECT_EQ(TProbe::VernalEquinoxDay(Y), In(Vernal20, Y) ? 20 : 21) << Y;
        EXPECT_EQ(TProbe::AutumnalEquinoxDay(Y), In(Autumnal24, Y)   ? 24
                                                 : In(Autumnal22, Y) ? 22
                                                                     : 23)
            << Y;
    }
    // 2012 sums to 22.99448 and 1979 to 24.00716: truncated, never rounded.
    EXPECT_EQ(TProbe::AutumnalEquinoxDay(2012), 22);
    EXPECT_EQ(TProbe::AutumnalEquinoxDay(1979), 24);
}

// The exact decimal form of the formulas gives the double formula's day in every year.
TEST(JpnHolidayTest, EquinoxFormulasAgreeWithDoubleArithmetic) {
    for (int Y = 1; Y <= 9999; ++Y) {
        const double Quarter = std::trunc(Y / 4.0);
        ASSERT_EQ(TProbe::VernalEquinoxDay(Y),
                  static_cast<int>(std::trunc(Y * 0.24242 - Quarter + 35.84)))
            << Y;
        ASSERT_EQ(TProbe::AutumnalEquinoxDay(Y),
                  static_cast<int>(std::trunc(Y * 0.24204 - Quarter + 39.01)))
            << Y;
    }
    // Four years add slightly less than the one day taken off, so both dates drift earlier. March
    // can therefore run out only at the late end and September only at the early one: 1099 sums to
    // 31.01196, past the 30th.
    for (int Y = 1100; Y <= 4599; ++Y) {
        EXPECT_GE(TProbe::VernalEquinoxDay(Y), 1) << Y;
        EXPECT_LE(TProbe::AutumnalEquinoxDay(Y), 30) << Y;
    }
}

TEST(JpnHolidayTest, SecondMondayIsTheMonthsSecondMonday) {
    for (int Y = 1970; Y <= 2035; ++Y)
        for (int M = 1; M <= 12; ++M) {
            TProbe Table(Y, M);
            const int Day = Table.SecondMonday(Y, M);
            // Any seven days in a row hold one Monday, so this range and the weekday together fix
            // the day.
            EXPECT_TRUE(Day >= 8 && Day <= 14) << Y << "-" << M;
            EXPECT_EQ(WeekdayOf(MakeDate(Y, M, Day)), 2) << Y << "-" << M;
        }
}

TEST(JpnHolidayTest, NamesOfTheHolidays) {
    const struct {
        int Year, Month, Day;
        const char* Name;
    } Cases[] = {
        {2019, 1, 1, "元旦"},
        {2019, 1, 14, "成人の日"},
        {2019, 2, 11, "建国記念日"},
        {2019, 3, 21, "春分の日"},
        {2019, 4, 29, "みどりの日"},
        {2019, 5, 3, "憲法記念日"},
        {2019, 5, 4, "国民の休日"},
        {2019, 5, 5, "こどもの日"},
        {2019, 5, 6, "振替休日"},
        {2019, 7, 20, "海の日"},
        {2019, 9, 16, "振替休日"},
        {2019, 9, 15, "敬老の日"},
        {2019, 9, 23, "秋分の日"},
        {2019, 10, 14, "体育の日"},
        {2019, 11, 3, "文化の日"},
        {2019, 11, 23, "勤労感謝の日"},
        {2019, 12, 23, "天皇誕生日"},
        {1988, 4, 29, "天皇誕生日"},
        {2019, 5, 7, ""},
        {2019, 9, 1, ""},
        {2019, 1, 2, ""},
    };
    for (const auto& C : Cases) {
        TJpnHoliday Table;
        Table.SetMonth(C.Year, C.Month);
        EXPECT_EQ(Table.HolidayName(C.Day), C.Name) << C.Year << "-" << C.Month << "-" << C.Day;
        // Inside a month a day counts as a holiday exactly when it has a name, including the days
        // coded 7 and 8.
        EXPECT_EQ(Table.IsHoliday(C.Day), *C.Name != '\0')
            << C.Year << "-" << C.Month << "-" << C.Day;
    }
}

// For a day outside the month IsHoliday is expected to answer as for the nearest end of it, while
// HolidayName stays empty. Day 40 of April 1990 answers for the 30th, and day 99 of January 2021
// for the 31st, a plain Sunday.
TEST(JpnHolidayTest, QuestionsOutsideTheMonth) {
    TJpnHoliday Table;
    Table.SetMonth(1990, 4); // 1 April is a Sunday, 30 April a substitute holiday
    EXPECT_FALSE(Table.IsHoliday(0));
    EXPECT_FALSE(Table.IsHoliday(-100));
    EXPECT_TRUE(Table.IsHoliday(40));
    EXPECT_TRUE(Table.IsHoliday(31));
    EXPECT_EQ(Table.HolidayName(0), "");
    EXPECT_EQ(Table.HolidayName(31), "");
    Table.SetMonth(2021, 1);
    EXPECT_TRUE(Table.IsHoliday(0)); // answers for 1 January
    EXPECT_FALSE(Table.IsHoliday(99));
}

TEST(JpnHolidayTest, RefusedMonthLeavesTheTableAsItWas) {
    TProbe Table(2019, 5);
    const auto Before = Table.DayCodes;
    // The values lie just past the limits on either side, years 1 to 9999 and months 1 to 12, plus
    // negative ones.
    for (auto [Y, M] : {std::pair{0, 5}, {10000, 5}, {-1, 5}, {2019, 0}, {2019, 13}, {2019, -1}}) {
        try {
            Table.SetMonth(Y, M);
            ADD_FAILURE() << "no error for " << Y << "-" << M;
        } catch (const EConvertError& E) {
            EXPECT_STREQ(E.what(), "日付に変換できない値が渡されました");
        }
        // Checked after each refusal, so that a call which stored its year or month before
        // throwing is caught.
        EXPECT_EQ(Table.Year, 2019);
        EXPECT_EQ(Table.Month, 5);
        EXPECT_EQ(Table.DayCount, 31);
        EXPECT_EQ(Table.DayCodes, Before);
        EXPECT_EQ(Table.HolidayName(4), "国民の休日");
    }
}

// May 2019 has 31 days and holds codes 7 and 8, while June has 30 and no holiday, so any leftover
// would show. Setting June twice must give the same codes again.
TEST(JpnHolidayTest, NothingCarriesOverFromTheMonthBefore) {
    TProbe Table(2019, 5);
    Table.SetMonth(2019, 6);
    EXPECT_EQ(Table.Codes(), ExpectedCodes(2019, 6));
    Table.SetMonth(2019, 6);
    EXPECT_EQ(Table.Codes(), ExpectedCodes(2019, 6));
}

TEST(JpnHolidayTest, StartsOnTodaysMonth) {
    // Has to stand before the table, whose constructor picks the month; no SetMonth follows.
    FixedToday Fixed(2019, 5, 20);
    TJpnHoliday Table;
    EXPECT_EQ(Table.HolidayName(4), "国民の休日");
    EXPECT_EQ(Table.HolidayName(6), "振替休日");
    EXPECT_TRUE(Table.IsHoliday(31) == false);
}

} // namespace
