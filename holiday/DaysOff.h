#pragma once
// A day off is a national holiday or one of the user's own days. The user's days are only
// laid over the national table: they never move a substitute holiday nor make a day
// between two holidays, under either set of rules.

#include "holiday/JpnHoliday.h"
#include "holiday/UserHolidays.h"

#include <string>

// Both tables hold the same month.
bool IsDayOff(const TJpnHoliday& National, const TUserHolidays& Own, int Day);

// "元旦・年末年始休暇": the national holiday's name first, then the user's, each name once;
// "" for a day that is neither.
std::string DayOffName(const TJpnHoliday& National, const TUserHolidays& Own, int Day);
