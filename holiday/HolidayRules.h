#pragma once
// The shape that both sets of holiday rules share: one row per holiday and span of years,
// sorted by month, so that each set reads line by line against the law it follows.

#include <array>
#include <cstdint>
#include <iterator>

namespace JpnHolidayRules {

// How a rule finds its day.
enum TDayRule : uint8_t {
    drFixed,
    drSecondMonday,
    drThirdMonday,
    drVernalEquinox,
    drAutumnalEquinox
};

struct THolidayRule {
    uint8_t Month;
    TDayRule Rule;
    uint8_t Day; // for drFixed
    uint8_t Code;
    int16_t FirstYear;
    int16_t LastYear;
};

// A rule without a year bound applies to every year the dates can hold.
constexpr int16_t NoStart = 1, NoEnd = 9999;

// First[m] .. First[m + 1] are the rows of month m.
template <size_t N> constexpr std::array<uint8_t, 14> RowsByMonth(const THolidayRule (&Rules)[N]) {
    std::array<uint8_t, 14> First{};
    uint8_t Row = 0;
    for (int M = 1; M <= 13; ++M) {
        First[M] = Row;
        while (Row < N && Rules[Row].Month == M)
            ++Row;
    }
    return First;
}

} // namespace JpnHolidayRules
