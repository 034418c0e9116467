// The month calendar's keys as dates: each key from a day at an edge of its month or of the
// year bounds, and the keys that stay the grid's.

#include "calendar/MonthKeys.h"

#include <gtest/gtest.h>

#include <span>
#include <string>

namespace {

std::string Text(TDateSerial Date) {
    uint16_t Year, Month, Day;
    SplitDate(Date, Year, Month, Day);
    return std::to_string(Year) + "-" + std::to_string(Month) + "-" + std::to_string(Day);
}

// A key pressed on a day, and the day it lands on.
struct TKeyCase {
    int Y, M, D;
    TKey Key;
    TShiftState Shift;
    const char* Lands;
};

void ExpectLandings(std::span<const TKeyCase> Cases, int MinYear, int MaxYear) {
    for (const TKeyCase& C : Cases) {
        const std::string Why = std::to_string(C.Y) + "-" + std::to_string(C.M) + "-" +
                                std::to_string(C.D) + " key " + std::to_string(C.Key) + " shift " +
                                std::to_string(C.Shift);
        const auto Target =
            MonthKeyTarget(C.Key, C.Shift, MakeDate(C.Y, C.M, C.D), MinYear, MaxYear);
        ASSERT_TRUE(Target) << Why;
        EXPECT_EQ(Text(*Target), C.Lands) << Why;
    }
}

TEST(MonthKeysTest, EachKeyFromTheEdgesOfTheMonthAndTheYears) {
    const TKeyCase Cases[] = {
        {2026, 12, 15, vkNext, 0, "2027-1-15"},
        {2026, 1, 31, vkNext, 0, "2026-2-28"}, // the month's last day where it is shorter
        {2024, 3, 31, vkPrior, 0, "2024-2-29"},
        {2026, 1, 15, vkPrior, 0, "2025-12-15"},
        {2026, 5, 31, vkNext, ssShift, "2026-6-30"}, // Shift changes nothing
        {2035, 12, 10, vkNext, 0, "2035-12-10"},     // the upper limit
        {2035, 11, 30, vkNext, 0, "2035-12-30"},
        {1970, 1, 10, vkPrior, 0, "1970-1-10"}, // the lower limit
        {1970, 2, 10, vkPrior, 0, "1970-1-10"},
        {2024, 2, 29, vkNext, ssCtrl, "2025-2-28"},
        {2024, 2, 29, vkPrior, ssCtrl, "2023-2-28"},
        {2023, 2, 28, vkNext, ssCtrl, "2024-2-28"},
        {2026, 12, 15, vkPrior, ssCtrl, "2025-12-15"},
        {2026, 1, 15, vkNext, ssCtrl, "2027-1-15"},
        {2034, 12, 31, vkNext, ssCtrl, "2035-12-31"},
        {2035, 6, 10, vkNext, ssCtrl, "2035-6-10"},
        {1970, 6, 10, vkPrior, ssCtrl, "1970-6-10"},
        {2026, 12, 15, vkHome, 0, "2026-12-1"},
        {2026, 12, 15, vkEnd, 0, "2026-12-31"},
        {2024, 2, 10, vkEnd, 0, "2024-2-29"},
        {2023, 2, 10, vkEnd, ssCtrl, "2023-2-28"},
        {2026, 12, 15, vkRight, 0, "2026-12-16"},
        {2026, 12, 19, vkRight, 0, "2026-12-20"}, // a Saturday: on into the next row
        {2026, 12, 13, vkLeft, 0, "2026-12-12"},  // a Sunday: back into the row above
        {2026, 12, 1, vkLeft, 0, "2026-11-30"},
        {2026, 12, 31, vkRight, 0, "2027-1-1"},
        {2026, 12, 29, vkDown, 0, "2027-1-5"},
        {2026, 12, 3, vkUp, 0, "2026-11-26"},
        {2024, 2, 29, vkDown, 0, "2024-3-7"},
        {2024, 3, 7, vkUp, 0, "2024-2-29"},
        {2035, 12, 31, vkRight, 0, "2035-12-31"},
        {2035, 12, 24, vkDown, 0, "2035-12-31"},
        {2035, 12, 28, vkDown, 0, "2035-12-28"},
        {1970, 1, 1, vkLeft, 0, "1970-1-1"},
        {1970, 1, 8, vkUp, 0, "1970-1-1"},
        {1970, 1, 5, vkUp, 0, "1970-1-5"},
        {1971, 1, 1, vkLeft, 0, "1970-12-31"}, // into the first year's last month
        {2034, 12, 31, vkRight, 0, "2035-1-1"},
    };
    ExpectLandings(Cases, 1970, 2035);
}

// Without bounds the keys go as far as dates go, and stop at the years 1 and 9999.
TEST(MonthKeysTest, WithoutBoundsTheDatesOwnYearsHold) {
    const TKeyCase Cases[] = {
        {2035, 12, 31, vkRight, 0, "2036-1-1"},
        {1970, 1, 1, vkLeft, 0, "1969-12-31"},
        {2035, 6, 10, vkNext, ssCtrl, "2036-6-10"},
        {9999, 12, 31, vkRight, 0, "9999-12-31"},
        {9999, 12, 1, vkNext, 0, "9999-12-1"},
        {1, 1, 1, vkLeft, 0, "1-1-1"},
        {1, 6, 1, vkPrior, ssCtrl, "1-6-1"},
        {1, 1, 31, vkPrior, 0, "1-1-31"},
        // Into the first and the last year the dates have.
        {9998, 12, 31, vkRight, 0, "9999-1-1"},
        {9999, 11, 30, vkNext, 0, "9999-12-30"},
        {1, 1, 2, vkLeft, 0, "1-1-1"},
        {2, 3, 1, vkPrior, ssCtrl, "1-3-1"},
    };
    ExpectLandings(Cases, 0, 0);
}

// The arrows with Ctrl and every other key are left to the grid.
TEST(MonthKeysTest, OtherKeysAreTheGrids) {
    const TDateSerial From = MakeDate(2026, 12, 15);
    for (const TKey Key : {vkLeft, vkRight, vkUp, vkDown})
        EXPECT_FALSE(MonthKeyTarget(Key, ssCtrl, From, 1970, 2035)) << Key;
    for (const TKey Key : {TKey(0x0D), TKey(0x20), TKey(0x41), TKey(0x79), TKey(0x2E)})
        EXPECT_FALSE(MonthKeyTarget(Key, 0, From, 1970, 2035)) << Key;
}

} // namespace
