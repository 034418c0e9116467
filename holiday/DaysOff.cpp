#include "holiday/DaysOff.h"

bool IsDayOff(const TJpnHoliday& National, const TUserHolidays& Own, int Day) {
    return National.IsHoliday(Day) || Own.IsHoliday(Day);
}

std::string DayOffName(const TJpnHoliday& National, const TUserHolidays& Own, int Day) {
    std::string Name = National.HolidayName(Day);
    const std::string OwnName = Own.HolidayName(Day);
    if (!Name.empty() && !OwnName.empty()) Name += "・";
    return Name + OwnName;
}
