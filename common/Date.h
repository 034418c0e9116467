#pragma once
// Whole-day dates as the calendar and the holiday table hold them: a double counting
// days from 30 December 1899 (day 0) on the proleptic Gregorian calendar.

#include "common/Exception.h"

#include <cstdint>

using TDateSerial = double;

// A value that cannot be turned into a date. The message is UTF-8.
class EConvertError : public Exception {
public:
    using Exception::Exception;
};

// Throws EConvertError with the message for a value that is no date.
[[noreturn]] void RaiseConvertError();

// Today's local date, with no time of day.
TDateSerial Today();

// Tests fix today with this; the program never calls it. Returns the function it
// replaces; nullptr restores the clock.
using TTodayFunction = TDateSerial (*)();
TTodayFunction SetTodayFunction(TTodayFunction Function);

// Year, month and day of a serial. A serial outside the years 1 to 9999 gives 0, 0, 0.
void SplitDate(TDateSerial Date, uint16_t& Year, uint16_t& Month, uint16_t& Day);

// Throws EConvertError unless Year is 1..9999, Month 1..12 and Day within that month.
TDateSerial MakeDate(int Year, int Month, int Day);

// 1 = Sunday, 2 = Monday, ... 7 = Saturday.
int WeekdayOf(TDateSerial Date);

bool IsLeap(int Year);

// 28 to 31; 0 for a month outside 1..12.
int DaysInMonth(int Year, int Month);
