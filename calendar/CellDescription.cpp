#include "calendar/CellDescription.h"

#include <charconv>

namespace {

constexpr const char* WeekdayNames[7] = {"日曜日", "月曜日", "火曜日", "水曜日",
                                         "木曜日", "金曜日", "土曜日"};

} // namespace

std::string DescribeCell(const TGridCalendar& Calendar, int ACol, int ARow,
                         const THolidayNameFunction& HolidayName) {
    if (ARow == 0) return WeekdayNames[((ACol + Calendar.StartOfWeek()) % 7 + 7) % 7];
    const std::string Text = Calendar.GetCellText(ACol, ARow);
    int Day = 0;
    std::from_chars(Text.data(), Text.data() + Text.size(), Day);
    if (Day < 1) return {};
    const int Year = Calendar.Year(), Month = Calendar.Month();
    std::string Name = std::to_string(Year) + "年" + std::to_string(Month) + "月" +
                       std::to_string(Day) + "日 " +
                       WeekdayNames[WeekdayOf(MakeDate(Year, Month, Day)) - 1];
    if (HolidayName) {
        const std::string Holiday = HolidayName(Day);
        if (!Holiday.empty()) Name += " " + Holiday;
    }
    uint16_t TodayYear, TodayMonth, TodayDay;
    SplitDate(Today(), TodayYear, TodayMonth, TodayDay);
    if (Year == TodayYear && Month == TodayMonth && Day == TodayDay) Name += " 今日";
    return Name;
}
