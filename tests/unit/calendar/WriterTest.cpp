/*
 * Drives a calendar control's property writers through a probe and checks three things: what each
 * property reads back as, whether the write asked the host to repaint, and whether the date on
 * show stayed put. The tests with a host find repaints in its Invalidated list, which gathers
 * entries until it is cleared, so they empty it after setting up and before the write under test.
 * Two tests run tables of cases on a fresh host and calendar per row. The colour test instead
 * keeps one calendar throughout, so that its writes pile up.
 */
#include "tests/unit/calendar/CalendarProbe.h"
#include "ui/RecordingCanvas.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <iterator>
#include <vector>

namespace {

// Writing the value a property already holds neither lays out nor repaints; writing a new
// one repaints where the property affects the look.
TEST(WriterTest, WritersCompareFirst) {
    using TWrite = std::function<void(TCalendarProbe&, bool New)>;
    // Write with false must store exactly what a fresh calendar already holds, and with true
    // something else. Properties that start out true therefore take !N, those that start out false
    // take N. If a default changes, the false branch here has to change with it, or the
    // "unchanged" check fails.
    const struct {
        const char* Property;
        TWrite Write;
        bool NewRepaints;
    } Cases[] = {
        {"CellAlign", [](auto& C, bool N) { C.SetCellAlign(N ? caLeftJustify : caCenter); }, true},
        {"CellValign", [](auto& C, bool N) { C.SetCellValign(N ? cvTop : cvCenter); }, true},
        {"DayName", [](auto& C, bool N) { C.SetDayName(N ? dnEnglish : dnJapanese); }, true},
        {"FixedCell3D", [](auto& C, bool N) { C.SetFixedCell3D(!N); }, true},
        {"SelectedStyle", [](auto& C, bool N) { C.SetSelectedStyle(N ? stLine : stFill); }, true},
        {"StartOfWeek", [](auto& C, bool N) { C.SetStartOfWeek(N ? 1 : 0); }, true},
        {"SundayColor", [](auto& C, bool N) { C.SetSundayColor(N ? clMaroon : clRed); }, true},
        {"SaturdayColor", [](auto& C, bool N) { C.SetSaturdayColor(N ? clNavy : clBlue); }, true},
        {"HolidayColor", [](auto& C, bool N) { C.SetHolidayColor(N ? clBlue : clRed); }, true},
        {"SelectedBGColor", [](auto& C, bool N) { C.SetSelectedBGColor(N ? clTeal : clHighlight); },
         true},
        {"SelectedFontColor",
         [](auto& C, bool N) { C.SetSelectedFontColor(N ? clBlack : clHighlightText); }, true},
        {"TodayBGColor", [](auto& C, bool N) { C.SetTodayBGColor(N ? clGray : clWindow); }, true},
        {"TodayFontColor", [](auto& C, bool N) { C.SetTodayFontColor(N ? clBlack : clWindowText); },
         true},
        {"FixedGridLine", [](auto& C, bool N) { C.SetFixedGridLine(!N); }, true},
        {"GridLine", [](auto& C, bool N) { C.SetGridLine(!N); }, true},
        {"Color", [](auto& C, bool N) { C.SetColor(N ? clBtnFace : clWindow); }, true},
        {"MaxYear", [](auto& C, bool N) { C.SetMaxYear(N ? 2035 : 0); }, false},
        {"MinYear", [](auto& C, bool N) { C.SetMinYear(N ? 1970 : 0); }, false},
        {"ReadOnly", [](auto& C, bool N) { C.SetReadOnly(N); }, false},
        {"AutoResize", [](auto& C, bool N) { C.SetAutoResize(N); }, true},
        {"UseCurrentDate", [](auto& C, bool N) { C.SetUseCurrentDate(!N); }, false},
    };
    for (const auto& C : Cases) {
        // The host is declared before the calendar that holds its address, so it is destroyed
        // after it.
        TFakeHost Host;
        TCalendarProbe Cal(&Host);
        Cal.Show(2010, 5, 12);
        Host.Invalidated.clear();
        C.Write(Cal, false);
        EXPECT_TRUE(Host.Invalidated.empty()) << C.Property << " unchanged";
        // The list is not cleared between the two writes: the first must have left it empty, so
        // whatever is in it now comes from this one.
        C.Write(Cal, true);
        EXPECT_EQ(!Host.Invalidated.empty(), C.NewRepaints) << C.Property << " changed";
        // The look may change but the date may not. StartOfWeek shows why the text is read at the
        // current cell: 12 May 2010 is a Wednesday, in column 3 of a week from Sunday but column 2
        // of one from Monday, and the current cell has to move along with it. The year limits 1970
        // and 2035 both leave 2010 inside.
        EXPECT_TRUE(Cal.Shows(2010, 5, 12)) << C.Property;
        EXPECT_EQ(Cal.Changes, 0) << C.Property;
        EXPECT_EQ(Cal.GetCellText(Cal.Col(), Cal.Row()), "12") << C.Property;
    }
}

// The two line properties are views of bits in Options: the fixed lines own 0x3 and the others
// 0xC. Clearing one pair must leave the other and 0x4000 alone, hence 0x400C, then 0x4000, then
// 0x4003.
TEST(WriterTest, ReadsGiveWhatWasWritten) {
    TCalendarProbe Cal;
    Cal.SetFixedGridLine(false);
    EXPECT_FALSE(Cal.FixedGridLine());
    EXPECT_TRUE(Cal.GridLine());
    EXPECT_EQ(Cal.Options(), 0x400C);
    Cal.SetGridLine(false);
    EXPECT_EQ(Cal.Options(), 0x4000);
    Cal.SetFixedGridLine(true);
    EXPECT_EQ(Cal.Options(), 0x4003);
}

// The shared colour writer and reader against the fields behind the named properties: each
// index reaches its own colour, and an unknown index none.
TEST(WriterTest, ColourIndicesReachTheirOwnColours) {
    using TRead = TColor (TGridCalendar::*)() const;
    // Pointers to the named readers give a way to the colours that does not pass through
    // GetCellColor, so a writer and reader that mix up indices in the same way are still caught.
    const struct {
        int Index;
        TRead Read;
    } Colours[] = {
        {TGridCalendar::ccSunday, &TGridCalendar::SundayColor},
        {TGridCalendar::ccSaturday, &TGridCalendar::SaturdayColor},
        {TGridCalendar::ccHoliday, &TGridCalendar::HolidayColor},
        {TGridCalendar::ccSelectedBG, &TGridCalendar::SelectedBGColor},
        {TGridCalendar::ccSelectedFont, &TGridCalendar::SelectedFontColor},
        {TGridCalendar::ccTodayBG, &TGridCalendar::TodayBGColor},
        {TGridCalendar::ccTodayFont, &TGridCalendar::TodayFontColor},
    };
    TCalendarProbe Cal;
    for (const auto& Written : Colours) {
        // Taken anew for each write, because the colours written in earlier rounds are still in
        // place.
        std::vector<TColor> Before;
        for (const auto& C : Colours)
            Before.push_back((Cal.*C.Read)());
        // Adding the index makes each written value different, so a colour that lands in the wrong
        // property cannot pass for the right one.
        const TColor Value = 0x00123456 + Written.Index;
        Cal.SetCellColor(Written.Index, Value);
        for (size_t I = 0; I < std::size(Colours); ++I) {
            const auto& C = Colours[I];
            const TColor Expected = C.Index == Written.Index ? Value : Before[I];
            EXPECT_EQ((Cal.*C.Read)(), Expected)
                << "wrote " << Written.Index << ", read " << C.Index;
            EXPECT_EQ(Cal.GetCellColor(C.Index), (Cal.*C.Read)()) << C.Index;
        }
    }
    std::vector<TColor> Before;
    for (const auto& C : Colours)
        Before.push_back((Cal.*C.Read)());
    // A write to an unknown index is dropped and a read of one gives clBlack, not the clTeal just
    // written. The snapshot above, taken after the last valid write, then shows that none of the
    // seven colours moved.
    for (int Unknown : {1, 5, 7, 12, 22, -2}) {
        Cal.SetCellColor(Unknown, clTeal);
        EXPECT_EQ(Cal.GetCellColor(Unknown), clBlack) << Unknown;
    }
    for (size_t I = 0; I < std::size(Colours); ++I)
        EXPECT_EQ((Cal.*Colours[I].Read)(), Before[I]) << Colours[I].Index;
}

// The default sizes repaint even when written unchanged, as the size rule relies on.
TEST(WriterTest, DefaultSizesAlwaysRepaint) {
    TFakeHost Host;
    TCalendarProbe Cal(&Host);
    Host.Invalidated.clear();
    Cal.SetDefaultColWidth(Cal.DefaultColWidth());
    EXPECT_EQ(Host.Invalidated.size(), 1u);
    Cal.SetDefaultRowHeight(Cal.DefaultRowHeight());
    // The count runs on from the width write: one repaint for each of the two.
    EXPECT_EQ(Host.Invalidated.size(), 2u);
}

// Absurd values are cut down or refused at the writer, so that nothing the grid computes
// from them overflows or indexes past a table. Each write is followed by what reads the
// sizes: a paint, the cell rectangles, points far off, the keys, the size rule and the cell
// texts at extreme coordinates (the sanitizer build shows any overflow).
TEST(WriterTest, AbsurdValuesAreCutOrRefused) {
    using TWrite = std::function<void(TCalendarProbe&)>;
    using TRead = std::function<int(const TCalendarProbe&)>;
    // Read turns each result into an int, so sizes and enumerations share one table. Sizes and
    // counts too large are cut to their maximum, while a value outside an enumeration leaves the
    // one a fresh calendar has. Bounds of INT_MIN give a width of 0, and the border of 2 on either
    // side brings the client width to -4.
    const struct {
        const char* What;
        TWrite Write;
        TRead Read;
        int Expected;
    } Cases[] = {
        {"DefaultColWidth 400 million", [](auto& C) { C.SetDefaultColWidth(400'000'000); },
         [](auto& C) { return C.DefaultColWidth(); }, MaxGridSize},
        {"DefaultColWidth INT_MIN", [](auto& C) { C.SetDefaultColWidth(INT_MIN); },
         [](auto& C) { return C.DefaultColWidth(); }, 0},
        {"DefaultRowHeight INT_MAX", [](auto& C) { C.SetDefaultRowHeight(INT_MAX); },
         [](auto& C) { return C.DefaultRowHeight(); }, MaxGridSize},
        {"GridLineWidth 500 million", [](auto& C) { C.SetGridLineWidth(500'000'000); },
         [](auto& C) { return C.GridLineWidth(); }, MaxGridSize},
        {"GridLineWidth INT_MIN", [](auto& C) { C.SetGridLineWidth(INT_MIN); },
         [](auto& C) { return C.GridLineWidth(); }, 1},
        {"all sizes at once",
         [](auto& C) {
             C.SetDefaultColWidth(INT_MAX), C.SetDefaultRowHeight(INT_MAX);
             C.SetGridLineWidth(INT_MAX);
         },
         [](auto& C) { return C.DefaultColWidth() + C.GridLineWidth(); }, 2 * MaxGridSize},
        {"ColCount INT_MAX", [](auto& C) { C.SetColCount(INT_MAX); },
         [](auto& C) { return C.ColCount(); }, MaxGridCount},
        {"RowCount INT_MAX with the largest rows",
         [](auto& C) {
             // The largest row count, height and line width together put the last row as far down
             // as it can lie, the hardest case for the sums behind the cell rectangles.
             C.SetRowCount(INT_MAX), C.SetDefaultRowHeight(INT_MAX), C.SetGridLineWidth(INT_MAX);
         },
         [](auto& C) { return C.RowCount(); }, MaxGridCount},
        {"bounds INT_MIN", [](auto& C) { C.SetBounds(INT_MIN, INT_MIN); },
         [](auto& C) { return C.ClientWidth(); }, -4},
        {"bounds INT_MAX", [](auto& C) { C.SetBounds(INT_MAX, INT_MAX); },
         [](auto& C) { return C.Width(); }, INT_MAX},
        {"CellAlign 3", [](auto& C) { C.SetCellAlign(TCellAlign(3)); },
         [](auto& C) { return int(C.CellAlign()); }, caCenter},
        {"CellAlign 255", [](auto& C) { C.SetCellAlign(TCellAlign(255)); },
         [](auto& C) { return int(C.CellAlign()); }, caCenter},
        {"CellValign 3", [](auto& C) { C.SetCellValign(TCellValign(3)); },
         [](auto& C) { return int(C.CellValign()); }, cvCenter},
        {"SelectedStyle 3", [](auto& C) { C.SetSelectedStyle(TSelectedStyle(3)); },
         [](auto& C) { return int(C.SelectedStyle()); }, stFill},
        {"DayName 2", [](auto& C) { C.SetDayName(TDayNames(2)); },
         [](auto& C) { return int(C.DayName()); }, dnJapanese},
        {"StartOfWeek 7", [](auto& C) { C.SetStartOfWeek(7); },
         [](auto& C) { return int(C.StartOfWeek()); }, 0},
        {"StartOfWeek 255", [](auto& C) { C.SetStartOfWeek(255); },
         [](auto& C) { return int(C.StartOfWeek()); }, 0},
        {"BorderStyle 2", [](auto& C) { C.SetBorderStyle(TBorderStyle(2)); },
         [](auto& C) { return int(C.BorderStyle()); }, bsSingle},
        {"ScrollBars 9", [](auto& C) { C.SetScrollBars(TScrollStyle(9)); },
         [](auto& C) { return int(C.ScrollBars()); }, ssNone},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.What);
        TFakeHost Host;
        TCalendarProbe Cal(&Host);
        Cal.Show(2015, 2, 14); // day 1 at (0, 1)
        C.Write(Cal);
        EXPECT_EQ(C.Read(Cal), C.Expected);

        TRecordingCanvas Canvas;
        // After the INT_MIN bounds this rectangle has negative width and height, and painting must
        // cope with that too.
        Cal.Paint(Canvas, {0, 0, Cal.ClientWidth(), Cal.ClientHeight()});
        // The format is the same in each case, as the alignments out of range were refused and the
        // default ones still apply.
        for (const TCanvasCall& Call : CallsOfKind(Canvas.Log(), TCanvasCallKind::DrawText))
            EXPECT_EQ(Call.Format, 0x25u) << Call.Text;
        for (int R : {0, Cal.RowCount() - 1})
            for (int Col : {0, Cal.ColCount() - 1}) {
                TRect Rect;
                Cal.GetCellRect(Col, R, Rect);
                EXPECT_EQ(Rect.Width(), Cal.DefaultColWidth()) << Col << "," << R;
                EXPECT_EQ(Rect.Height(), Cal.DefaultRowHeight()) << Col << "," << R;
                // A left edge that overflowed while the column widths were added up would
                // typically come out negative.
                EXPECT_GE(Rect.Left, 0) << Col << "," << R;
            }
        // INT_MAX lies beyond the last cell even with the largest counts and sizes, so all three
        // points must give (-1, -1), no cell.
        for (int X : {INT_MIN, -1, INT_MAX}) {
            int Col, R;
            Cal.CellFromPoint(X, X, Col, R);
            EXPECT_EQ((TPoint{Col, R}), (TPoint{-1, -1})) << X;
        }
        // Nothing is expected directly of the keys or of the resizing below; they run for the
        // arithmetic they set off.
        for (TKey Key : {vkNext, vkPrior, vkEnd, vkHome})
            Cal.PressKey(Key, ssCtrl);
        Cal.SetAutoResize(true);
        Cal.SetBounds(INT_MAX, INT_MAX);
        // Column INT_MAX from Wednesday is a Thursday. Cell (4, 613566758) stands for day
        // 2^32 + 4: a day number that wrapped round in 32 bits would show "4" there.
        Cal.SetStartOfWeek(3);
        Cal.SetDayName(dnEnglish);
        EXPECT_EQ(Cal.GetCellText(INT_MAX, 0), "Thu");
        // INT_MIN is 5 modulo 7, and 3 + 5 = 8 is one day past a full week from Sunday: Monday.
        // Columns have to be reduced before the start of the week is added, since INT_MAX + 3
        // would overflow.
        EXPECT_EQ(Cal.GetCellText(INT_MIN, 0), "Mon");
        // In a week from Wednesday a Sunday stands in column 4, so if the 1st is a Sunday, column
        // 0 of the first week is day 1 - 4 = -3. This needs the keys above to leave such a month
        // on show, as February 2015 is.
        EXPECT_EQ(Cal.FirstCellDay, -3);
        // Row 0 is left out because it holds the day names, which have a text in any column.
        for (int Col : {INT_MIN, 0, 4, INT_MAX})
            for (int R : {INT_MIN, -1, 613'566'758, INT_MAX})
                EXPECT_EQ(Cal.GetCellText(Col, R), "") << Col << "," << R;
    }
}

} // namespace
