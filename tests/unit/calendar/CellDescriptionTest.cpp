// What a screen reader hears for each cell: the full date with its weekday, then the holiday
// from the owner's table and today's mark; the full weekday for a day name; nothing for a
// cell without a day.

#include "calendar/CellDescription.h"
#include "holiday/JpnHoliday.h"
#include "tests/unit/FixedToday.h"
#include "tests/unit/calendar/CalendarProbe.h"

#include <gtest/gtest.h>

namespace {

TEST(CellDescriptionTest, NamesEveryKindOfCell) {
    const struct {
        TYmd Shown;
        TDayOfWeek StartOfWeek;
        int Col, Row;
        const char* Expected;
    } Cases[] = {
        // December 2026 from Sunday: day 1 is a Tuesday at (2, 1); today is the 15th.
        {{2026, 12, 1}, 0, 2, 1, "2026年12月1日 火曜日"},
        {{2026, 12, 1}, 0, 3, 4, "2026年12月23日 水曜日 天皇誕生日"},
        {{2026, 12, 1}, 0, 2, 3, "2026年12月15日 火曜日 今日"},
        {{2026, 12, 1}, 0, 4, 5, "2026年12月31日 木曜日"},
        {{2026, 12, 1}, 0, 1, 1, ""}, // before day 1
        {{2026, 12, 1}, 0, 5, 5, ""}, // after day 31
        {{2026, 12, 1}, 0, 0, 0, "日曜日"},
        {{2026, 12, 1}, 0, 6, 0, "土曜日"},
        // From Monday the columns shift: day 1 at (1, 1), Sunday last.
        {{2026, 12, 1}, 1, 1, 1, "2026年12月1日 火曜日"},
        {{2026, 12, 1}, 1, 0, 0, "月曜日"},
        {{2026, 12, 1}, 1, 6, 0, "日曜日"},
        // No leading zeros; the holiday and today together, in that order.
        {{2027, 1, 1}, 0, 5, 1, "2027年1月1日 金曜日 元旦"},
        {{2026, 11, 1}, 0, 1, 4, "2026年11月23日 月曜日 勤労感謝の日"},
        {{2026, 11, 1}, 0, 2, 4, "2026年11月24日 火曜日"},
        // Today's day number in another month, or today's day and month in another year.
        {{2026, 11, 1}, 0, 0, 3, "2026年11月15日 日曜日"},
        {{2025, 12, 1}, 0, 1, 3, "2025年12月15日 月曜日"},
        {{2027, 12, 1}, 0, 3, 3, "2027年12月15日 水曜日"},
    };
    FixedToday Day(2026, 12, 15);
    for (const auto& C : Cases) {
        TCalendarProbe Cal;
        Cal.SetStartOfWeek(C.StartOfWeek);
        Cal.Show(C.Shown.Year, C.Shown.Month, C.Shown.Day);
        TJpnHoliday Holiday;
        Holiday.SetMonth(C.Shown.Year, C.Shown.Month);
        const auto Name = [&](int D) { return Holiday.HolidayName(D); };
        EXPECT_EQ(DescribeCell(Cal, C.Col, C.Row, Name), C.Expected)
            << C.Shown.Year << "-" << C.Shown.Month << " (" << C.Col << ", " << C.Row
            << ") from weekday " << int(C.StartOfWeek);
    }
}

TEST(CellDescriptionTest, TodayHolidayAndNoOwnerTogether) {
    FixedToday Day(2027, 1, 1);
    TCalendarProbe Cal;
    Cal.Show(2027, 1, 1);
    const auto Holiday = [](int D) { return D == 1 ? std::string("元旦") : std::string(); };
    EXPECT_EQ(DescribeCell(Cal, 5, 1, Holiday), "2027年1月1日 金曜日 元旦 今日");
    // A calendar whose owner names no holidays still reads every day.
    EXPECT_EQ(DescribeCell(Cal, 5, 1, nullptr), "2027年1月1日 金曜日 今日");
    EXPECT_EQ(DescribeCell(Cal, 6, 1, nullptr), "2027年1月2日 土曜日");
}

} // namespace
