#include "holiday/DaysOff.h"

bool IsDayOff(const TJpnHoliday& National, const TUserHolidays& Own, int Day) {
    return National.IsHoliday(Day) || Own.IsHoliday(Day);
}

std::string DayOffName(const TJpnHoliday& National, const TUserHolidays& Own, int Day) {
    std::string Name = National.HolidayName(Day);
    const std::string Nations = Name;
    for (const std::string_view OwnName : Own.HolidayNames(Day)) {
        // A user's day that repeats the national name (天皇誕生日 typed in as well) says
        // nothing new.
        if (OwnName == Nations) continue;
        if (!Name.empty()) Name += "・";
        Name += OwnName;
    }
    return Name;
}
