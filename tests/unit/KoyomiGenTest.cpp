#include "holiday/Kyureki.h"
#include "holiday/koyomi/Astronomy.h"
#include "holiday/koyomi/LunarCalendar.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace Koyomi;

constexpr int NewMoon = -1;

struct TPublished {
    int Degrees;                        // NewMoon, or the solar longitude of a principal term
    int Year, Month, Day, Hour, Minute; // Japan Standard Time
};

// Published instants (the national observatory's almanac, to the minute).
constexpr TPublished PublishedInstants[] = {
    {NewMoon, 2017, 2, 26, 23, 58}, {NewMoon, 2025, 8, 23, 15, 6},  {NewMoon, 2005, 12, 2, 0, 1},
    {NewMoon, 2012, 6, 20, 0, 2},   {NewMoon, 2020, 12, 15, 1, 17}, {NewMoon, 2012, 5, 21, 8, 47},
    {NewMoon, 2009, 7, 22, 11, 35}, {NewMoon, 2024, 1, 11, 20, 57}, {150, 2015, 8, 23, 19, 37},
    {150, 2016, 8, 23, 1, 38},      {150, 2001, 8, 23, 10, 27},     {150, 2003, 8, 23, 22, 8},
    {0, 2024, 3, 20, 12, 6},        {270, 2024, 12, 21, 18, 21},    {0, 2025, 3, 20, 18, 1},
    {90, 2023, 6, 21, 23, 58},      {270, 2020, 12, 21, 19, 2},     {180, 2019, 9, 23, 16, 50},
    {0, 2026, 3, 20, 23, 46},
};

double Computed(const TPublished& P, double Published) {
    return P.Degrees == NewMoon ? NewMoonInstant(LunationNear(Published))
                                : SolarLongitudeInstant(P.Degrees, Published);
}

TEST(KoyomiGenTest, InstantsMatchThePublishedTimesToAMinute) {
    for (const TPublished& P : PublishedInstants) {
        const double Published = JdeOfJst(P.Year, P.Month, P.Day, P.Hour, P.Minute);
        const double Minutes = (Computed(P, Published) - Published) * 1440.0;
        EXPECT_LT(std::fabs(Minutes), 1.0)
            << P.Degrees << " " << P.Year << "-" << P.Month << "-" << P.Day;
        EXPECT_EQ(JstDay(Computed(P, Published)), DayNumber(P.Year, P.Month, P.Day))
            << P.Degrees << " " << P.Year << "-" << P.Month << "-" << P.Day;
    }
}

// The worked example of the algorithm's book (Meeus, Astronomical Algorithms, example 49.a):
// the new moon of February 1977, lunation -283, to a second.
TEST(KoyomiGenTest, NewMoonOfTheWorkedExampleToASecond) {
    EXPECT_NEAR(NewMoonInstant(-283), 2443192.65118, 1.0 / 86400);
}

// The new moons asked for reach past both ends, whichever day of a lunation they are.
TEST(KoyomiGenTest, NewMoonDaysReachPastBothEnds) {
    for (int D = DayNumber(2026, 12, 1); D <= DayNumber(2026, 12, 31); ++D) {
        const std::vector<int> Days = NewMoonDays(D, D);
        EXPECT_LT(Days.front(), D) << D;
        EXPECT_GT(Days.back(), D) << D;
    }
}

// Asked for from a month's first day, the months start with that month, not the one before.
TEST(KoyomiGenTest, LunarMonthsFromAMonthsFirstDayStartWithIt) {
    const std::vector<TLunarMonth> Year =
        LunarMonths(DayNumber(2026, 1, 1), DayNumber(2026, 12, 31));
    for (size_t I = 1; I + 1 < Year.size(); ++I) {
        const int First = Year[I].FirstDay;
        EXPECT_EQ(LunarMonths(First, First).front().FirstDay, First) << First;
    }
}

// Terrestrial Time runs about a minute ahead of the clocks (before the yearly values, as in
// their first year); the date changes at midnight in Japan, not at midnight of that time scale.
TEST(KoyomiGenTest, DateChangesAtMidnightInJapan) {
    const struct {
        int Year;
        double Seconds;
    } DeltaT[] = {{1968, 39.2}, {1970, 40.2}, {1990, 56.9},
                  {2000, 63.8}, {2010, 66.1}, {2020, 69.4}};
    for (const auto& D : DeltaT)
        EXPECT_NEAR(DeltaTSeconds(JdeOfJst(D.Year, 1, 1, 9, 0)), D.Seconds, 0.5) << D.Year;
    const double Midnight = JdeOfJst(2005, 12, 2, 0, 0);
    const double HalfMinute = 30.0 / 86400.0;
    EXPECT_EQ(JstDay(Midnight + HalfMinute), DayNumber(2005, 12, 2));
    EXPECT_EQ(JstDay(Midnight - HalfMinute), DayNumber(2005, 12, 1));
    EXPECT_NEAR((JdeOfJst(2005, 12, 2, 9, 0) - 2453706.5) * 86400.0, 64.7, 0.5);
}

TEST(KoyomiGenTest, SolarLongitudeRisesAboutADegreeADay) {
    const double Jde = JdeOfJst(2026, 12, 16, 0, 0);
    const double Step = ApparentSolarLongitude(Jde + 1) - ApparentSolarLongitude(Jde);
    EXPECT_GT(Step, 1.01);
    EXPECT_LT(Step, 1.02);
}

TEST(KoyomiGenTest, CommittedTableIsWhatTheGeneratorMakes) {
    std::ifstream File(KYUREKI_TABLE, std::ios::binary);
    ASSERT_TRUE(File) << KYUREKI_TABLE;
    std::stringstream Committed;
    Committed << File.rdbuf();
    const int From = DayNumber(1970, 1, 1), To = DayNumber(2035, 12, 31);
    EXPECT_EQ(Committed.str(), TableSource(LunarMonths(From, To), From, To))
        << "build the target koyomi_table to make holiday/KyurekiTable.inc again";
}

// The program's look-up gives, for every day, the month the generator numbered.
TEST(KoyomiGenTest, LookUpAgreesWithTheGeneratorOnEveryDay) {
    const int From = DayNumber(1970, 1, 1), To = DayNumber(2035, 12, 31);
    const std::vector<TLunarMonth> Months = LunarMonths(From, To);
    size_t I = 0;
    for (int N = From; N <= To; ++N) {
        while (Months[I + 1].FirstDay <= N)
            ++I;
        const std::chrono::year_month_day Ymd{std::chrono::sys_days{std::chrono::days{N}}};
        const auto Old = KyurekiOf(static_cast<int>(Ymd.year()),
                                   static_cast<int>(static_cast<unsigned>(Ymd.month())),
                                   static_cast<int>(static_cast<unsigned>(Ymd.day())));
        ASSERT_TRUE(Old) << N;
        ASSERT_EQ(Old->Month, Months[I].Month) << N;
        ASSERT_EQ(Old->Leap, Months[I].Leap) << N;
        ASSERT_EQ(Old->Day, N - Months[I].FirstDay + 1) << N;
    }
}

// The computed instants may be some seconds off the almanac's. No month of the table
// hinges on that: a new moon half a minute earlier or later falls on the same day, and a
// principal term that would change days stays in the same month.
TEST(KoyomiGenTest, NoMonthHingesOnHalfAMinute) {
    const int From = DayNumber(1969, 12, 1), To = DayNumber(2036, 1, 31);
    const double HalfMinute = 30.0 / 86400.0;
    const std::vector<int> NewMoons = NewMoonDays(From, To);
    const double Epoch = 2440587.5;
    for (int K = LunationNear(Epoch + From); K <= LunationNear(Epoch + To); ++K) {
        const double Jde = NewMoonInstant(K);
        EXPECT_EQ(JstDay(Jde - HalfMinute), JstDay(Jde + HalfMinute)) << "new moon " << K;
    }
    for (double Approx = Epoch + DayNumber(1969, 3, 21); Approx < Epoch + To; Approx += 365.2422)
        for (int Degrees = 0; Degrees < 360; Degrees += 30) {
            const double Jde = SolarLongitudeInstant(Degrees, Approx + Degrees * 365.2422 / 360);
            const int Later = JstDay(Jde + HalfMinute);
            if (JstDay(Jde - HalfMinute) == Later) continue;
            EXPECT_EQ(std::count(NewMoons.begin(), NewMoons.end(), Later), 0)
                << Degrees << " on day " << Later;
        }
}

// Months of 30 days from day 0, with the principal terms each holds: the rule's choices
// without the astronomy.
std::vector<TLunarMonth> Numbered(const std::vector<std::vector<int>>& TermsByMonth) {
    std::vector<int> NewMoons;
    std::vector<TPrincipalTerm> Terms;
    for (size_t I = 0; I <= TermsByMonth.size(); ++I)
        NewMoons.push_back(static_cast<int>(I) * 30);
    for (size_t I = 0; I < TermsByMonth.size(); ++I)
        for (size_t J = 0; J < TermsByMonth[I].size(); ++J)
            Terms.push_back({static_cast<int>(I * 30 + 5 + J * 10), TermsByMonth[I][J]});
    return NumberMonths(NewMoons, Terms);
}

std::string Labels(const std::vector<TLunarMonth>& Months) {
    std::string Text;
    for (const TLunarMonth& M : Months)
        Text += (M.Leap ? "閏" : "") + std::to_string(M.Month) + " ";
    return Text;
}

TEST(KoyomiGenTest, LeapMonthOnlyWhereTheSolsticesAndEquinoxesNeedOne) {
    // Four months from 冬至 to 春分: the first without a principal term is the leap month.
    EXPECT_EQ(Labels(Numbered({{270}, {300}, {}, {330}, {0}})), "11 12 閏12 1 2 ");
    EXPECT_EQ(Labels(Numbered({{270}, {}, {300}, {}, {0}})), "11 閏11 12 1 2 ");
    // A month without one where a month before holds two is no leap month.
    EXPECT_EQ(Labels(Numbered({{270, 300}, {330}, {}, {0}})), "11 12 1 2 ");
    EXPECT_EQ(Labels(Numbered({{0}, {30}, {60}, {90}, {120}, {150}, {180}})), "2 3 4 5 6 7 8 ");
    // Too few months between, or no month to be the leap one: nothing on record decides.
    EXPECT_THROW(Numbered({{270}, {300, 330, 0}}), std::runtime_error);
    EXPECT_THROW(Numbered({{270}, {300}, {330}, {330}, {0}}), std::runtime_error);
}

TEST(KoyomiGenTest, KoyomiDaysPrintsEveryDayOfTheYears) {
    std::FILE* Pipe = popen(KOYOMI_DAYS " 2019 2026", "r");
    ASSERT_TRUE(Pipe);
    std::vector<std::string> Lines;
    char Line[256];
    while (std::fgets(Line, sizeof Line, Pipe))
        Lines.emplace_back(Line);
    EXPECT_EQ(pclose(Pipe), 0);
    ASSERT_EQ(Lines.size(), 365u * 8 + 2);
    EXPECT_EQ(Lines.front(), "2019-01-01 赤口 11 0 26 平成31年 2019-W01\n");
    EXPECT_EQ(Lines[119], "2019-04-30 仏滅 3 0 26 平成31年 2019-W18\n");
    EXPECT_EQ(Lines[120], "2019-05-01 大安 3 0 27 令和元年 2019-W18\n");
    EXPECT_EQ(Lines[365 * 5 + 366 * 2 + 349], "2026-12-16 赤口 11 0 8 令和8年 2026-W51\n");
    EXPECT_EQ(Lines.back(), "2026-12-31 先負 11 0 23 令和8年 2026-W53\n");
}

} // namespace
