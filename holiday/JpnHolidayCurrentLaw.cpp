// The national holidays of the law as amended up to now: each holiday as rows with its
// years, the days off that laws of their own added once, the substitute holiday and the day
// between two holidays. Those last two look past the month's edges: 30 April 2019 lies
// between 29 April and 1 May.

#include "holiday/JpnHoliday.h"

#include "common/Date.h"
#include "holiday/HolidayRules.h"

#include <bit>

namespace {

using namespace JpnHolidayRules;

// The law took effect on 20 July 1948; the days of 1948 before that are checked by date.
constexpr int16_t LawYear = 1948;

// The holidays of each month, a rule per span of years; JpnHoliday.cpp names the codes. The
// one-off days count as holidays for the substitute and between-holidays rules like any
// other.
// clang-format off
constexpr THolidayRule CurrentLawRules[] = {
    // month, day,              code, years
    {1,  drFixed, 1,            23,   LawYear, NoEnd},  // 元日
    {1,  drFixed, 15,           10,   LawYear, 1999},   // 成人の日
    {1,  drSecondMonday, 0,     10,   2000,    NoEnd},
    {2,  drFixed, 11,           24,   1967,    NoEnd},  // 建国記念の日
    {2,  drFixed, 23,           22,   2020,    NoEnd},  // 天皇誕生日
    {2,  drFixed, 24,           29,   1989,    1989},   // 昭和天皇の大喪の礼
    {3,  drVernalEquinox, 0,    12,   LawYear, NoEnd},
    {4,  drFixed, 10,           28,   1959,    1959},   // 皇太子明仁親王の結婚の儀
    {4,  drFixed, 29,           22,   LawYear, 1988},   // 天皇誕生日
    {4,  drFixed, 29,           13,   1989,    2006},   // みどりの日
    {4,  drFixed, 29,           25,   2007,    NoEnd},  // 昭和の日
    {5,  drFixed, 1,            32,   2019,    2019},   // 天皇の即位の日
    {5,  drFixed, 3,            14,   LawYear, NoEnd},  // 憲法記念日
    {5,  drFixed, 4,            13,   2007,    NoEnd},  // みどりの日
    {5,  drFixed, 5,            15,   LawYear, NoEnd},  // こどもの日
    {6,  drFixed, 9,            31,   1993,    1993},   // 皇太子徳仁親王の結婚の儀
    {7,  drFixed, 20,           16,   1996,    2002},   // 海の日
    {7,  drThirdMonday, 0,      16,   2003,    2019},
    {7,  drFixed, 23,           16,   2020,    2020},
    {7,  drFixed, 22,           16,   2021,    2021},
    {7,  drThirdMonday, 0,      16,   2022,    NoEnd},
    {7,  drFixed, 24,           27,   2020,    2020},   // スポーツの日
    {7,  drFixed, 23,           27,   2021,    2021},
    {8,  drFixed, 11,           26,   2016,    2019},   // 山の日
    {8,  drFixed, 10,           26,   2020,    2020},
    {8,  drFixed, 8,            26,   2021,    2021},
    {8,  drFixed, 11,           26,   2022,    NoEnd},
    {9,  drFixed, 15,           17,   1966,    2002},   // 敬老の日
    {9,  drThirdMonday, 0,      17,   2003,    NoEnd},
    {9,  drAutumnalEquinox, 0,  18,   LawYear, NoEnd},
    {10, drFixed, 10,           19,   1966,    1999},   // 体育の日
    {10, drSecondMonday, 0,     19,   2000,    2019},
    {10, drSecondMonday, 0,     27,   2022,    NoEnd},  // スポーツの日
    {10, drFixed, 22,           30,   2019,    2019},   // 即位礼正殿の儀
    {11, drFixed, 3,            20,   LawYear, NoEnd},  // 文化の日
    {11, drFixed, 12,           30,   1990,    1990},   // 即位礼正殿の儀
    {11, drFixed, 23,           21,   LawYear, NoEnd},  // 勤労感謝の日
    {12, drFixed, 23,           22,   1989,    2018},   // 天皇誕生日
};
// clang-format on

constexpr auto FirstCurrentLawRule = RowsByMonth(CurrentLawRules);
static_assert(FirstCurrentLawRule[13] == std::size(CurrentLawRules),
              "rules must be sorted by month");

// The equinox formula's constants by span of years, the day's fractions in millionths.
struct TEquinoxSpan {
    int16_t FirstYear, LastYear, Base;
    int32_t Vernal, Autumnal;
};
constexpr TEquinoxSpan EquinoxSpans[] = {
    {1900, 1979, 1983, 20835700, 23258800},
    {1980, 2099, 1980, 20843100, 23248800},
    {2100, 2150, 1980, 21851000, 24248800},
};

// The equinox day of March (Month 3) or September (Month 9) in exact decimal arithmetic,
// truncated toward zero as the formula asks; 0 outside the years it covers.
int EquinoxDay(int Year, int Month) {
    for (const TEquinoxSpan& S : EquinoxSpans)
        if (Year >= S.FirstYear && Year <= S.LastYear) {
            const int64_t Sum = (Month == 3 ? S.Vernal : S.Autumnal) +
                                int64_t{242194} * (Year - 1980) - (Year - S.Base) / 4 * 1000000;
            return static_cast<int>(Sum / 1000000);
        }
    return 0;
}

// A date as one number that orders like the date.
constexpr int DateKey(int Year, int Month, int Day) {
    return (Year * 16 + Month) * 32 + Day;
}
constexpr int LawStart = DateKey(1948, 7, 20);
constexpr int SubstituteStart = DateKey(1973, 4, 12);
constexpr int BetweenHolidaysStart = DateKey(1985, 12, 27);
// From 2007 a substitute goes to the first day after that is no holiday, and a Sunday may
// lie between two holidays.
constexpr int AmendedYear = 2007;

// A week before the month is enough to see every run of holidays that began on a Sunday and
// reaches into it: no run is longer than three days.
constexpr int Before = 7;

// The days of a month and the week before it as bits, day d of the month at bit Before + d
// and the next month's first day after it: a month's holidays are a handful of bits, and
// the two rules look only at those.
using TDayBits = uint64_t;
static_assert(Before + 31 + 2 <= 64, "the days must fit the bits");

// The Sundays by the weekday of the month's first day, 0 for Sunday.
constexpr std::array<TDayBits, 7> SundayBits = [] {
    std::array<TDayBits, 7> Bits{};
    for (int First = 0; First < 7; ++First)
        for (int D = 1 - Before; D + Before < 64; ++D)
            if ((First + D - 1 + 7 * Before) % 7 == 0) Bits[First] |= TDayBits{1} << (D + Before);
    return Bits;
}();

// The holidays of Year-Month on the days From..To, written to Named[Day + Shift] and given
// back as bits. FirstWeekday is the weekday of the month's first day, 0 for Sunday.
TDayBits MarkHolidays(int Year, int Month, int FirstWeekday, int From, int To, int Shift,
                      uint8_t* Named) {
    TDayBits Marked = 0;
    if (Year < LawYear) return Marked;
    const int FirstMonday = 1 + (8 - FirstWeekday) % 7;
    for (int I = FirstCurrentLawRule[Month]; I < FirstCurrentLawRule[Month + 1]; ++I) {
        const THolidayRule& R = CurrentLawRules[I];
        if (Year < R.FirstYear || Year > R.LastYear) continue;
        int Day = R.Day;
        switch (R.Rule) {
        case drFixed:
            break;
        case drSecondMonday:
            Day = FirstMonday + 7;
            break;
        case drThirdMonday:
            Day = FirstMonday + 14;
            break;
        case drVernalEquinox:
        case drAutumnalEquinox:
            Day = EquinoxDay(Year, Month);
            break;
        }
        if (Day >= From && Day <= To && DateKey(Year, Month, Day) >= LawStart) {
            Named[Day + Shift] = R.Code;
            Marked |= TDayBits{1} << (Day + Shift);
        }
    }
    return Marked;
}

} // namespace

int TJpnHoliday::CurrentLawEquinoxDay(int AYear, int AMonth) {
    return EquinoxDay(AYear, AMonth);
}

// DayCodes holds the month's weekdays when this runs.
void TJpnHoliday::ApplyCurrentLawRules(int AYear, int AMonth) {
    const int First = DayCodes[1];
    const int PrevYear = AMonth == 1 ? AYear - 1 : AYear, PrevMonth = AMonth == 1 ? 12 : AMonth - 1;
    const int NextYear = AMonth == 12 ? AYear + 1 : AYear,
              NextMonth = AMonth == 12 ? 1 : AMonth + 1;
    const int PrevDays = ::DaysInMonth(PrevYear, PrevMonth);

    // Named[i] is the holiday on the day of bit i, read only where Holidays has that bit.
    // No holiday of the law's years falls on a month's last day, so today the week before
    // never changes the month; it keeps the two rules whole for any day a law may yet add.
    std::array<uint8_t, 64> Named;
    const TDayBits Holidays =
        MarkHolidays(PrevYear, PrevMonth, (First + 7 - PrevDays % 7) % 7, PrevDays - Before + 1,
                     PrevDays, Before - PrevDays, Named.data()) |
        MarkHolidays(AYear, AMonth, First, 1, DayCount, Before, Named.data()) |
        MarkHolidays(NextYear, NextMonth, (First + DayCount) % 7, 1, 1, Before + DayCount,
                     Named.data());
    const TDayBits MonthDays = ((TDayBits{1} << DayCount) - 1) << (Before + 1);
    const TDayBits UpToMonthEnd = (TDayBits{1} << (Before + DayCount + 1)) - 1;

    // A holiday on a Sunday: the next day, or from 2007 the first day after that is no
    // holiday, is a substitute.
    for (TDayBits Sundays = Holidays & SundayBits[First] & UpToMonthEnd; Sundays;
         Sundays &= Sundays - 1) {
        const int I = std::countr_zero(Sundays);
        const bool InMonth = I > Before;
        const int Year = InMonth ? AYear : PrevYear;
        if ((InMonth ? DateKey(AYear, AMonth, I - Before)
                     : DateKey(PrevYear, PrevMonth, I - Before + PrevDays)) < SubstituteStart)
            continue;
        const int Run = std::countr_one(Holidays >> (I + 1)); // holidays right after it
        if (Run > 0 && Year < AmendedYear) continue;
        const int Next = I + 1 + Run;
        if (MonthDays >> Next & 1) DayCodes[Next - Before] = Substitute;
    }

    // A day between two holidays is a day off, unless it is a substitute already; up to
    // 2006 a Sunday is not either.
    for (TDayBits Between = (Holidays << 1) & (Holidays >> 1) & ~Holidays & MonthDays; Between;
         Between &= Between - 1) {
        const int D = std::countr_zero(Between) - Before;
        if (DateKey(AYear, AMonth, D) < BetweenHolidaysStart) continue;
        if (DayCodes[D] == Substitute || (AYear < AmendedYear && DayCodes[D] == 0)) continue;
        DayCodes[D] = BetweenHolidays;
    }

    for (TDayBits Days = Holidays & MonthDays; Days; Days &= Days - 1) {
        const int I = std::countr_zero(Days);
        DayCodes[I - Before] = Named[I];
    }
}
