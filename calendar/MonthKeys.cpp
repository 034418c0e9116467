/*
 * Turns a key into either a direct date or a step of days or months from the split starting date.
 * Day steps are added to the serial itself, while month steps go through a running month index.
 * Steps are checked against the year bounds before they are returned.
 */
#include "calendar/MonthKeys.h"

#include <algorithm>

namespace {

bool WithinYears(int Year, int MinYear, int MaxYear) {
    // A year of 0, which SplitDate gives for a serial out of range, fails here even when both
    // bounds are 0.
    return Year >= 1 && Year <= 9999 && (MinYear == 0 || Year >= MinYear) &&
           (MaxYear == 0 || Year <= MaxYear);
}

} // namespace

std::optional<TDateSerial> MonthKeyTarget(TKey Key, TShiftState Shift, TDateSerial From,
                                          int MinYear, int MaxYear) {
    uint16_t Year, Month, Day;
    SplitDate(From, Year, Month, Day);
    const bool Ctrl = Shift & ssCtrl;
    int Months = 0, Days = 0;
    switch (Key) {
    case vkPrior:
        Months = Ctrl ? -12 : -1;
        break;
    case vkNext:
        Months = Ctrl ? 12 : 1;
        break;
    case vkHome:
        // Home and End stay in From's own month, so the year cannot change and no bound is
        // checked.
        return MakeDate(Year, Month, 1);
    case vkEnd:
        return MakeDate(Year, Month, DaysInMonth(Year, Month));
    case vkLeft:
    case vkRight:
    case vkUp:
    case vkDown:
        if (Ctrl) return std::nullopt; // the grid's own move
        Days = Key == vkLeft ? -1 : Key == vkRight ? 1 : Key == vkUp ? -7 : 7;
        break;
    default:
        return std::nullopt;
    }
    if (Days != 0) {
        const TDateSerial Target = From + Days;
        uint16_t TargetYear, TargetMonth, TargetDay;
        SplitDate(Target, TargetYear, TargetMonth, TargetDay);
        return WithinYears(TargetYear, MinYear, MaxYear) ? Target : From;
    }
    // Months are counted from year 0, so year borders need no special case: January 2024 less one
    // month is 2024 * 12 + 0 - 1 = 24287, which gives year 2023 and month 11 + 1 = 12.
    const int Index = Year * 12 + (Month - 1) + Months;
    const int TargetYear = Index / 12, TargetMonth = Index % 12 + 1;
    if (!WithinYears(TargetYear, MinYear, MaxYear)) return From;
    return MakeDate(TargetYear, TargetMonth,
                    std::min<int>(Day, DaysInMonth(TargetYear, TargetMonth)));
}
