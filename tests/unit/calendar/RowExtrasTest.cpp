// What the options add to the grid: a header strip of week numbers at the left, day rows
// taller than the day names' row, and a note under each day's number.

#include "calendar/CalendarLook.h"
#include "calendar/CellDescription.h"
#include "tests/unit/FixedToday.h"
#include "tests/unit/calendar/PaintedCells.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// The main window's grid at 96 dpi with both extras: a 16-pixel strip, the day names 25
// pixels high and the days 33.
class RowExtrasTest : public ::testing::Test {
protected:
    RowExtrasTest() : Today(2026, 12, 16) {
        UseCalendarLook(Cal);
        Cal.SetCellAlign(caCenter);
        Cal.SetFixedRowHeight(25);
        Cal.SetDefaultRowHeight(33);
        Cal.SetRowHeaderWidth(16);
        Cal.SetBounds(16 + 7 * 30 + 1, 25 + 6 * 33 + 2);
        Cal.Show(2026, 12, 16);
    }
    TPaint PaintAll() {
        Canvas.ClearLog();
        Cal.Paint(Canvas, {0, 0, Cal.ClientWidth(), Cal.ClientHeight()});
        return ReadPaint(Cal, Canvas.Log());
    }

    FixedToday Today;
    TFakeHost Host;
    TCalendarProbe Cal{&Host};
    TRecordingCanvas Canvas;
};

TEST_F(RowExtrasTest, CellsHeadersAndPointsAgree) {
    EXPECT_EQ(Cal.CellRect(0, 0), (TRect{16, 0, 46, 25}));
    EXPECT_EQ(Cal.CellRect(0, 1), (TRect{16, 25, 46, 58}));
    EXPECT_EQ(Cal.CellRect(6, 6), (TRect{196, 190, 226, 223}));
    EXPECT_EQ(Cal.RowHeaderRect(0), (TRect{0, 0, 16, 25}));
    EXPECT_EQ(Cal.RowHeaderRect(3), (TRect{0, 91, 16, 124}));
    EXPECT_EQ(Cal.RowHeaderRect(7), TRect{});
    EXPECT_EQ(Cal.RowHeaderRect(-1), TRect{});
    const struct {
        int X, Y;
        int Col, Row, Header;
    } Points[] = {
        {16, 0, 0, 0, -1},      {15, 0, -1, -1, 0},  {0, 24, -1, -1, 0},     {16, 24, 0, 0, -1},
        {16, 25, 0, 1, -1},     {15, 25, -1, -1, 1}, {45, 57, 0, 1, -1},     {46, 58, 1, 2, -1},
        {225, 222, 6, 6, -1},   {0, 222, -1, -1, 6}, {226, 100, -1, -1, -1}, {-1, 30, -1, -1, -1},
        {5, 224, -1, -1, -1},   // below the last row, inside the client
        {5, 225, -1, -1, -1},   // outside the client
        {100, 224, -1, -1, -1}, // below the last row's days
    };
    for (const auto& P : Points) {
        int C, R;
        Cal.CellFromPoint(P.X, P.Y, C, R);
        EXPECT_EQ(C, P.Col) << P.X << "," << P.Y;
        EXPECT_EQ(R, P.Row) << P.X << "," << P.Y;
        EXPECT_EQ(Cal.RowHeaderAt(P.X, P.Y), P.Header) << P.X << "," << P.Y;
    }
    // A client shorter than the rows ends the headers with it.
    Cal.SetBounds(227, 100);
    EXPECT_EQ(Cal.RowHeaderAt(0, 99), 3);
    EXPECT_EQ(Cal.RowHeaderAt(0, 100), -1);
    Cal.SetRowHeaderWidth(1);
    EXPECT_EQ(Cal.RowHeaderRect(1), (TRect{0, 25, 1, 58}));
    // Rows and columns without height or width hold no point, and nothing divides by zero.
    Cal.SetFixedRowHeight(0);
    EXPECT_EQ(Cal.FixedRowHeight(), 0);
    int C, R;
    Cal.CellFromPoint(20, 0, C, R);
    EXPECT_EQ((TPoint{C, R}), (TPoint{0, 1})) << "the day names have no height";
    Cal.SetDefaultRowHeight(0);
    Cal.CellFromPoint(20, 10, C, R);
    EXPECT_EQ((TPoint{C, R}), (TPoint{-1, -1}));
    EXPECT_EQ(Cal.RowHeaderAt(0, 10), -1);
    Cal.SetDefaultColWidth(0);
    Cal.CellFromPoint(20, 10, C, R);
    EXPECT_EQ((TPoint{C, R}), (TPoint{-1, -1}));
    // One pixel is a size like any other.
    Cal.SetDefaultRowHeight(1);
    Cal.SetDefaultColWidth(1);
    Cal.CellFromPoint(1 + 3, 3, C, R);
    EXPECT_EQ((TPoint{C, R}), (TPoint{3, 4}));
    Cal.SetDefaultRowHeight(33);
    // Without the extras the rows are of one height and there is no strip.
    Cal.SetDefaultColWidth(30);
    Cal.SetBounds(227, 225);
    Cal.SetRowHeaderWidth(0);
    Cal.SetFixedRowHeight(-5);
    EXPECT_EQ(Cal.FixedRowHeight(), -1);
    EXPECT_EQ(Cal.CellRect(0, 1), (TRect{0, 33, 30, 66}));
    EXPECT_EQ(Cal.RowHeaderRect(1), TRect{});
    EXPECT_EQ(Cal.RowHeaderAt(0, 40), -1);
}

// Either write repaints the whole grid.
TEST_F(RowExtrasTest, WritesRepaint) {
    for (const auto& Write : {std::function<void()>([&] { Cal.SetFixedRowHeight(20); }),
                              std::function<void()>([&] { Cal.SetRowHeaderWidth(10); })}) {
        Host.Invalidated.clear();
        Write();
        ASSERT_FALSE(Host.Invalidated.empty());
        EXPECT_EQ(Host.Invalidated.back(), (TRect{0, 0, Cal.ClientWidth(), Cal.ClientHeight()}));
    }
}

// The grid base fills its headers with the fixed colour.
TEST(RowHeaderTest, TheBaseFillsTheStripWithTheFixedColour) {
    struct TPlainGrid : TCustomGrid {
        using TCustomGrid::TCustomGrid;
    } Grid(nullptr);
    Grid.SetRowHeaderWidth(12);
    Grid.SetFixedColor(clTeal);
    TRecordingCanvas Canvas;
    Grid.Paint(Canvas, {0, 0, Grid.ClientWidth(), Grid.ClientHeight()});
    std::vector<TRect> Filled;
    for (const TCanvasCall& Call : Canvas.Log())
        if (Call.Kind == TCanvasCallKind::FillRect && Call.Brush.Color == clTeal &&
            Call.Rect.Left == 0 && Call.Rect.Right == 12)
            Filled.push_back(Call.Rect);
    ASSERT_EQ(Filled.size(), static_cast<size_t>(Grid.RowCount()));
    EXPECT_EQ(Filled[1], Grid.RowHeaderRect(1));
}

// Every pixel of the client is painted once: cells, headers and the area that none covers.
TEST_F(RowExtrasTest, PaintCoversTheClientOnce) {
    for (const bool Strip : {true, false}) {
        Cal.SetRowHeaderWidth(Strip ? 16 : 0);
        PaintAll();
        std::vector<int> Painted(Cal.ClientWidth() * Cal.ClientHeight());
        for (const TCanvasCall& Call : Canvas.Log()) {
            if (Call.CanvasId != 0) continue;
            if (Call.Kind != TCanvasCallKind::CopyRect && Call.Kind != TCanvasCallKind::FillRect)
                continue;
            for (int Y = Call.Rect.Top; Y < Call.Rect.Bottom; ++Y)
                for (int X = Call.Rect.Left; X < Call.Rect.Right; ++X)
                    ++Painted.at(Y * Cal.ClientWidth() + X);
        }
        for (int I = 0; I < static_cast<int>(Painted.size()); ++I)
            ASSERT_EQ(Painted[I], 1) << "strip " << Strip << " at " << I % Cal.ClientWidth() << ","
                                     << I / Cal.ClientWidth();
    }
}

// December 2026 from Sunday: the 1st is a Tuesday in row 1, the 31st a Thursday in row 5.
TEST_F(RowExtrasTest, WeekNumbersInTheStrip) {
    const TPaint P = PaintAll();
    const char* Expected[7] = {"", "49", "50", "51", "52", "53", ""};
    for (int R = 0; R < 7; ++R) {
        const TPaintedCell& Header = P.At(-1, R);
        EXPECT_EQ(Header.Rect, Cal.RowHeaderRect(R)) << R;
        EXPECT_EQ(Header.Background, Cal.FixedColor()) << R;
        EXPECT_EQ(Header.Text, Expected[R]) << R;
        if (!Header.HasText) continue;
        EXPECT_EQ(Header.TextFont.Height, -10) << R;
        EXPECT_FALSE(Header.TextFont.Bold) << R;
        EXPECT_EQ(Header.TextColor, Cal.Font().Color) << R;
        EXPECT_EQ(Header.TextRect, (TRect{0, 0, 16, 33})) << R;
        EXPECT_EQ(Header.Format & (tfCenter | tfVCenter), tfCenter | tfVCenter) << R;
        EXPECT_EQ(Header.TextBrush, bsClear) << R;
    }
    // The high-contrast look: the day names' colours.
    UseCalendarColors(Cal, lkHighContrast);
    const TPaintedCell& Header = PaintAll().At(-1, 3);
    EXPECT_EQ(Header.Background, clWindow);
    EXPECT_EQ(Header.TextColor, clWindowText);
}

TEST_F(RowExtrasTest, NotesUnderTheNumbers) {
    std::vector<int> Asked;
    Cal.OnDayNote = [&](int Y, int M, int D) {
        EXPECT_EQ(Y, 2026);
        EXPECT_EQ(M, 12);
        Asked.push_back(D);
        std::string Note = "N";
        Note += std::to_string(D);
        return D == 31 ? std::string() : Note;
    };
    const TPaint P = PaintAll();
    EXPECT_EQ(Asked.size(), 31u); // each day once; no empty cell nor day name
    // The 20th, a Sunday at (0, 4): the note on the bottom line, the number above it.
    const TPaintedCell& Sunday = P.At(0, 4);
    ASSERT_EQ(Sunday.Texts.size(), 2u);
    EXPECT_EQ(Sunday.Texts[0].Text, "N20");
    EXPECT_EQ(Sunday.Texts[0].Rect, (TRect{2, 21, 28, 31}));
    EXPECT_EQ(Sunday.Texts[0].Font.Height, -10);
    EXPECT_EQ(Sunday.Texts[0].Font.Color, LightColors.Sunday);
    EXPECT_EQ(Sunday.Texts[0].Format, tfCenter | tfBottom | tfSingleLine);
    EXPECT_EQ(Sunday.Texts[1].Text, "20");
    EXPECT_EQ(Sunday.Texts[1].Rect, (TRect{2, 2, 28, 21}));
    EXPECT_EQ(Sunday.Texts[1].Font.Height, -12);
    // The 31st has no note but keeps its number where the others stand.
    const TPaintedCell& Last = P.At(4, 5);
    ASSERT_EQ(Last.Texts.size(), 1u);
    EXPECT_EQ(Last.Texts[0].Rect, (TRect{2, 2, 28, 21}));
    // Day names keep their whole box; an empty cell gets no note.
    EXPECT_EQ(P.At(0, 0).TextRect, (TRect{2, 2, 28, 23}));
    EXPECT_EQ(P.At(0, 1).Texts.size(), 1u);
    // High contrast: the note is plain where the number is bold and underlined.
    UseCalendarColors(Cal, lkHighContrast);
    const TPaintedCell& Marked = PaintAll().At(0, 4);
    ASSERT_EQ(Marked.Texts.size(), 2u);
    EXPECT_TRUE(Marked.Texts[1].Font.Bold);
    EXPECT_FALSE(Marked.Texts[0].Font.Bold);
    EXPECT_FALSE(Marked.Texts[0].Font.Underline);
    // Without notes the number has the whole box.
    Cal.OnDayNote = nullptr;
    EXPECT_EQ(PaintAll().At(0, 4).TextRect, (TRect{2, 2, 28, 31}));
}

TEST_F(RowExtrasTest, PagesCountTheTallerRows) {
    // The day names and three rows of days fit: a page is two rows.
    Cal.SetBounds(227, 25 + 3 * 33);
    Cal.Show(2026, 12, 1);
    ASSERT_EQ(Cal.Row(), 1);
    Cal.PressKey(vkNext);
    EXPECT_EQ(Cal.Row(), 3);
}

TEST(RowWeekTest, EachRowShowsTheWeekOfItsMonday) {
    const struct {
        int Year, Month;
        TDayOfWeek StartOfWeek;
        int Row;
        bool Has;
        TIsoWeek Week;
        const char* Span;
    } Cases[] = {
        // January 2021 from Sunday: row 1 is 27 Dec..2 Jan, whose Monday is in week 53.
        {2021, 1, 0, 1, true, {2020, 53}, "2020年12月28日～2021年1月3日"},
        {2021, 1, 0, 2, true, {2021, 1}, "2021年1月4日～1月10日"},
        // From Monday the first row holds 28 Dec to 3 Jan, the same week.
        {2021, 1, 1, 1, true, {2020, 53}, "2020年12月28日～2021年1月3日"},
        // 2024-12-30 is in week 1 of 2025.
        {2024, 12, 1, 6, true, {2025, 1}, "2024年12月30日～2025年1月5日"},
        {2024, 12, 0, 5, true, {2025, 1}, "2024年12月30日～2025年1月5日"},
        // A Sunday row starting on a month's last day: its Monday is in the next month.
        {2026, 5, 0, 6, true, {2026, 23}, "2026年6月1日～6月7日"},
        {2018, 1, 1, 1, true, {2018, 1}, "2018年1月1日～1月7日"},
        {2026, 12, 0, 5, true, {2026, 53}, "2026年12月28日～2027年1月3日"},
        // The day names, and rows without a day of the month.
        {2026, 12, 0, 0, false, {}, ""},
        {2026, 12, 0, 6, false, {}, ""},
        {2026, 2, 0, 5, false, {}, ""}, // February 2026 fills four rows exactly
        {2026, 2, 0, 7, false, {}, ""},
        {2026, 2, 0, 0, false, {}, ""}, // day 1 in the first cell: the day names still none
        {2026, 2, 0, -1, false, {}, ""},
        {2026, 2, 0, 2147483647, false, {}, ""},
        // Day 1 in the last cell of row 1.
        {2026, 8, 0, 1, true, {2026, 31}, "2026年7月27日～8月2日"},
        // The calendar's first and last days: year 1 begins on a Monday; the last rows of
        // December 9999 from Tuesday have weeks that end in a year no date reaches.
        {1, 1, 0, 1, true, {1, 1}, "1年1月1日～1月7日"},
        {9999, 12, 2, 5, false, {}, ""},
        {9999, 12, 2, 4, false, {}, ""}, // Monday the 27th, its Sunday in the year 10000
        {9999, 12, 2, 3, true, {9999, 51}, "9999年12月20日～12月26日"},
    };
    for (const auto& C : Cases) {
        TCalendarProbe Cal;
        Cal.SetStartOfWeek(C.StartOfWeek);
        Cal.Show(C.Year, C.Month, 1);
        const std::string Where = std::to_string(C.Year) + "-" + std::to_string(C.Month) +
                                  " from " + std::to_string(C.StartOfWeek) + " row " +
                                  std::to_string(C.Row);
        TIsoWeek Week{};
        TDateSerial Monday = 0;
        ASSERT_EQ(Cal.GetRowWeek(C.Row, Week, Monday), C.Has) << Where;
        EXPECT_EQ(WeekSpanText(Cal, C.Row), C.Span) << Where;
        if (!C.Has) {
            EXPECT_EQ(DescribeWeek(Cal, C.Row), "") << Where;
            continue;
        }
        EXPECT_EQ(Week.Year, C.Week.Year) << Where;
        EXPECT_EQ(Week.Week, C.Week.Week) << Where;
        EXPECT_EQ(WeekdayOf(Monday), 2) << Where;
        std::string Name = "第";
        Name += std::to_string(C.Week.Week);
        Name += "週";
        EXPECT_EQ(DescribeWeek(Cal, C.Row), Name) << Where;
    }
}

} // namespace
