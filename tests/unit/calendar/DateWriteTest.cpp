/*
 * Drives a calendar through its day, month and year writes, its steps and its year bounds, and
 * compares what it shows, announces and repaints with tables of cases. A row holds a start date, a
 * step given as a lambda and what should come of it. Check runs the rows of three tests; the tests
 * that look from inside OnChange or expect an exception have loops of their own. Each row gets a
 * fresh calendar, so rows do not influence one another.
 */
#include "tests/unit/FixedToday.h"
#include "tests/unit/calendar/CalendarProbe.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using TStep = std::function<void(TCalendarProbe&)>;

// One row for Check. The tables fill the members by position, so the two numbers after the start
// date are MaxYear and then MinYear, the upper bound first.
struct TWriteCase {
    const char* What;
    TYmd From;
    // 0 means no bound on that side; 1 is already a real one, as the rows at MinYear 1 and MaxYear
    // 1 show.
    int MaxYear, MinYear;
    TStep Step;
    TYmd To;
    // The number of OnChange calls. It can be 1 with the date unmoved, as when SetYear(2040) is
    // bounded back to the shown 2035, and 0 with the date moved, as for a new day in the same
    // month.
    int Changes;
    bool KeepsUseCurrentDate; // true when the write was ignored or is a month step
};

// Each case starts from a shown date with UseCurrentDate still true and no notification.
void Check(const TWriteCase& C) {
    TFakeHost Host;
    TCalendarProbe Cal(&Host);
    // The bounds go in before Show, since a newly set bound pulls the date inside it: a start in
    // 2040 with MaxYear 2035 would otherwise be lost before the step ran.
    Cal.SetMaxYear(C.MaxYear);
    Cal.SetMinYear(C.MinYear);
    // The bounds may have moved the date the calendar was built with and so cleared the flag.
    // Turning it on again jumps to today, so this has to stand after the bounds and before Show.
    Cal.SetUseCurrentDate(true);
    Cal.Show(C.From.Year, C.From.Month, C.From.Day);
    Cal.Changes = 0;
    Host.Invalidated.clear();
    C.Step(Cal);
    EXPECT_TRUE(Cal.Shows(C.To.Year, C.To.Month, C.To.Day))
        << C.What << ": shows " << Cal.Year() << "-" << Cal.Month() << "-" << Cal.Day();
    EXPECT_EQ(Cal.Changes, C.Changes) << C.What;
    EXPECT_EQ(Cal.UseCurrentDate(), C.KeepsUseCurrentDate) << C.What;
    EXPECT_EQ(Cal.GetCellText(Cal.Col(), Cal.Row()), std::to_string(Cal.Day())) << C.What;
    // An ignored write has no effect at all, a repaint included.
    if (C.Changes == 0 && C.KeepsUseCurrentDate) {
        // Only rows with no change and the flag kept count as ignored. Day 15 written over 28
        // February reports no change either, but it clears the flag and is left out here.
        EXPECT_TRUE(Host.Invalidated.empty()) << C.What;
    }
}

// A value that is already shown or out of range is ignored and keeps UseCurrentDate, while an
// accepted one clears it. A month or year write shortens the day to fit, so 31 January becomes 28
// February, but a day write does not: day 31 in April is refused.
TEST(DateWriteTest, DayMonthAndYearWrites) {
    // The value is compared with the shown one before the bounds apply: from 2035, SetYear(2040)
    // with MaxYear 2035 ends in 2035 and still counts as a change. MaxYear applies first and
    // MinYear last, so 1990 with MaxYear 2000 and MinYear 2010 gives 2010.
    const TWriteCase Cases[] = {
        {"Month 2 cuts 31 January",
         {2005, 1, 31},
         0,
         0,
         [](auto& C) { C.SetMonth(2); },
         {2005, 2, 28},
         1,
         false},
        {"Day 15 fires no change",
         {2005, 2, 28},
         0,
         0,
         [](auto& C) { C.SetDay(15); },
         {2005, 2, 15},
         0,
         false},
        {"Day 31 in April",
         {2005, 4, 10},
         0,
         0,
         [](auto& C) { C.SetDay(31); },
         {2005, 4, 10},
         0,
         true},
        {"Day 0", {2005, 4, 10}, 0, 0, [](auto& C) { C.SetDay(0); }, {2005, 4, 10}, 0, true},
        {"Month 13", {2005, 4, 10}, 0, 0, [](auto& C) { C.SetMonth(13); }, {2005, 4, 10}, 0, true},
        {"Month 12",
         {2005, 4, 10},
         0,
         0,
         [](auto& C) { C.SetMonth(12); },
         {2005, 12, 10},
         1,
         false},
        {"Month 1", {2005, 4, 10}, 0, 0, [](auto& C) { C.SetMonth(1); }, {2005, 1, 10}, 1, false},
        {"Month -1", {2005, 4, 10}, 0, 0, [](auto& C) { C.SetMonth(-1); }, {2005, 4, 10}, 0, true},
        {"the same Day",
         {2005, 4, 10},
         0,
         0,
         [](auto& C) { C.SetDay(10); },
         {2005, 4, 10},
         0,
         true},
        {"the same Month",
         {2005, 4, 10},
         0,
         0,
         [](auto& C) { C.SetMonth(4); },
         {2005, 4, 10},
         0,
         true},
        {"the same Year",
         {2005, 4, 10},
         0,
         0,
         [](auto& C) { C.SetYear(2005); },
         {2005, 4, 10},
         0,
         true},
        {"an unknown index",
         {2005, 4, 10},
         0,
         0,
         [](auto& C) { C.SetDatePart(3, 5); },
         {2005, 4, 10},
         0,
         true},
        {"Year 2040 bounded to 2035",
         {2035, 3, 10},
         2035,
         0,
         [](auto& C) { C.SetYear(2040); },
         {2035, 3, 10},
         1,
         false},
        {"Year 2040 bounded to 2036",
         {2035, 3, 10},
         2036,
         0,
         [](auto& C) { C.SetYear(2040); },
         {2036, 3, 10},
         1,
         false},
        {"Year below MinYear",
         {2035, 3, 10},
         0,
         1970,
         [](auto& C) { C.SetYear(1900); },
         {1970, 3, 10},
         1,
         false},
        {"MinYear above MaxYear wins",
         {2005, 3, 10},
         2000,
         2010,
         [](auto& C) { C.SetYear(1990); },
         {2010, 3, 10},
         1,
         false},
        {"29 February to a common year",
         {2004, 2, 29},
         0,
         0,
         [](auto& C) { C.SetYear(2005); },
         {2005, 2, 28},
         1,
         false},
    };
    for (const auto& C : Cases)
        Check(C);
}

// Month steps keep UseCurrentDate and stop silently at a bound, whereas year steps clear it and
// report a change even where the bound holds the year in place; only the step back from year 1 is
// ignored. SetDate keeps the flag, passes the bounds and reports a change even for the date
// already shown.
TEST(DateWriteTest, MonthAndYearSteps) {
    // NextYear from 29 February 2004 with MaxYear 2004 ends on the 28th: the day is cut to fit
    // 2005 first and stays cut when the bound brings the year back. Rows that call SetDate before
    // a month step expect two changes, one for each call.
    const TWriteCase Cases[] = {
        {"NextMonth cuts 31 January",
         {2005, 1, 31},
         0,
         0,
         [](auto& C) { C.NextMonth(); },
         {2005, 2, 28},
         1,
         true},
        {"NextMonth into December",
         {2026, 11, 30},
         0,
         0,
         [](auto& C) { C.NextMonth(); },
         {2026, 12, 30},
         1,
         true},
        {"NextMonth over the year",
         {2034, 12, 5},
         2035,
         0,
         [](auto& C) { C.NextMonth(); },
         {2035, 1, 5},
         1,
         true},
        {"NextMonth at MaxYear's December",
         {2035, 12, 5},
         2035,
         0,
         [](auto& C) { C.NextMonth(); },
         {2035, 12, 5},
         0,
         true},
        {"PrevMonth at MinYear's January",
         {1970, 1, 5},
         0,
         1970,
         [](auto& C) { C.PrevMonth(); },
         {1970, 1, 5},
         0,
         true},
        {"PrevMonth over the year",
         {1971, 1, 31},
         0,
         1970,
         [](auto& C) { C.PrevMonth(); },
         {1970, 12, 31},
         1,
         true},
        {"NextYear from 29 February",
         {2004, 2, 29},
         0,
         0,
         [](auto& C) { C.NextYear(); },
         {2005, 2, 28},
         1,
         false},
        {"PrevYear from 29 February",
         {2004, 2, 29},
         0,
         0,
         [](auto& C) { C.PrevYear(); },
         {2003, 2, 28},
         1,
         false},
        {"NextYear at MaxYear",
         {2035, 6, 1},
         2035,
         0,
         [](auto& C) { C.NextYear(); },
         {2035, 6, 1},
         1,
         false},
        {"NextYear from 29 February at MaxYear",
         {2004, 2, 29},
         2004,
         0,
         [](auto& C) { C.NextYear(); },
         {2004, 2, 28},
         1,
         false},
        {"PrevYear from 29 February at MinYear",
         {2004, 2, 29},
         0,
         2004,
         [](auto& C) { C.PrevYear(); },
         {2004, 2, 28},
         1,
         false},
        // The stop compares the year with the bound for equality only.
        {"NextMonth past MaxYear after SetDate",
         {2035, 6, 1},
         2035,
         0,
         [](auto& C) { C.SetDate(MakeDate(2040, 12, 5)), C.NextMonth(); },
         {2041, 1, 5},
         2,
         true},
        {"PrevMonth below MinYear after SetDate",
         {1970, 6, 1},
         0,
         1970,
         [](auto& C) { C.SetDate(MakeDate(1960, 1, 5)), C.PrevMonth(); },
         {1959, 12, 5},
         2,
         true},
        {"PrevYear in year 1", {1, 6, 1}, 0, 0, [](auto& C) { C.PrevYear(); }, {1, 6, 1}, 0, true},
        // A bound of year 1 stops the steps like any other.
        {"PrevMonth at MinYear 1's January",
         {1, 1, 5},
         0,
         1,
         [](auto& C) { C.PrevMonth(); },
         {1, 1, 5},
         0,
         true},
        {"NextMonth at MaxYear 1's December",
         {1, 12, 5},
         1,
         0,
         [](auto& C) { C.NextMonth(); },
         {1, 12, 5},
         0,
         true},
        {"SetDate of the same date",
         {2010, 5, 5},
         0,
         0,
         [](auto& C) { C.SetDate(MakeDate(2010, 5, 5)); },
         {2010, 5, 5},
         1,
         true},
        {"SetDate beyond the bounds",
         {2010, 5, 5},
         2035,
         1970,
         [](auto& C) { C.SetDate(MakeDate(1900, 1, 1)); },
         {1900, 1, 1},
         1,
         true},
        // A time of day counts forward from its day, before day 0 too: -1.25 is 06:00.
        {"SetDate of a time on 29 December 1899",
         {2010, 5, 5},
         0,
         0,
         [](auto& C) { C.SetDate(MakeDate(1899, 12, 29) - 0.25); },
         {1899, 12, 29},
         1,
         true},
    };
    for (const auto& C : Cases)
        Check(C);
}

// OnChange comes after the layout: the handler finds the month laid out, the current cell on
// the new day and a repaint requested.
TEST(DateWriteTest, OnChangeSeesTheNewLayout) {
    // The rows carry no bounds, because the two that need one set it within the step. The week
    // starts on Sunday, the calendar's default, which the column check below relies on.
    const struct {
        const char* What;
        TYmd From;
        TStep Step;
        TYmd To;
    } Cases[] = {
        {"Month 2 from 31 January", {2005, 1, 31}, [](auto& C) { C.SetMonth(2); }, {2005, 2, 28}},
        {"Year 2011", {2010, 5, 12}, [](auto& C) { C.SetYear(2011); }, {2011, 5, 12}},
        {"SetDate",
         {2010, 5, 12},
         [](auto& C) { C.SetDate(MakeDate(2001, 9, 15)); },
         {2001, 9, 15}},
        {"NextMonth from 31 January", {2005, 1, 31}, [](auto& C) { C.NextMonth(); }, {2005, 2, 28}},
        {"PrevMonth from 1 March", {2005, 3, 1}, [](auto& C) { C.PrevMonth(); }, {2005, 2, 1}},
        {"NextYear from 29 February", {2004, 2, 29}, [](auto& C) { C.NextYear(); }, {2005, 2, 28}},
        {"PrevYear", {2010, 5, 12}, [](auto& C) { C.PrevYear(); }, {2009, 5, 12}},
        {"MaxYear below the year",
         {2010, 5, 12},
         [](auto& C) { C.SetMaxYear(2000); },
         {2000, 5, 12}},
        {"MinYear above the year",
         {2010, 5, 12},
         [](auto& C) { C.SetMinYear(2012); },
         {2012, 5, 12}},
    };
    for (const auto& C : Cases) {
        TFakeHost Host;
        TCalendarProbe Cal(&Host);
        Cal.Show(C.From.Year, C.From.Month, C.From.Day);
        Host.Invalidated.clear();
        int Calls = 0;
        // Replaces the handler the probe installed, so Calls does the counting instead of Changes.
        // The checks sit inside because they concern the moment of the call.
        Cal.OnChange = [&](TObject*) {
            ++Calls;
            EXPECT_TRUE(Cal.Shows(C.To.Year, C.To.Month, C.To.Day)) << C.What;
            // Day 1 stands in the column of its weekday, counted from Sunday.
            const int Day1Col = WeekdayOf(MakeDate(C.To.Year, C.To.Month, 1)) - 1;
            // FirstCellDay is the day number that falls on the first cell under the header, zero
            // or negative when the month begins later in the week. February 2005 begins on a
            // Tuesday, column 2, which gives 1 - 2 = -1.
            EXPECT_EQ(Cal.FirstCellDay, 1 - Day1Col) << C.What;
            EXPECT_EQ(Cal.GetCellText(Cal.Col(), Cal.Row()), std::to_string(C.To.Day)) << C.What;
            EXPECT_FALSE(Cal.InUpdate) << C.What;
            EXPECT_FALSE(Host.Invalidated.empty()) << C.What;
        };
        C.Step(Cal);
        // The checks above run only when the handler does, so without this count a step that
        // announced nothing would pass.
        EXPECT_EQ(Calls, 1) << C.What;
    }
}

// Setting a bound moves the date only when the bound is new and the year lies outside it; the move
// then clears UseCurrentDate and fires OnChange. With MaxYear 2008, setting MinYear to 2010 moves
// 2005 to 2010, as the lower bound has the last word.
TEST(DateWriteTest, YearBounds) {
    const TWriteCase Cases[] = {
        {"MaxYear 0 never moves",
         {2005, 3, 10},
         0,
         0,
         [](auto& C) { C.SetMaxYear(0); },
         {2005, 3, 10},
         0,
         true},
        {"MaxYear below the year",
         {2005, 3, 10},
         0,
         0,
         [](auto& C) { C.SetMaxYear(2000); },
         {2000, 3, 10},
         1,
         false},
        {"MaxYear above the year",
         {2005, 3, 10},
         0,
         0,
         [](auto& C) { C.SetMaxYear(2010); },
         {2005, 3, 10},
         0,
         true},
        {"MinYear above the year",
         {2005, 3, 10},
         0,
         0,
         [](auto& C) { C.SetMinYear(2010); },
         {2010, 3, 10},
         1,
         false},
        {"MinYear above MaxYear",
         {2005, 3, 10},
         2008,
         0,
         [](auto& C) { C.SetMinYear(2010); },
         {2010, 3, 10},
         1,
         false},
        // A bound written again compares first, even where the date lies past it.
        {"the same MaxYear below the year",
         {2040, 3, 10},
         2035,
         0,
         [](auto& C) { C.SetMaxYear(2035); },
         {2040, 3, 10},
         0,
         true},
        {"the same MinYear above the year",
         {1960, 3, 10},
         0,
         1970,
         [](auto& C) { C.SetMinYear(1970); },
         {1960, 3, 10},
         0,
         true},
    };
    for (const auto& C : Cases)
        Check(C);
}

TEST(DateWriteTest, UseCurrentDate) {
    FixedToday Fixed(2019, 5, 4);
    TCalendarProbe Cal;
    Cal.Show(2010, 1, 1);
    Cal.NextMonth();
    EXPECT_TRUE(Cal.UseCurrentDate()); // a month step keeps it
    Cal.SetUseCurrentDate(true);       // unchanged: nothing happens
    EXPECT_TRUE(Cal.Shows(2010, 2, 1));
    // Switching the flag off leaves the date where it is; switching it on, as below, moves to
    // today without firing OnChange.
    Cal.SetUseCurrentDate(false);
    EXPECT_TRUE(Cal.Shows(2010, 2, 1));
    Cal.Changes = 0;
    Cal.SetUseCurrentDate(true);
    EXPECT_TRUE(Cal.Shows(2019, 5, 4));
    EXPECT_EQ(Cal.Changes, 0);
    EXPECT_EQ(Cal.GetCellText(Cal.Col(), Cal.Row()), "4");
}

// A step past the years 1..9999 throws and leaves the date, the flag and the layout alone.
TEST(DateWriteTest, StepsOutsideTheYearsFailWithoutChange) {
    // Day 0 is 30 December 1899, and 1 January of year 1 lies about 693,600 days before it, so
    // -700000 falls before the first valid date.
    const struct {
        const char* What;
        TYmd From;
        TStep Step;
    } Cases[] = {
        {"Year 10000", {9999, 6, 15}, [](auto& C) { C.SetYear(10000); }},
        {"NextYear from 9999", {9999, 6, 15}, [](auto& C) { C.NextYear(); }},
        {"NextMonth from December 9999", {9999, 12, 31}, [](auto& C) { C.NextMonth(); }},
        {"PrevMonth from January of year 1", {1, 1, 31}, [](auto& C) { C.PrevMonth(); }},
        {"SetDate of no date", {1, 1, 31}, [](auto& C) { C.SetDate(-700000); }},
    };
    for (const auto& C : Cases) {
        TFakeHost Host;
        TCalendarProbe Cal(&Host);
        Cal.Show(C.From.Year, C.From.Month, C.From.Day);
        const TDateSerial Before = Cal.ShownDate;
        const int FirstCellDay = Cal.FirstCellDay, Col = Cal.Col(), Row = Cal.Row();
        Host.Invalidated.clear();
        EXPECT_THROW(C.Step(Cal), EConvertError) << C.What;
        EXPECT_EQ(Cal.ShownDate, Before) << C.What;
        EXPECT_TRUE(Cal.UseCurrentDate()) << C.What;
        EXPECT_EQ(Cal.FirstCellDay, FirstCellDay) << C.What;
        // The extra parentheses are needed: the preprocessor would otherwise split the macro's
        // arguments at the commas within the braces.
        EXPECT_EQ((TPoint{Cal.Col(), Cal.Row()}), (TPoint{Col, Row})) << C.What;
        EXPECT_EQ(Cal.Changes, 0) << C.What;
        // The exception must not leave the update flag raised.
        EXPECT_FALSE(Cal.InUpdate) << C.What;
        EXPECT_TRUE(Host.Invalidated.empty()) << C.What;
    }
}

} // namespace
