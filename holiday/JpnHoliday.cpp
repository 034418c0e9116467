#include "holiday/JpnHoliday.h"

#include "common/Date.h"
#include "holiday/HolidayRules.h"

#include <cstring>

namespace {

// The holiday on each code, from 7 on. The original rules use 7 to 22; today's law uses
// those that it has kept and adds the days from 23 on.
constexpr const char* HolidayNames[] = {
    "国民の休日",               // 7  day between two holidays
    "振替休日",                 // 8  substitute holiday
    "元旦",                     // 9
    "成人の日",                 // 10
    "建国記念日",               // 11
    "春分の日",                 // 12
    "みどりの日",               // 13
    "憲法記念日",               // 14
    "こどもの日",               // 15
    "海の日",                   // 16
    "敬老の日",                 // 17
    "秋分の日",                 // 18
    "体育の日",                 // 19
    "文化の日",                 // 20
    "勤労感謝の日",             // 21
    "天皇誕生日",               // 22
    "元日",                     // 23
    "建国記念の日",             // 24
    "昭和の日",                 // 25
    "山の日",                   // 26
    "スポーツの日",             // 27
    "皇太子明仁親王の結婚の儀", // 28
    "昭和天皇の大喪の礼",       // 29
    "即位礼正殿の儀",           // 30
    "皇太子徳仁親王の結婚の儀", // 31
    "天皇の即位の日",           // 32
};
constexpr int LastCode = 7 + std::size(HolidayNames) - 1;

using namespace JpnHolidayRules;

// The rules of each month in the order they are applied; a rule applies to the years
// FirstYear..LastYear.
// clang-format off
constexpr THolidayRule HolidayRules[] = {
    // month, day,              code, years
    {1,  drFixed, 1,            9,    NoStart, NoEnd},
    {1,  drFixed, 15,           10,   NoStart, 1999},
    {1,  drSecondMonday, 0,     10,   2000,   NoEnd},
    {2,  drFixed, 11,           11,   1967,   NoEnd},
    {3,  drVernalEquinox, 0,    12,   NoStart, NoEnd},
    {4,  drFixed, 29,           13,   1989,   NoEnd},
    {4,  drFixed, 29,           22,   NoStart, 1988},
    {5,  drFixed, 3,            14,   NoStart, NoEnd},
    {5,  drFixed, 5,            15,   NoStart, NoEnd},
    {7,  drFixed, 20,           16,   1996,   NoEnd},
    {9,  drFixed, 15,           17,   1966,   NoEnd},
    {9,  drAutumnalEquinox, 0,  18,   NoStart, NoEnd},
    {10, drSecondMonday, 0,     19,   2000,   NoEnd},
    {10, drFixed, 10,           19,   1966,   1999},
    {11, drFixed, 3,            20,   NoStart, NoEnd},
    {11, drFixed, 23,           21,   NoStart, NoEnd},
    {12, drFixed, 23,           22,   1989,   NoEnd},
};
// clang-format on

constexpr auto FirstRule = RowsByMonth(HolidayRules);
static_assert(FirstRule[13] == std::size(HolidayRules), "rules must be sorted by month");

// Weekday codes of 31 days starting on any weekday: a month's codes are one slice of it.
constexpr std::array<uint8_t, 37> WeekdayRun = [] {
    std::array<uint8_t, 37> Run{};
    for (int I = 0; I < 37; ++I)
        Run[I] = static_cast<uint8_t>(I % 7);
    return Run;
}();

// The equinox formulas in exact decimal arithmetic (hundred-thousandths), truncated toward
// zero as the formulas ask; this gives the same day as double arithmetic for years 1..9999.
int EquinoxDay(int Year, int64_t Rate, int64_t Offset) {
    return static_cast<int>((Year * Rate - (Year / 4) * 100000 + Offset) / 100000);
}

} // namespace

TJpnHoliday::TJpnHoliday() : TJpnHoliday(hrOriginal) {}

TJpnHoliday::TJpnHoliday(THolidayRules Rules) : FRules(Rules) {
    uint16_t Y, M, D;
    SplitDate(Today(), Y, M, D);
    SetMonth(Y, M);
}

void TJpnHoliday::SetMonth(int AYear, int AMonth) {
    // Throws before anything is stored, so a refused month leaves the table as it was.
    const uint8_t First = WeekdayCode(AYear, AMonth, 1);
    Year = AYear;
    Month = AMonth;
    DayCount = DaysInMonth(AYear, AMonth);
    // Step by step this is WeekdayCode for every day; one weekday and a slice is the same.
    std::memcpy(&DayCodes[1], &WeekdayRun[First], 31);
    if (FRules == hrCurrentLaw)
        ApplyCurrentLawRules(AYear, AMonth);
    else
        ApplyHolidayRules(AYear, AMonth);
}

void TJpnHoliday::SetRules(THolidayRules Rules) {
    if (Rules == FRules) return;
    FRules = Rules;
    SetMonth(Year, Month);
}

std::string TJpnHoliday::HolidayName(int Day) const {
    if (Day < 1 || Day > DayCount || DayCodes[Day] < HolidayCodeMin || DayCodes[Day] > LastCode)
        return {};
    return HolidayNames[DayCodes[Day] - HolidayCodeMin];
}

int TJpnHoliday::DaysInMonth(int AYear, int AMonth) const {
    return ::DaysInMonth(AYear, AMonth);
}

uint8_t TJpnHoliday::WeekdayCode(int AYear, int AMonth, int Day) const {
    return static_cast<uint8_t>(WeekdayOf(MakeDate(AYear, AMonth, Day)) - 1);
}

void TJpnHoliday::ApplyHolidayRules(int AYear, int AMonth) {
    for (int I = FirstRule[AMonth]; I < FirstRule[AMonth + 1]; ++I) {
        const THolidayRule& R = HolidayRules[I];
        if (AYear < R.FirstYear || AYear > R.LastYear) continue;
        int Day = R.Day;
        switch (R.Rule) {
        case drFixed:
            break;
        case drSecondMonday:
            Day = SecondMonday(AYear, AMonth);
            break;
        case drThirdMonday:
            Day = SecondMonday(AYear, AMonth) + 7;
            break;
        case drVernalEquinox:
            Day = VernalEquinoxDay(AYear);
            break;
        case drAutumnalEquinox:
            Day = AutumnalEquinoxDay(AYear);
            break;
        }
        // Far from today an equinox can fall outside its month; it is left unmarked then.
        if (Day >= 1 && Day <= DayCount) SetHoliday(Day, R.Code);
    }
    if (AYear > 1985) ApplyBetweenHolidaysRule();
}

void TJpnHoliday::SetHoliday(int Day, uint8_t Code) {
    // Substitute days began on 12 April 1973 and never reach into the next month.
    const bool FromSubstituteLaw =
        Year > 1973 || (Year == 1973 && (Month > 4 || (Month == 4 && Day >= 12)));
    if (Day < DayCount && DayCodes[Day] == 0 && FromSubstituteLaw) DayCodes[Day + 1] = Substitute;
    DayCodes[Day] = Code;
}

void TJpnHoliday::ApplyBetweenHolidaysRule() {
    // Code 7 itself does not count as a neighbour, so a day made 7 here never makes the next
    // one 7 too.
    for (int D = 2; D < DayCount; ++D)
        if (DayCodes[D - 1] > BetweenHolidays && DayCodes[D + 1] > BetweenHolidays)
            DayCodes[D] = BetweenHolidays;
}

int TJpnHoliday::SecondMonday(int AYear, int AMonth) const {
    const int W = WeekdayOf(MakeDate(AYear, AMonth, 1));
    return W >= 3 ? 17 - W : 10 - W;
}

int TJpnHoliday::VernalEquinoxDay(int AYear) {
    return EquinoxDay(AYear, 24242, 3584000);
}

int TJpnHoliday::AutumnalEquinoxDay(int AYear) {
    return EquinoxDay(AYear, 24204, 3901000);
}
