#pragma once
// A day's date in the old lunisolar calendar and its six-day label, read from a table made
// in advance by holiday/koyomi (no astronomy at run time). The table covers the calendar's
// years, 1970 to 2035.

#include <optional>
#include <string>

struct TKyureki {
    int Month; // 1..12; a leap month carries the number of the month it follows
    bool Leap;
    int Day; // 1..30
};

// Empty outside 1970-01-01..2035-12-31 or for a day that does not exist.
std::optional<TKyureki> KyurekiOf(int Year, int Month, int Day);

// "大安", "赤口", "先勝", "友引", "先負" or "仏滅", by (month + day) mod 6.
const char* RokuyoOf(const TKyureki& Date);

// "赤口（旧11月8日）", "大安（旧閏11月1日）".
std::string RokuyoText(const TKyureki& Date);
