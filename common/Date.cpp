/*
 * Converts between day serials and calendar dates by adding or subtracting one fixed epoch in
 * std::chrono's day count. The two directions treat bad input differently: SplitDate answers with
 * zeros, MakeDate throws. Today asks the replacement function when one is set and the platform's
 * clock otherwise.
 */
#include "common/Date.h"
#include "common/Clock.h"

#include <chrono>
#include <cmath>

using namespace std::chrono;

namespace {

constexpr sys_days Epoch{year{1899} / December / 30};
constexpr const char* BadDate = "日付に変換できない値が渡されました";

TTodayFunction TodayFunction = nullptr;

sys_days ToDays(TDateSerial Date) {
    // Whole days only; a stray fraction is cut toward zero like the day part of a date-time.
    return Epoch + days{static_cast<long>(std::trunc(Date))};
}

} // namespace

TDateSerial Today() {
    return TodayFunction ? TodayFunction() : ClockToday();
}

TTodayFunction SetTodayFunction(TTodayFunction Function) {
    TTodayFunction Previous = TodayFunction;
    TodayFunction = Function;
    return Previous;
}

void SplitDate(TDateSerial Date, uint16_t& Year, uint16_t& Month, uint16_t& Day) {
    Year = Month = Day = 0;
    // Tested before ToDays, because casting NaN or a huge double to long is undefined. The limit
    // leaves room for the last day of year 9999, serial 2958465; the exact year test follows
    // below.
    if (!std::isfinite(Date) || std::fabs(Date) > 3.0e6) return;
    const year_month_day Ymd{ToDays(Date)};
    const int Y = static_cast<int>(Ymd.year());
    if (Y < 1 || Y > 9999) return;
    Year = static_cast<uint16_t>(Y);
    Month = static_cast<uint16_t>(static_cast<unsigned>(Ymd.month()));
    Day = static_cast<uint16_t>(static_cast<unsigned>(Ymd.day()));
}

void RaiseConvertError() {
    throw EConvertError(BadDate);
}

TDateSerial MakeDate(int Year, int Month, int Day) {
    // The month is tested before DaysInMonth is asked, and the fields are valid by the time chrono
    // gets them.
    if (Year < 1 || Year > 9999 || Month < 1 || Month > 12 || Day < 1 ||
        Day > DaysInMonth(Year, Month))
        RaiseConvertError();
    const sys_days Date{year{Year} / month{static_cast<unsigned>(Month)} /
                        day{static_cast<unsigned>(Day)}};
    // 1 January 1900 is two days after the epoch and gives 2; dates before the epoch give negative
    // serials.
    return static_cast<TDateSerial>((Date - Epoch).count());
}

int WeekdayOf(TDateSerial Date) {
    // c_encoding counts from Sunday = 0, hence the 1 added: day 0 was a Saturday, so 6 becomes 7.
    return static_cast<int>(weekday{ToDays(Date)}.c_encoding()) + 1;
}

bool IsLeap(int Year) {
    return year{Year}.is_leap();
}

int DaysInMonth(int Year, int Month) {
    if (Month < 1 || Month > 12) return 0;
    return static_cast<int>(static_cast<unsigned>(year_month_day_last{
        year{Year}, month_day_last{month{static_cast<unsigned>(
                        Month)}}}.day()));
}
