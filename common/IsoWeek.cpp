#include "common/IsoWeek.h"

#include <chrono>
#include <cstdio>

using namespace std::chrono;

namespace {

sys_days DayOf(int Year, int Month, int Day) {
    return sys_days{year{Year} / month{static_cast<unsigned>(Month)} /
                    day{static_cast<unsigned>(Day)}};
}

// The week's Thursday decides its year; the weeks of that year count from its first
// Thursday.
TIsoWeek WeekOf(sys_days Date) {
    const sys_days WeekThursday = Date + days{4 - static_cast<int>(weekday{Date}.iso_encoding())};
    const year Year = year_month_day{WeekThursday}.year();
    const int Week =
        static_cast<int>((WeekThursday - sys_days{Year / January / 1}).count()) / 7 + 1;
    return {static_cast<int>(Year), Week};
}

} // namespace

TIsoWeek IsoWeekOf(int Year, int Month, int Day) {
    return WeekOf(DayOf(Year, Month, Day));
}

TIsoWeek IsoWeekOfRow(int Year, int Month, int Day) {
    const sys_days First = DayOf(Year, Month, Day);
    return WeekOf(First + (Monday - weekday{First}));
}

std::string IsoWeekText(const TIsoWeek& Week) {
    // Put together by hand: the library's printf family would add about 30 KB to the exe.
    const std::string Year = std::to_string(Week.Year);
    return std::string(Year.size() < 4 ? 4 - Year.size() : 0, '0') + Year + "-W" +
           (Week.Week < 10 ? "0" : "") + std::to_string(Week.Week);
}
