// The holidays of the law as amended up to now: whole years and single days worked out by
// hand from the law's rules, the rules read a second time day by day over every year the
// law has held, and the switch between the two rule sets.

#include "common/Date.h"
#include "holiday/JpnHoliday.h"
#include "tests/unit/FixedToday.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace {

class TProbe : public TJpnHoliday {
public:
    using TJpnHoliday::CurrentLawEquinoxDay;
    using TJpnHoliday::DayCodes;
};

struct TDayName {
    int Month, Day;
    const char* Name;
};

// Every day of the year under the current law: the listed days carry their names, every
// other day is no holiday.
void ExpectYear(int Year, const std::vector<TDayName>& DaysOff) {
    std::map<std::pair<int, int>, std::string> Expected;
    for (const TDayName& D : DaysOff)
        Expected[{D.Month, D.Day}] = D.Name;
    TJpnHoliday Table(hrCurrentLaw);
    for (int M = 1; M <= 12; ++M) {
        Table.SetMonth(Year, M);
        for (int D = 1; D <= DaysInMonth(Year, M); ++D) {
            const auto Found = Expected.find({M, D});
            const std::string Name = Found == Expected.end() ? "" : Found->second;
            EXPECT_EQ(Table.HolidayName(D), Name) << Year << "-" << M << "-" << D;
            EXPECT_EQ(Table.IsHoliday(D), !Name.empty()) << Year << "-" << M << "-" << D;
        }
    }
}

// Eighteen days off, with a substitute after Sunday 3 May and a Tuesday between two
// Monday-and-Wednesday holidays in September.
TEST(JpnHolidayCurrentLawTest, Year2026) {
    ExpectYear(2026, {
                         {1, 1, "元日"},
                         {1, 12, "成人の日"},
                         {2, 11, "建国記念の日"},
                         {2, 23, "天皇誕生日"},
                         {3, 20, "春分の日"},
                         {4, 29, "昭和の日"},
                         {5, 3, "憲法記念日"},
                         {5, 4, "みどりの日"},
                         {5, 5, "こどもの日"},
                         {5, 6, "振替休日"},
                         {7, 20, "海の日"},
                         {8, 11, "山の日"},
                         {9, 21, "敬老の日"},
                         {9, 22, "国民の休日"},
                         {9, 23, "秋分の日"},
                         {10, 12, "スポーツの日"},
                         {11, 3, "文化の日"},
                         {11, 23, "勤労感謝の日"},
                     });
}

// The accession: 30 April lies between 29 April and 1 May across the month's edge, 2 May
// between 1 and 3 May; no 天皇誕生日 at all.
TEST(JpnHolidayCurrentLawTest, Year2019) {
    ExpectYear(2019, {
                         {1, 1, "元日"},
                         {1, 14, "成人の日"},
                         {2, 11, "建国記念の日"},
                         {3, 21, "春分の日"},
                         {4, 29, "昭和の日"},
                         {4, 30, "国民の休日"},
                         {5, 1, "天皇の即位の日"},
                         {5, 2, "国民の休日"},
                         {5, 3, "憲法記念日"},
                         {5, 4, "みどりの日"},
                         {5, 5, "こどもの日"},
                         {5, 6, "振替休日"},
                         {7, 15, "海の日"},
                         {8, 11, "山の日"},
                         {8, 12, "振替休日"},
                         {9, 16, "敬老の日"},
                         {9, 23, "秋分の日"},
                         {10, 14, "体育の日"},
                         {10, 22, "即位礼正殿の儀"},
                         {11, 3, "文化の日"},
                         {11, 4, "振替休日"},
                         {11, 23, "勤労感謝の日"},
                     });
}

// The games' years: 海の日, スポーツの日 and 山の日 moved, nothing in October.
TEST(JpnHolidayCurrentLawTest, Years2020And2021) {
    ExpectYear(2020, {
                         {1, 1, "元日"},
                         {1, 13, "成人の日"},
                         {2, 11, "建国記念の日"},
                         {2, 23, "天皇誕生日"},
                         {2, 24, "振替休日"},
                         {3, 20, "春分の日"},
                         {4, 29, "昭和の日"},
                         {5, 3, "憲法記念日"},
                         {5, 4, "みどりの日"},
                         {5, 5, "こどもの日"},
                         {5, 6, "振替休日"},
                         {7, 23, "海の日"},
                         {7, 24, "スポーツの日"},
                         {8, 10, "山の日"},
                         {9, 21, "敬老の日"},
                         {9, 22, "秋分の日"},
                         {11, 3, "文化の日"},
                         {11, 23, "勤労感謝の日"},
                     });
    ExpectYear(2021, {
                         {1, 1, "元日"},
                         {1, 11, "成人の日"},
                         {2, 11, "建国記念の日"},
                         {2, 23, "天皇誕生日"},
                         {3, 20, "春分の日"},
                         {4, 29, "昭和の日"},
                         {5, 3, "憲法記念日"},
                         {5, 4, "みどりの日"},
                         {5, 5, "こどもの日"},
                         {7, 22, "海の日"},
                         {7, 23, "スポーツの日"},
                         {8, 8, "山の日"},
                         {8, 9, "振替休日"},
                         {9, 20, "敬老の日"},
                         {9, 23, "秋分の日"},
                         {11, 3, "文化の日"},
                         {11, 23, "勤労感謝の日"},
                     });
}

TEST(JpnHolidayCurrentLawTest, SingleDays) {
    const struct {
        int Year, Month, Day;
        const char* Name; // "": no holiday
    } Cases[] = {
        // Before the law's first day, 20 July 1948, nothing; after it the autumn holidays.
        {1948, 1, 1, ""},
        {1948, 5, 3, ""},
        {1948, 9, 23, "秋分の日"},
        {1948, 11, 3, "文化の日"},
        {1949, 1, 15, "成人の日"},
        // One-off days by laws of their own.
        {1959, 4, 10, "皇太子明仁親王の結婚の儀"},
        {1959, 4, 29, "天皇誕生日"},
        {1989, 2, 24, "昭和天皇の大喪の礼"},
        {1989, 4, 29, "みどりの日"},
        {1989, 12, 23, "天皇誕生日"},
        {1990, 11, 12, "即位礼正殿の儀"},
        {1993, 6, 9, "皇太子徳仁親王の結婚の儀"},
        {1990, 2, 24, ""},
        // Substitutes from 12 April 1973: the next day up to 2006.
        {1973, 2, 12, ""},
        {1973, 4, 30, "振替休日"},
        {1999, 10, 11, "振替休日"},
        {2018, 12, 24, "振替休日"},
        {2022, 1, 3, ""}, // 1 January on a Saturday
        // From 2007 the first day after that is no holiday.
        {2008, 5, 4, "みどりの日"},
        {2008, 5, 5, "こどもの日"},
        {2008, 5, 6, "振替休日"},
        // Days between two holidays from 27 December 1985; up to 2006 neither a Sunday nor
        // a substitute.
        {1986, 5, 4, ""},
        {1987, 5, 4, "振替休日"},
        {1988, 5, 4, "国民の休日"},
        {1992, 5, 4, "振替休日"},
        {2006, 5, 4, "国民の休日"},
        {2009, 9, 22, "国民の休日"},
        // Holidays that moved or ended.
        {1966, 2, 11, ""},
        {1967, 2, 11, "建国記念の日"},
        {2003, 7, 20, ""},
        {2003, 7, 21, "海の日"},
        {2004, 9, 15, ""},
        {2004, 9, 20, "敬老の日"},
        {2000, 10, 10, ""},
        {2000, 10, 9, "体育の日"},
        {2019, 12, 23, ""},
        {2020, 7, 20, ""},
        {2020, 8, 11, ""},
        {2020, 10, 12, ""},
        {2021, 7, 19, ""},
        {2021, 8, 11, ""},
        {2021, 10, 11, ""},
        {2026, 12, 23, ""},
        {2015, 8, 11, ""},
    };
    TJpnHoliday Table(hrCurrentLaw);
    for (const auto& C : Cases) {
        Table.SetMonth(C.Year, C.Month);
        EXPECT_EQ(Table.HolidayName(C.Day), C.Name) << C.Year << "-" << C.Month << "-" << C.Day;
        EXPECT_EQ(Table.IsHoliday(C.Day), *C.Name != '\0')
            << C.Year << "-" << C.Month << "-" << C.Day;
    }
}

// The formula's day in double arithmetic, as the law's tables give it.
int EquinoxByFormula(int Y, int Month) {
    const bool Early = Y < 1980, Late = Y >= 2100;
    const double C = Month == 3 ? (Early  ? 20.8357
                                   : Late ? 21.8510
                                          : 20.8431)
                                : (Early  ? 23.2588
                                   : Late ? 24.2488
                                          : 23.2488);
    const int B = Early ? 1983 : 1980;
    return static_cast<int>(std::trunc(C + 0.242194 * (Y - 1980) - std::trunc((Y - B) / 4.0)));
}

TEST(JpnHolidayCurrentLawTest, EquinoxDays) {
    // Years before the formula's base round toward zero: 1960 gives 20 March, not 21.
    const std::tuple<int, int, int> Known[] = {
        {1900, 3, 21}, {1948, 9, 23}, {1960, 3, 20}, {1979, 9, 24}, {2012, 9, 22},
        {2019, 3, 21}, {2020, 9, 22}, {2026, 3, 20}, {2026, 9, 23}, {2150, 3, 21},
    };
    for (auto [Y, M, Day] : Known)
        EXPECT_EQ(TProbe::CurrentLawEquinoxDay(Y, M), Day) << Y << "-" << M;
    for (int Y = 1900; Y <= 2150; ++Y)
        for (int M : {3, 9})
            ASSERT_EQ(TProbe::CurrentLawEquinoxDay(Y, M), EquinoxByFormula(Y, M)) << Y << "-" << M;
    // No formula outside 1900..2150: the months keep only their other holidays.
    TJpnHoliday Table(hrCurrentLaw);
    for (auto [Y, M] : {std::pair{1899, 3}, {1899, 9}, {2151, 3}, {2151, 9}}) {
        EXPECT_EQ(TProbe::CurrentLawEquinoxDay(Y, M), 0) << Y;
        Table.SetMonth(Y, M);
        for (int D = 1; D <= DaysInMonth(Y, M); ++D)
            EXPECT_NE(Table.HolidayName(D), M == 3 ? "春分の日" : "秋分の日") << Y << "-" << D;
    }
}

// The rules read a second time, date by date with no months: the law's own holidays, the
// substitute found by walking back over the run of holidays before a day, the day between.
struct TReference {
    static std::string Named(int Y, int M, int D) {
        if (MakeDate(Y, M, D) < MakeDate(1948, 7, 20)) return "";
        const int Wd = WeekdayOf(MakeDate(Y, M, D)); // 2: Monday
        const int Nth = (D - 1) / 7 + 1;             // 2: the second of its weekday
        const auto Is = [&](int Month, int Day) { return M == Month && D == Day; };
        const auto Monday = [&](int Month, int N) { return M == Month && Wd == 2 && Nth == N; };
        const bool Equinox =
            Y >= 1900 && Y <= 2150 && (M == 3 || M == 9) && D == EquinoxByFormula(Y, M);
        const std::tuple<bool, const char*> Rows[] = {
            {Is(1, 1), "元日"},
            {Y <= 1999 ? Is(1, 15) : Monday(1, 2), "成人の日"},
            {Y >= 1967 && Is(2, 11), "建国記念の日"},
            {(Y <= 1988 && Is(4, 29)) || (Y >= 1989 && Y <= 2018 && Is(12, 23)) ||
                 (Y >= 2020 && Is(2, 23)),
             "天皇誕生日"},
            {(Y >= 1989 && Y <= 2006 && Is(4, 29)) || (Y >= 2007 && Is(5, 4)), "みどりの日"},
            {Y >= 2007 && Is(4, 29), "昭和の日"},
            {Is(5, 3), "憲法記念日"},
            {Is(5, 5), "こどもの日"},
            {Y == 2020   ? Is(7, 23)
             : Y == 2021 ? Is(7, 22)
                         : (Y >= 1996 && Y <= 2002 && Is(7, 20)) || (Y >= 2003 && Monday(7, 3)),
             "海の日"},
            {Y == 2020   ? Is(8, 10)
             : Y == 2021 ? Is(8, 8)
                         : Y >= 2016 && Is(8, 11),
             "山の日"},
            {(Y >= 1966 && Y <= 2002 && Is(9, 15)) || (Y >= 2003 && Monday(9, 3)), "敬老の日"},
            {(Y >= 1966 && Y <= 1999 && Is(10, 10)) || (Y >= 2000 && Y <= 2019 && Monday(10, 2)),
             "体育の日"},
            {Y == 2020   ? Is(7, 24)
             : Y == 2021 ? Is(7, 23)
                         : Y >= 2022 && Monday(10, 2),
             "スポーツの日"},
            {Is(11, 3), "文化の日"},
            {Is(11, 23), "勤労感謝の日"},
            {Equinox && M == 3, "春分の日"},
            {Equinox && M == 9, "秋分の日"},
            {Y == 1959 && Is(4, 10), "皇太子明仁親王の結婚の儀"},
            {Y == 1989 && Is(2, 24), "昭和天皇の大喪の礼"},
            {(Y == 1990 && Is(11, 12)) || (Y == 2019 && Is(10, 22)), "即位礼正殿の儀"},
            {Y == 1993 && Is(6, 9), "皇太子徳仁親王の結婚の儀"},
            {Y == 2019 && Is(5, 1), "天皇の即位の日"},
        };
        for (auto [Holds, Name] : Rows)
            if (Holds) return Name;
        return "";
    }
    static std::string Named(TDateSerial Date) {
        uint16_t Y, M, D;
        SplitDate(Date, Y, M, D);
        return Named(Y, M, D);
    }
    static std::string Name(TDateSerial Date) {
        if (const std::string Own = Named(Date); !Own.empty()) return Own;
        // Walk back over the holidays right before the day to a Sunday among them.
        bool Substitute = false;
        for (TDateSerial Back = Date - 1; !Named(Back).empty(); --Back) {
            if (WeekdayOf(Back) == 1 && Back >= MakeDate(1973, 4, 12)) {
                uint16_t Y, M, D;
                SplitDate(Back, Y, M, D);
                Substitute = Y >= 2007 || Back == Date - 1;
                break;
            }
        }
        if (Substitute) return "振替休日";
        uint16_t Y, M, D;
        SplitDate(Date, Y, M, D);
        if (Date >= MakeDate(1985, 12, 27) && !Named(Date - 1).empty() &&
            !Named(Date + 1).empty() && (Y >= 2007 || WeekdayOf(Date) != 1))
            return "国民の休日";
        return "";
    }
};

TEST(JpnHolidayCurrentLawTest, EveryDayFrom1945To2155MatchesTheRules) {
    TJpnHoliday Table(hrCurrentLaw);
    for (int Y = 1945; Y <= 2155; ++Y)
        for (int M = 1; M <= 12; ++M) {
            Table.SetMonth(Y, M);
            for (int D = 1; D <= DaysInMonth(Y, M); ++D)
                ASSERT_EQ(Table.HolidayName(D), TReference::Name(MakeDate(Y, M, D)))
                    << Y << "-" << M << "-" << D;
        }
}

// The rules can be switched on a table that holds a month; the month is rebuilt at once.
TEST(JpnHolidayCurrentLawTest, SwitchingTheRules) {
    FixedToday Day(2026, 12, 15);
    TJpnHoliday Original;
    EXPECT_EQ(Original.Rules(), hrOriginal);
    EXPECT_EQ(Original.HolidayName(23), "天皇誕生日");
    TJpnHoliday Current(hrCurrentLaw);
    EXPECT_EQ(Current.Rules(), hrCurrentLaw);
    EXPECT_FALSE(Current.IsHoliday(23));

    Current.SetMonth(2019, 5);
    Current.SetRules(hrOriginal);
    EXPECT_EQ(Current.Rules(), hrOriginal);
    EXPECT_EQ(Current.HolidayName(1), "");
    EXPECT_EQ(Current.HolidayName(4), "国民の休日");
    Current.SetRules(hrCurrentLaw);
    EXPECT_EQ(Current.HolidayName(1), "天皇の即位の日");
    EXPECT_EQ(Current.HolidayName(4), "みどりの日");

    // Back on the original rules every code is the original's again.
    TProbe A, B;
    B.SetRules(hrCurrentLaw);
    for (int Y : {1973, 1988, 2019, 2026})
        for (int M = 1; M <= 12; ++M) {
            A.SetMonth(Y, M);
            B.SetMonth(Y, M);
            B.SetRules(hrOriginal);
            EXPECT_EQ(A.DayCodes, B.DayCodes) << Y << "-" << M;
            B.SetRules(hrCurrentLaw);
        }
}

} // namespace
