#pragma once
// What a screen reader says for a cell of the calendar: a day's full date, its weekday and
// what the calendar marks on it (a holiday, today), or the full weekday of a day name.

#include "calendar/GridCalendar.h"

#include <functional>
#include <string>

// The name of the holiday on a day of the shown month; "" for an ordinary day.
using THolidayNameFunction = std::function<std::string(int Day)>;

// "2026年12月23日 水曜日 天皇誕生日", "2026年12月15日 火曜日 今日", "日曜日" for a day
// name; "" for a cell without a day.
std::string DescribeCell(const TGridCalendar& Calendar, int ACol, int ARow,
                         const THolidayNameFunction& HolidayName);

// "第51週" for a row of days with a week number (see TGridCalendar::GetRowWeek); "" for
// any other row.
std::string DescribeWeek(const TGridCalendar& Calendar, int ARow);

// The first and last day of the ISO week a row shows: "2026年12月14日～12月20日",
// "2026年12月28日～2027年1月3日" across the year's end; "" where the row has none.
std::string WeekSpanText(const TGridCalendar& Calendar, int ARow);
