#pragma once
// The lunisolar months from the astronomy: a month runs from the Japan Standard Time day
// of one new moon to the day before the next. The month holding the winter solstice is
// the 11th, the spring equinox the 2nd, the summer solstice the 5th and the autumn
// equinox the 8th; a month without a principal term is the leap month only where one more
// month than three lies between two of those, and then the first such month.

#include <string>
#include <vector>

namespace Koyomi {

// Days count from 1970-01-01.
struct TLunarMonth {
    int FirstDay;
    int Month; // 1..12
    bool Leap;
};

// A principal term (a multiple of 30 degrees of solar longitude) and its day.
struct TPrincipalTerm {
    int Day;
    int Degrees;
};

// Days from 1970-01-01 of a date.
int DayNumber(int Year, int Month, int Day);

// The new moon days from before FromDay to after ToDay.
std::vector<int> NewMoonDays(int FromDay, int ToDay);

// The principal terms of the years around FromDay..ToDay, in order.
std::vector<TPrincipalTerm> PrincipalTerms(int FromDay, int ToDay);

// Numbers the months between the new moons in NewMoons (each month ends the day before
// the next begins, so the last new moon only closes the month before it). Months the rule
// cannot number take their label from the decisions on record; a month that neither can
// number throws std::runtime_error.
std::vector<TLunarMonth> NumberMonths(const std::vector<int>& NewMoons,
                                      const std::vector<TPrincipalTerm>& Terms);

// The months holding FromDay..ToDay, then the first day of the month after ToDay's as a
// month of its own.
std::vector<TLunarMonth> LunarMonths(int FromDay, int ToDay);

// The table the program reads, as C++ source text.
std::string TableSource(const std::vector<TLunarMonth>& Months, int FromDay, int ToDay);

} // namespace Koyomi
