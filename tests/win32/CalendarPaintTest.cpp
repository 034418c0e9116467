// The calendar painted by GDI, read back from a DIB section by pixel colours: what the
// recording-canvas tests cannot see (the fonts, the text colours as pixels, the lines and
// the area no cell covers), and that painting leaks no GDI object.

#include "ui/win32/GdiCanvas.h"
#include "ui/win32/Handles.h"

#include "tests/win32/DibSurface.h"

#include "calendar/CalendarLook.h"
#include "calendar/GridCalendar.h"
#include "holiday/JpnHoliday.h"
#include "tests/unit/FixedToday.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

namespace {

// One paint as the grid's window does it: a fresh canvas on the DC, the window's font cache.
void PaintAll(TGridCalendar& Cal, TDibSurface& Surface,
              const std::shared_ptr<TGdiFontCache>& Fonts) {
    TGdiCanvas Canvas(Surface.DC(), Fonts);
    Cal.Paint(Canvas, {0, 0, Cal.ClientWidth(), Cal.ClientHeight()});
}

constexpr COLORREF Black = RGB(0, 0, 0), Maroon = RGB(128, 0, 0), Navy = RGB(0, 0, 128),
                   Gray = RGB(128, 128, 128), Silver = RGB(192, 192, 192), Red = RGB(255, 0, 0);

// The settings that the main window gives its calendar.
void UseMainWindowSettings(TGridCalendar& Cal, TJpnHoliday& Holidays) {
    UseCalendarLook(Cal);
    Cal.SetBounds(211, 177);
    Holidays.SetMonth(Cal.Year(), Cal.Month());
    Cal.OnCheckHoliday = [&Holidays](bool& IsHoliday, int, int, int ADay) {
        IsHoliday = Holidays.IsHoliday(ADay);
    };
}

// July 2019 from Sunday: Monday 1 July sits at (1, 1), so day D at (D % 7, 1 + D / 7), and
// (0, 1) is empty. Today, Wednesday 10 July at (3, 2), is also the current cell. Saturday
// 20 July at (6, 3) is a holiday; Sunday 14 July at (0, 3) is not. The cells are 30 x 25
// without lines: 210 x 175 of the 211 x 177 client area.
class MainWindowCalendar : public testing::Test {
protected:
    MainWindowCalendar() {
        UseMainWindowSettings(Cal, Holidays);
        PaintAll(Cal, Surface, Fonts);
    }

    static constexpr int TodayCol = 3, TodayRow = 2;

    COLORREF BackgroundOf(int ACol, int ARow) const {
        return ACol == TodayCol && ARow == TodayRow ? Gray : ButtonFace;
    }

    FixedToday Today{2019, 7, 10}; // before the calendar, which shows today's date
    TGridCalendar Cal{nullptr};
    TJpnHoliday Holidays;
    std::shared_ptr<TGdiFontCache> Fonts = std::make_shared<TGdiFontCache>();
    TDibSurface Surface{211, 177};
    const COLORREF ButtonFace = GetSysColor(COLOR_BTNFACE);
    const COLORREF WindowText = GetSysColor(COLOR_WINDOWTEXT);
};

TEST_F(MainWindowCalendar, ShowsTheMonthItWasSetUpFor) {
    ASSERT_EQ(Cal.Year(), 2019);
    ASSERT_EQ(Cal.Month(), 7);
    ASSERT_EQ(Cal.ClientWidth(), 211);
    ASSERT_EQ(Cal.CellRect(6, 6), (TRect{180, 150, 210, 175}));
    EXPECT_EQ(Cal.GetCellText(TodayCol, TodayRow), "10");
    EXPECT_EQ(Cal.GetCellText(6, 3), "20");
    EXPECT_TRUE(Holidays.IsHoliday(20));
    EXPECT_FALSE(Holidays.IsHoliday(14));
}

// The text box of a cell is its rectangle shrunk by 2, so the two outer pixels all round
// are background only. Cells abut without lines: the last pixel of one cell and the first
// of the next are each their own cell's background.
TEST_F(MainWindowCalendar, CellsAbutWithTheirBackgroundsAndNoLines) {
    for (int R = 0; R < 7; ++R)
        for (int C = 0; C < 7; ++C) {
            SCOPED_TRACE(testing::Message() << "cell " << C << "," << R);
            const TRect Rect = Cal.CellRect(C, R);
            const TRect Inner = Rect.Inflated(-2, -2);
            const COLORREF Expected = BackgroundOf(C, R);
            const int Margin = Rect.Width() * Rect.Height() - Inner.Width() * Inner.Height();
            EXPECT_EQ(Surface.CountIn(Rect, Expected) - Surface.CountIn(Inner, Expected), Margin);
        }
}

TEST_F(MainWindowCalendar, AreaRightAndBelowTheCellsIsTheButtonFace) {
    EXPECT_EQ(Surface.CountIn({210, 0, 211, 177}, ButtonFace), 177);
    EXPECT_EQ(Surface.CountIn({0, 175, 211, 177}, ButtonFace), 2 * 211);
}

TEST_F(MainWindowCalendar, TodaysCellIsGrayWithBlackText) {
    const TRect Rect = Cal.CellRect(TodayCol, TodayRow);
    EXPECT_EQ(Surface.Pixel(Rect.Left + 1, Rect.Top + 1), Gray);
    EXPECT_GT(Surface.CountIn(Rect, Gray), Rect.Width() * Rect.Height() / 2);
    EXPECT_GT(Surface.CountIn(Rect, Black), 0);
    EXPECT_EQ(Surface.CountIn(Rect, ButtonFace), 0);
}

// Text is smoothed at its edges, so each cell is searched for its exact colour rather than
// read at one pixel; no blend of a colour with the background gives one of the others.
TEST_F(MainWindowCalendar, TextColoursByColumnHolidayAndToday) {
    const struct {
        int Col, Row;
        const char* What;
        COLORREF Text;
        std::initializer_list<COLORREF> Absent;
    } Cases[] = {
        {0, 0, "Sun", Maroon, {Red, Black}},
        {6, 0, "Sat", Navy, {Red, Black}},
        {3, 0, "Wed", WindowText, {Red, Maroon, Navy}},
        {0, 3, "Sunday 14", Maroon, {Red, Black}},
        {0, 2, "Sunday 7", Maroon, {Red, Black}},
        {6, 2, "Saturday 13", Navy, {Red, Black}},
        {6, 3, "Saturday 20, a holiday", Red, {Navy, Maroon}},
        {2, 2, "Tuesday 9", WindowText, {Red, Maroon, Navy}},
        {TodayCol, TodayRow, "today, the current cell", Black, {Red, Maroon, Navy}},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.What);
        const TRect Rect = Cal.CellRect(Case.Col, Case.Row);
        EXPECT_GT(Surface.CountIn(Rect, Case.Text), 0);
        for (COLORREF Other : Case.Absent)
            EXPECT_EQ(Surface.CountIn(Rect, Other), 0) << std::hex << Other;
    }
    const TRect Empty = Cal.CellRect(0, 1);
    EXPECT_EQ(Surface.CountIn(Empty, ButtonFace), Empty.Width() * Empty.Height());
}

// A calendar as constructed: lines one pixel wide, a bordered 221 x 221 client area, 31 x 31
// pitch, the header row 31 pixels high with its line.
class DefaultCalendar : public testing::Test {
protected:
    void Paint() { PaintAll(Cal, Surface, std::make_shared<TGdiFontCache>()); }

    FixedToday Today{2019, 7, 10};
    TGridCalendar Cal{nullptr};
    TDibSurface Surface{Cal.ClientWidth(), Cal.ClientHeight()};
};

TEST_F(DefaultCalendar, HeaderLinesAreBlackAndBodyLinesSilverOrGrayOnSilver) {
    ASSERT_EQ(Cal.CellRect(0, 0), (TRect{0, 0, 30, 30}));
    ASSERT_EQ(Cal.CellRect(1, 1), (TRect{31, 31, 61, 61}));
    const TRect HeaderLine{30, 0, 31, 31}, UnderHeader{0, 30, 217, 31};
    const TRect BodyLine{30, 31, 31, 217}, UnderRow1{0, 61, 217, 62};
    const struct {
        TColor Color;
        COLORREF Body;
    } Cases[] = {{clWindow, Silver}, {clSilver, Gray}};
    for (const auto& Case : Cases) {
        SCOPED_TRACE(testing::Message() << "Color " << std::hex << Case.Color);
        Cal.SetColor(Case.Color);
        Paint();
        EXPECT_EQ(Surface.CountIn(HeaderLine, Black), 31);
        EXPECT_EQ(Surface.CountIn(UnderHeader, Black), 217);
        EXPECT_EQ(Surface.CountIn(BodyLine, Case.Body), 186);
        EXPECT_EQ(Surface.CountIn(UnderRow1, Case.Body), 217);
        EXPECT_EQ(Surface.Pixel(29, 40), ColorToRGB(Case.Color)) << "left of the line";
        EXPECT_EQ(Surface.Pixel(31, 40), ColorToRGB(Case.Color)) << "right of the line";
    }
}

// Header cells get the raised inner edge inside their own rectangle; day cells never do.
TEST_F(DefaultCalendar, HeaderCellsAreRaised) {
    Cal.SetColor(clTeal);
    Paint();
    const COLORREF Light = GetSysColor(COLOR_BTNHIGHLIGHT), Shadow = GetSysColor(COLOR_BTNSHADOW);
    const COLORREF Face = GetSysColor(COLOR_BTNFACE), Teal = RGB(0, 128, 128);
    ASSERT_NE(Light, Face);
    ASSERT_NE(Shadow, Face);
    for (int C : {0, 3, 6}) {
        SCOPED_TRACE(testing::Message() << "column " << C);
        const TRect Head = Cal.CellRect(C, 0), Day = Cal.CellRect(C, 1);
        EXPECT_EQ(Surface.Pixel(Head.Left + 15, Head.Top), Light);
        EXPECT_EQ(Surface.Pixel(Head.Left, Head.Top + 15), Light);
        EXPECT_EQ(Surface.Pixel(Head.Right - 1, Head.Top + 15), Shadow);
        EXPECT_EQ(Surface.Pixel(Head.Left + 15, Head.Bottom - 1), Shadow);
        EXPECT_EQ(Surface.Pixel(Head.Left + 1, Head.Top + 1), Face);
        EXPECT_EQ(Surface.CountIn({Day.Left, Day.Top, Day.Right, Day.Top + 1}, Teal), 30);
        EXPECT_EQ(Surface.CountIn({Day.Right - 1, Day.Top, Day.Right, Day.Bottom}, Teal), 30);
    }
}

// With stLine the current cell (today, (3, 2)) keeps Color inside a one-pixel frame in
// SelectedBGColor that the background does not cover.
TEST_F(DefaultCalendar, LineStyleFramesTheCurrentCell) {
    Cal.SetSelectedStyle(stLine);
    Paint();
    const COLORREF Frame = GetSysColor(COLOR_HIGHLIGHT), Window = GetSysColor(COLOR_WINDOW);
    ASSERT_NE(Frame, Window);
    const TRect R = Cal.CellRect(3, 2);
    ASSERT_EQ(Cal.GetCellText(3, 2), "10");
    EXPECT_EQ(Surface.CountIn({R.Left, R.Top, R.Right, R.Top + 1}, Frame), R.Width());
    EXPECT_EQ(Surface.CountIn({R.Left, R.Bottom - 1, R.Right, R.Bottom}, Frame), R.Width());
    EXPECT_EQ(Surface.CountIn({R.Left, R.Top, R.Left + 1, R.Bottom}, Frame), R.Height());
    EXPECT_EQ(Surface.CountIn({R.Right - 1, R.Top, R.Right, R.Bottom}, Frame), R.Height());
    EXPECT_EQ(Surface.Pixel(R.Left + 1, R.Top + 1), Window);
    const TRect Other = Cal.CellRect(2, 2);
    EXPECT_EQ(Surface.CountIn(Other, Frame), 0);
}

// What an OnDrawCell handler draws on the control's canvas stays on the control.
TEST_F(DefaultCalendar, OnDrawCellDrawsOnTheControl) {
    const TRect Cell = Cal.CellRect(2, 3);
    const TRect Mark{Cell.Left + 3, Cell.Top + 3, Cell.Left + 8, Cell.Top + 8};
    Cal.OnDrawCell = [&](TObject*, int C, int R, const TRect&, TGridDrawState) {
        if (C != 2 || R != 3) return;
        Cal.Canvas()->Brush = {clTeal, bsSolid};
        Cal.Canvas()->FillRect(Mark);
    };
    Paint();
    const COLORREF Teal = RGB(0, 128, 128);
    EXPECT_EQ(Surface.CountIn(Mark, Teal), Mark.Width() * Mark.Height());
    EXPECT_EQ(Surface.CountIn(Cell, Teal), Mark.Width() * Mark.Height());
    EXPECT_EQ(Surface.Pixel(Cell.Left + 1, Cell.Top + 1), GetSysColor(COLOR_WINDOW));
}

// How many more GDI objects the process could create. Wine's GetGuiResources reports no GDI
// objects, but its handle table has a fixed size, so what is left of it tells how many
// objects the process holds, including any made without our wrappers.
int FreeGdiHandles() {
    std::vector<TOwnedBrush> Probe;
    while (Probe.size() < 1'000'000) {
        TOwnedBrush Brush(CreateSolidBrush(RGB(1, 2, 3)));
        if (!Brush) break;
        Probe.push_back(std::move(Brush));
    }
    return static_cast<int>(Probe.size());
}

// A paint makes its cells' bitmaps and DCs and releases them all before it ends; the font
// stays in the window's cache. So after the first paint (which also lets GDI make what it
// makes once per process) the objects held must not change at all: counted by our wrappers,
// asked of GDI where it answers, and otherwise measured by what is left of the handle table.
TEST(CalendarPaintSoak, TenThousandPaintsLeakNoGdiObject) {
    constexpr int Paints = 10000;
    FixedToday Today(2019, 7, 10);
    TGridCalendar Cal(nullptr);
    TJpnHoliday Holidays;
    UseMainWindowSettings(Cal, Holidays);
    TDibSurface Surface(211, 177);
    const auto Fonts = std::make_shared<TGdiFontCache>();

    PaintAll(Cal, Surface, Fonts);
    const int LiveAfterFirst = GdiLiveObjects();
    const DWORD GuiAfterFirst = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);
    const int FreeAfterFirst = GuiAfterFirst == 0 ? FreeGdiHandles() : 0;
    for (int Round = 1; Round < Paints; ++Round) {
        if (Round == Paints - 1) Surface.Clear();
        PaintAll(Cal, Surface, Fonts);
    }
    EXPECT_EQ(GdiLiveObjects(), LiveAfterFirst);
    if (GuiAfterFirst != 0) {
        EXPECT_EQ(GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS), GuiAfterFirst);
    } else {
        EXPECT_EQ(FreeGdiHandles(), FreeAfterFirst);
    }
    // The last paint still drew the whole calendar onto a cleared surface.
    EXPECT_EQ(Surface.CountIn({210, 0, 211, 177}, GetSysColor(COLOR_BTNFACE)), 177);
    EXPECT_GT(Surface.CountIn(Cal.CellRect(6, 3), Red), 0);
    EXPECT_GT(Surface.CountIn(Cal.CellRect(3, 2), Gray), 0);
}

} // namespace
