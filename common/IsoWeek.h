#pragma once
// ISO 8601 week numbers: weeks run Monday to Sunday, and week 1 is the one holding the
// year's first Thursday, so the days around New Year may belong to the other year's week.

#include <string>

struct TIsoWeek {
    int Year; // the week's own year, which may differ from the date's
    int Week; // 1..53
};

// Year, Month and Day must name a real date.
TIsoWeek IsoWeekOf(int Year, int Month, int Day);

// The week a calendar row shows, given the row's first day: the week of the Monday among
// its seven days (a row from Sunday shows the week its Monday to Saturday belong to).
TIsoWeek IsoWeekOfRow(int Year, int Month, int Day);

// "2026-W51".
std::string IsoWeekText(const TIsoWeek& Week);
