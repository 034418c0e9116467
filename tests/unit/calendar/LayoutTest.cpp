/*
 * Shows months on a calendar and reads the grid back through its cell texts, rectangles and hit
 * tests, then checks where the days stand, the header names, the defaults of a new calendar and
 * the sizes AutoResize works out. Columns and rows count from 0, with the day names in row 0 and
 * the days in rows 1 to 6. The weekday test takes its expected values from std::chrono, so it does
 * not lean on the calendar's own arithmetic.
 */
#include "tests/unit/FixedToday.h"
#include "tests/unit/calendar/CalendarProbe.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace {

TEST(LayoutTest, WorkedMonths) {
    const struct {
        int Year, Month;
        TDayOfWeek StartOfWeek;
        // The day number that falls on cell (0, 1), from -5 to 1. February 2004 begins on a
        // Sunday, column 6 in a week from Monday, so it is 1 - 6 = -5; the 29th is then 6 + 28 =
        // 34 cells on from there, at column 6 of row 5.
        int FirstCellDay;
        TPoint FirstDay, LastDay; // (column, row)
        int Days;
    } Cases[] = {
        {2004, 2, 0, 1, {0, 1}, {0, 5}, 29},
        {2004, 2, 1, -5, {6, 1}, {6, 5}, 29},
        {2001, 9, 0, -5, {6, 1}, {0, 6}, 30},
        {2001, 9, 1, -4, {5, 1}, {6, 5}, 30},
        {2010, 5, 0, -5, {6, 1}, {1, 6}, 31},
        {2015, 2, 0, 1, {0, 1}, {6, 4}, 28},
        // Centuries that are no leap years.
        {1900, 2, 0, -3, {4, 1}, {3, 5}, 28},
        {1900, 2, 6, -4, {5, 1}, {4, 5}, 28},
        {2100, 2, 1, 1, {0, 1}, {6, 4}, 28},
        {2100, 2, 4, -3, {4, 1}, {3, 5}, 28},
    };
    for (const auto& C : Cases) {
        TCalendarProbe Cal;
        Cal.SetStartOfWeek(C.StartOfWeek);
        Cal.Show(C.Year, C.Month, 1);
        const std::string Where = std::to_string(C.Year) + "-" + std::to_string(C.Month) +
                                  " from weekday " + std::to_string(C.StartOfWeek);
        EXPECT_EQ(Cal.FirstCellDay, C.FirstCellDay) << Where;
        const int Last = C.Days;
        EXPECT_EQ(Cal.DaysInShownMonth(), Last) << Where;
        int Days = 0;
        for (int R = 1; R <= 6; ++R)
            for (int Col = 0; Col <= 6; ++Col) {
                const std::string Text = Cal.GetCellText(Col, R);
                if (Text.empty()) continue;
                ++Days;
                if (Text == "1") {
                    EXPECT_EQ((TPoint{Col, R}), C.FirstDay) << Where;
                }
                if (Text == std::to_string(Last)) {
                    EXPECT_EQ((TPoint{Col, R}), C.LastDay) << Where;
                }
            }
        // Counting the filled cells catches a missing day or a number too many, which the two
        // position checks would let through.
        EXPECT_EQ(Days, Last) << Where;
    }
}

TEST(LayoutTest, DaysInEveryMonthAndNoneOutsideTheTwelve) {
    const int Days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    for (int Month = 1; Month <= 12; ++Month)
        EXPECT_EQ(TGridCalendar::DaysInMonth(2001, Month), Days[Month - 1]) << "month " << Month;
    EXPECT_EQ(TGridCalendar::DaysInMonth(2004, 2), 29);
    for (int Month : {0, 13, -1})
        EXPECT_EQ(TGridCalendar::DaysInMonth(2004, Month), 0) << "month " << Month;
}

// For every first weekday and months that start on each weekday: every day of the month
// stands once, in the column of its own weekday, day 1 in row 1.
TEST(LayoutTest, EveryDayUnderItsWeekdayFromEveryStartOfWeek) {
    using namespace std::chrono;
    std::vector<year_month> Months;
    for (unsigned M = 1; M <= 12; ++M)
        Months.push_back(year{2026} / month{M});
    // 2000 and 2004 are leap years and 1900 and 2100 are not, since a century is one only when 400
    // divides it.
    for (int Y : {1900, 2000, 2004, 2100})
        Months.push_back(year{Y} / February);
    for (TDayOfWeek Start = 0; Start < 7; ++Start)
        for (const year_month& Ym : Months) {
            const int Y = int(Ym.year()), M = int(unsigned(Ym.month()));
            const std::string Where = std::to_string(Y) + "-" + std::to_string(M) +
                                      " from weekday " + std::to_string(Start);
            TCalendarProbe Cal;
            Cal.SetStartOfWeek(Start);
            Cal.Show(Y, M, 1);
            EXPECT_GE(Cal.FirstCellDay, -5) << Where;
            EXPECT_LE(Cal.FirstCellDay, 1) << Where;
            // The length comes from std::chrono, so a wrong month length in the calendar cannot
            // hide itself.
            const int Length = int(unsigned((Ym / last).day()));
            std::vector<int> Seen(Length + 1);
            for (int R = 1; R <= 6; ++R)
                for (int Col = 0; Col <= 6; ++Col) {
                    const std::string Text = Cal.GetCellText(Col, R);
                    if (Text.empty()) continue;
                    const int N = std::stoi(Text);
                    // ASSERT rather than EXPECT, because the number indexes Seen below and the
                    // test has to stop before a value outside it is used.
                    ASSERT_GE(N, 1) << Where;
                    ASSERT_LE(N, Length) << Where;
                    ++Seen[N];
                    const weekday Day{sys_days{Ym / N}};
                    // c_encoding counts from Sunday as 0, like StartOfWeek, so column 5 of a week
                    // from Wednesday is (3 + 5) % 7 = 1, a Monday.
                    EXPECT_EQ(Day.c_encoding(), (Start + Col) % 7u) << Where << " day " << N;
                    if (N == 1) {
                        EXPECT_EQ(R, 1) << Where;
                    }
                }
            for (int N = 1; N <= Length; ++N)
                EXPECT_EQ(Seen[N], 1) << Where << " day " << N;
        }
}

TEST(LayoutTest, EmptyRowsAndCellsOutsideTheMonth) {
    TCalendarProbe Cal;
    Cal.Show(2004, 2, 1);
    for (int Col = 0; Col <= 6; ++Col)
        EXPECT_EQ(Cal.GetCellText(Col, 6), "") << Col;
    // In a week from Sunday the 29th stands at (0, 5), so this is the first cell after the month.
    EXPECT_EQ(Cal.GetCellText(1, 5), "");
    // 28 days from a Sunday fill rows 1 to 4 exactly and leave two rows empty.
    Cal.Show(2015, 2, 1);
    for (int Col = 0; Col <= 6; ++Col) {
        EXPECT_EQ(Cal.GetCellText(Col, 5), "") << Col;
        EXPECT_EQ(Cal.GetCellText(Col, 6), "") << Col;
    }
    EXPECT_EQ(Cal.GetCellText(-1, -1), "");
    EXPECT_EQ(Cal.GetCellText(7, 7), "");
}

TEST(LayoutTest, CurrentCellStandsOnTheDay) {
    TCalendarProbe Cal;
    Cal.Show(2001, 9, 15);
    EXPECT_EQ(Cal.Col(), 6);
    EXPECT_EQ(Cal.Row(), 3);
    // A new first weekday lays the month out again at once and the current cell follows the day:
    // Saturday the 15th goes from column 6 to column 5.
    Cal.SetStartOfWeek(1);
    EXPECT_EQ(Cal.GetCellText(Cal.Col(), Cal.Row()), "15");
    EXPECT_EQ(Cal.Col(), 5);
}

TEST(LayoutTest, DayNames) {
    const struct {
        TDayOfWeek StartOfWeek;
        TDayNames Names;
        std::vector<std::string> Header;
    } Cases[] = {
        {0, dnEnglish, {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"}},
        {1, dnEnglish, {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"}},
        {3, dnEnglish, {"Wed", "Thu", "Fri", "Sat", "Sun", "Mon", "Tue"}},
        {0, dnJapanese, {"日", "月", "火", "水", "木", "金", "土"}},
        {1, dnJapanese, {"月", "火", "水", "木", "金", "土", "日"}},
        {3, dnJapanese, {"水", "木", "金", "土", "日", "月", "火"}},
    };
    for (const auto& C : Cases) {
        TCalendarProbe Cal;
        Cal.SetStartOfWeek(C.StartOfWeek);
        Cal.SetDayName(C.Names);
        for (int Col = 0; Col < 7; ++Col)
            EXPECT_EQ(Cal.GetCellText(Col, 0), C.Header[Col])
                << "weekday " << int(C.StartOfWeek) << " column " << Col;
    }
}

TEST(LayoutTest, ConstructionStartsOnTodayWithTheDefaults) {
    // Pinned before the calendar is made, because the constructor reads today's date.
    FixedToday Fixed(2001, 9, 15);
    TFakeHost Host;
    TCalendarProbe Cal(&Host);
    EXPECT_TRUE(Cal.Shows(2001, 9, 15));
    EXPECT_EQ(Cal.GetCellText(Cal.Col(), Cal.Row()), "15") << "the month laid out, on the day";
    EXPECT_TRUE(Cal.UseCurrentDate());
    EXPECT_EQ(Cal.ColCount(), 7);
    EXPECT_EQ(Cal.RowCount(), 7);
    EXPECT_EQ(Cal.FixedRows(), 1);
    EXPECT_EQ(Cal.FixedCols(), 0);
    EXPECT_EQ(Cal.Options(), 0x400F);
    EXPECT_TRUE(Cal.FixedGridLine() && Cal.GridLine());
    EXPECT_FALSE(Cal.DefaultDrawing());
    EXPECT_EQ(Cal.DefaultColWidth(), 30);
    EXPECT_EQ(Cal.DefaultRowHeight(), 30);
    EXPECT_EQ(Cal.Width(), 225);
    EXPECT_EQ(Cal.Height(), 225);
    EXPECT_EQ(Cal.TodayBGColor(), clWindow);
    EXPECT_EQ(Cal.TodayFontColor(), clWindowText);
    EXPECT_EQ(Cal.SundayColor(), clRed);
    EXPECT_EQ(Cal.SaturdayColor(), clBlue);
    EXPECT_EQ(Cal.HolidayColor(), clRed);
    EXPECT_EQ(Cal.SelectedBGColor(), clHighlight);
    EXPECT_EQ(Cal.SelectedFontColor(), clHighlightText);
    EXPECT_EQ(Cal.SelectedStyle(), stFill);
    EXPECT_EQ(Cal.CellAlign(), caCenter);
    EXPECT_EQ(Cal.CellValign(), cvCenter);
    EXPECT_EQ(Cal.DayName(), dnJapanese);
    EXPECT_TRUE(Cal.FixedCell3D());
    EXPECT_FALSE(Cal.InUpdate);
    // Index 3 names no part of the date, and reading it gives -1.
    EXPECT_EQ(Cal.GetDatePart(3), -1);
}

TEST(LayoutTest, AutoResizeFillsTheClientArea) {
    TCalendarProbe Cal;
    // Without a border the client area is the whole size, so the cells at 211 x 177 come to (211 -
    // 6) / 7 = 29 by (177 - 6) / 7 = 24, the remainder dropped.
    Cal.SetBorderStyle(bsNone);
    Cal.SetBounds(211, 177);
    EXPECT_EQ(Cal.DefaultColWidth(), 30); // off: the size changes nothing
    Cal.SetAutoResize(true);
    EXPECT_EQ(Cal.DefaultColWidth(), 29);
    EXPECT_EQ(Cal.DefaultRowHeight(), 24);
    Cal.SetBounds(300, 250);
    EXPECT_EQ(Cal.DefaultColWidth(), (300 - 6) / 7);
    EXPECT_EQ(Cal.DefaultRowHeight(), (250 - 6) / 7);
    // Switching it off keeps the last computed cell size; later size changes no longer touch it.
    Cal.SetAutoResize(false);
    Cal.SetBounds(211, 177);
    EXPECT_EQ(Cal.DefaultColWidth(), (300 - 6) / 7);
}

// The size rule takes GridLineWidth off six times whether or not any line is shown.
TEST(LayoutTest, SizeRuleCountsTheLineWidthWithTheLinesOff) {
    // A line width of 3 leaves (211 - 18) / 7 = 27 and (177 - 18) / 7 = 22, with the lines on or
    // off.
    const struct {
        bool Lines;
        int LineWidth;
        int ColWidth, RowHeight; // at 211 x 177
    } Cases[] = {
        {true, 1, 29, 24}, {false, 1, 29, 24}, {false, 3, 27, 22},
        {true, 3, 27, 22}, {false, 0, 30, 25}, {false, 10, 21, 16},
    };
    for (const auto& C : Cases) {
        TCalendarProbe Cal;
        Cal.SetBorderStyle(bsNone);
        Cal.SetBounds(211, 177);
        Cal.SetFixedGridLine(C.Lines);
        Cal.SetGridLine(C.Lines);
        Cal.SetGridLineWidth(C.LineWidth);
        Cal.SetAutoResize(true);
        EXPECT_EQ(Cal.DefaultColWidth(), C.ColWidth) << C.Lines << " " << C.LineWidth;
        EXPECT_EQ(Cal.DefaultRowHeight(), C.RowHeight) << C.Lines << " " << C.LineWidth;
    }
}

// A bordered grid's client area grows when the 3D look goes, and the cells follow.
TEST(LayoutTest, AutoResizeFollowsTheBorderAndTheLook) {
    TCalendarProbe Cal;
    Cal.SetBounds(232, 232);
    Cal.SetAutoResize(true);
    EXPECT_EQ(Cal.DefaultColWidth(), (Cal.ClientWidth() - 6) / 7);
    // Kept to prove that the client area really widens; the cell width check after it would also
    // hold if nothing had changed.
    const int Bordered = Cal.ClientWidth();
    Cal.SetCtl3D(false);
    EXPECT_GT(Cal.ClientWidth(), Bordered);
    EXPECT_EQ(Cal.DefaultColWidth(), (Cal.ClientWidth() - 6) / 7);
    Cal.SetBorderStyle(bsNone);
    EXPECT_EQ(Cal.DefaultColWidth(), (232 - 6) / 7);
}

TEST(LayoutTest, CellsAndPoints) {
    TCalendarProbe Cal;
    Cal.SetBorderStyle(bsNone);
    Cal.SetBounds(211, 177);
    TRect R;
    Cal.GetCellRect(2, 3, R);
    // A cell and its line take 31 pixels, so column 2 starts at 2 * 31 = 62 and row 3 at 3 * 31 =
    // 93; the line itself is not part of the rectangle.
    EXPECT_EQ(R, (TRect{62, 93, 92, 123})); // 30 wide, 30 high, a 1-pixel line between
    int C, Row;
    Cal.CellFromPoint(62, 93, C, Row);
    EXPECT_EQ((TPoint{C, Row}), (TPoint{2, 3}));
    Cal.CellFromPoint(92, 123, C, Row); // the line after a cell belongs to it
    EXPECT_EQ((TPoint{C, Row}), (TPoint{2, 3}));
    // The last two points lie just past the 211 x 177 client area. Column 6 and row 5 extend
    // beyond those edges at this cell size, yet a point outside the client area hits no cell.
    for (TPoint P : {TPoint{-1, 5}, TPoint{5, -1}, TPoint{211, 5}, TPoint{5, 177}}) {
        Cal.CellFromPoint(P.X, P.Y, C, Row);
        EXPECT_EQ((TPoint{C, Row}), (TPoint{-1, -1})) << P.X << "," << P.Y;
    }
    // One line option of an axis keeps the gap; without any the cells abut.
    Cal.SetGridLine(false);
    Cal.GetCellRect(2, 3, R);
    EXPECT_EQ(R, (TRect{62, 93, 92, 123}));
    Cal.SetFixedGridLine(false);
    Cal.GetCellRect(2, 3, R);
    EXPECT_EQ(R, (TRect{60, 90, 90, 120}));
    // Without lines a cell starts where the one before it ends, so the point falls in column 90 /
    // 30 = 3 and row 120 / 30 = 4.
    Cal.CellFromPoint(90, 120, C, Row);
    EXPECT_EQ((TPoint{C, Row}), (TPoint{3, 4}));
    // Seven columns of 30 end at 210, one pixel short of the client width of 211, and that strip
    // belongs to no cell.
    Cal.CellFromPoint(210, 5, C, Row); // right of the last column
    EXPECT_EQ((TPoint{C, Row}), (TPoint{-1, -1}));
}

} // namespace
