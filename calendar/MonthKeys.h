#pragma once
// The keys of Windows' own month calendar as a rule of dates, apart from any window: Page
// Up/Down go a month back or on (to the month's last day where it is shorter), with Ctrl a
// year (29 February becomes the 28th), Home and End to the month's first and last day, and
// the arrows a day or a week, on into the next or previous month at its edge. A move that
// would leave the year bounds stays where it is. Other keys, and the arrows with Ctrl, are
// the grid's own.

#include "common/Date.h"
#include "ui/Types.h"

#include <optional>

// The day that Key with Shift moves From to, within MinYear..MaxYear (0: no bound): From
// itself where the move would leave them; nothing where the key is not the month calendar's.
std::optional<TDateSerial> MonthKeyTarget(TKey Key, TShiftState Shift, TDateSerial From,
                                          int MinYear, int MaxYear);
