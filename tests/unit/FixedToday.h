#pragma once
// Fixes Today() for the life of a test, then gives the clock back.

#include "common/Date.h"

class FixedToday {
public:
    FixedToday(int Year, int Month, int Day) : Outer(Value) {
        Value = MakeDate(Year, Month, Day);
        Previous = SetTodayFunction([] { return Value; });
    }
    ~FixedToday() {
        Value = Outer; // an enclosing fixed day holds again
        SetTodayFunction(Previous);
    }
    FixedToday(const FixedToday&) = delete;
    FixedToday& operator=(const FixedToday&) = delete;

private:
    static inline TDateSerial Value = 0;
    TDateSerial Outer;
    TTodayFunction Previous = nullptr;
};
