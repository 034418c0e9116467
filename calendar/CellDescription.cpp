/*
 * Puts a cell or a week row of the calendar into Japanese words. The day is read back from the
 * grid's own cell text and the week from GetRowWeek, so the words follow the layout the grid
 * paints. Nothing is kept between calls, and an empty string means there is nothing to describe.
 */
#include "calendar/CellDescription.h"

#include <charconv>

namespace {

constexpr const char* WeekdayNames[] = {"日曜日", "月曜日", "火曜日", "水曜日",
                                        "木曜日", "金曜日", "土曜日"};

} // namespace

std::string DescribeCell(const TGridCalendar& Calendar, int ACol, int ARow,
                         const THolidayNameFunction& HolidayName) {
    // The second modulo keeps the index in 0..6 for a negative column too: column -1 with a Sunday
    // start gives 6, Saturday.
    if (ARow == 0) return WeekdayNames[((ACol + Calendar.StartOfWeek()) % 7 + 7) % 7];
    const std::string Text = Calendar.GetCellText(ACol, ARow);
    int Day = 0;
    // An empty cell text leaves Day at 0, which the next line answers with no description.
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

std::string DescribeWeek(const TGridCalendar& Calendar, int ARow) {
    TIsoWeek Week;
    TDateSerial Monday;
    if (!Calendar.GetRowWeek(ARow, Week, Monday)) return {};
    return "第" + std::to_string(Week.Week) + "週";
}

std::string WeekSpanText(const TGridCalendar& Calendar, int ARow) {
    TIsoWeek Week;
    TDateSerial Monday;
    if (!Calendar.GetRowWeek(ARow, Week, Monday)) return {};
    uint16_t Y1, M1, D1, Y2, M2, D2;
    SplitDate(Monday, Y1, M1, D1);
    // GetRowWeek has already refused a week ending past 9999, so this Sunday still splits into a
    // date.
    SplitDate(Monday + 6, Y2, M2, D2);
    const auto MonthDay = [](int M, int D) {
        return std::to_string(M) + "月" + std::to_string(D) + "日";
    };
    return std::to_string(Y1) + "年" + MonthDay(M1, D1) + "～" +
           (Y2 != Y1 ? std::to_string(Y2) + "年" : "") + MonthDay(M2, D2);
}
