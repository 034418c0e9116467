#include "holiday/Kyureki.h"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <iterator>

namespace {

#include "holiday/KyurekiTable.inc"

constexpr int MonthCount = static_cast<int>(std::size(KyurekiMonthLabels));
constexpr int LeapFlag = 16;

} // namespace

std::optional<TKyureki> KyurekiOf(int Year, int Month, int Day) {
    using namespace std::chrono;
    if (Year < 1970 || Year > 2035 || Month < 1 || Month > 12 || Day < 1) return std::nullopt;
    const year_month_day Date{year{Year}, month{static_cast<unsigned>(Month)},
                              day{static_cast<unsigned>(Day)}};
    if (!Date.ok()) return std::nullopt;
    const int Offset =
        static_cast<int>(sys_days{Date}.time_since_epoch().count()) - KyurekiFirstDay;
    // Months are 29 or 30 days long, so the guess is at most one month off.
    int I = Offset * 1000 / 29531;
    if (I >= MonthCount) I = MonthCount - 1;
    while (I + 1 < MonthCount && KyurekiMonthStarts[I + 1] <= Offset)
        ++I;
    while (I > 0 && KyurekiMonthStarts[I] > Offset)
        --I;
    const int Label = KyurekiMonthLabels[I];
    return TKyureki{Label % LeapFlag, Label >= LeapFlag, Offset - KyurekiMonthStarts[I] + 1};
}

const char* RokuyoOf(const TKyureki& Date) {
    static constexpr const char* Names[6] = {"大安", "赤口", "先勝", "友引", "先負", "仏滅"};
    return Names[(Date.Month + Date.Day) % 6];
}

std::string RokuyoText(const TKyureki& Date) {
    // Put together by hand: the library's printf family would add about 30 KB to the exe.
    return std::string(RokuyoOf(Date)) + "（旧" + (Date.Leap ? "閏" : "") +
           std::to_string(Date.Month) + "月" + std::to_string(Date.Day) + "日）";
}
