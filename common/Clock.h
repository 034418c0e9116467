#pragma once
// The platform's local date; Today() is the only caller.

#include "common/Date.h"

TDateSerial ClockToday();
