// The calendar's three looks: the light one as it always was, high contrast in the system's
// colour pairs with shapes where colours told, and the dark palette with readable contrast.

#include "calendar/CalendarLook.h"
#include "holiday/JpnHoliday.h"
#include "tests/unit/FixedToday.h"
#include "tests/unit/calendar/PaintedCells.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

// WCAG 2's relative luminance of a plain colour and the contrast ratio of two.
double Luminance(TColor Color) {
    const auto Channel = [](int Value) {
        const double C = Value / 255.0;
        return C <= 0.04045 ? C / 12.92 : std::pow((C + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * Channel(Color & 0xFF) + 0.7152 * Channel(Color >> 8 & 0xFF) +
           0.0722 * Channel(Color >> 16 & 0xFF);
}
double ContrastRatio(TColor A, TColor B) {
    const double La = Luminance(A), Lb = Luminance(B);
    return (std::max(La, Lb) + 0.05) / (std::min(La, Lb) + 0.05);
}

TEST(LookTest, ContrastRatioFollowsTheWcagFormula) {
    EXPECT_NEAR(ContrastRatio(clBlack, RGBColor(255, 255, 255)), 21.0, 1e-9);
    EXPECT_NEAR(ContrastRatio(clRed, RGBColor(255, 255, 255)), 4.0, 0.01);
    EXPECT_NEAR(ContrastRatio(clGray, clBlack), 5.32, 0.01);
    EXPECT_NEAR(ContrastRatio(clNavy, clNavy), 1.0, 1e-9);
}

TEST(LookTest, HighContrastWinsOverTheDarkMode) {
    EXPECT_EQ(ChooseLook(false, false), lkLight);
    EXPECT_EQ(ChooseLook(false, true), lkDark);
    EXPECT_EQ(ChooseLook(true, false), lkHighContrast);
    EXPECT_EQ(ChooseLook(true, true), lkHighContrast);
}

// Every text colour of the dark look on every background it can be drawn on: the grid (day
// names and days) and today's cell (today on a Sunday, a Saturday or a holiday, or current).
TEST(LookTest, DarkTextKeepsAContrastOfAtLeastFourAndAHalf) {
    const TLookColors& D = DarkColors;
    ASSERT_EQ(D.SelectedStyle, stNone) << "with another style the current cell's fill counts";
    const struct {
        const char* What;
        TColor Text;
    } Texts[] = {{"numbers", D.GridText},   {"Sundays", D.Sunday},
                 {"Saturdays", D.Saturday}, {"holidays", D.Holiday},
                 {"today", D.TodayFont},    {"the current day", D.SelectedFont}};
    for (const auto& Text : Texts)
        for (TColor Background : {D.Grid, D.TodayBG}) {
            SCOPED_TRACE(testing::Message() << Text.What << " on " << std::hex << Background);
            EXPECT_GE(ContrastRatio(Text.Text, Background), 4.5);
        }
    EXPECT_GE(ContrastRatio(D.FaceText, D.Face), 4.5) << "the header";
}

// Dark means dark: the face and the grid are near black, the numbers near white; Sundays and
// holidays are a red, Saturdays a blue, and today's cell stands out from the grid.
TEST(LookTest, DarkColoursMeanWhatTheLightOnesMean) {
    const TLookColors& D = DarkColors;
    for (TColor Color : {D.Face, D.Grid, D.TodayBG})
        EXPECT_LT(Luminance(Color), 0.06) << std::hex << Color;
    for (TColor Color : {D.FaceText, D.GridText, D.TodayFont, D.SelectedFont})
        EXPECT_GT(Luminance(Color), 0.7) << std::hex << Color;
    const auto Red = [](TColor C) { return C & 0xFF; };
    const auto Green = [](TColor C) { return C >> 8 & 0xFF; };
    const auto Blue = [](TColor C) { return C >> 16 & 0xFF; };
    for (TColor Color : {D.Sunday, D.Holiday})
        EXPECT_GT(Red(Color), 1.5 * std::max(Green(Color), Blue(Color))) << std::hex << Color;
    EXPECT_GT(Blue(D.Saturday), 1.3 * std::max(Red(D.Saturday), Green(D.Saturday)));
    EXPECT_NE(D.TodayBG, D.Grid);
    for (TColor Color : {D.Face, D.FaceText, D.Grid, D.GridText, D.Sunday, D.Saturday, D.Holiday,
                         D.TodayBG, D.TodayFont, D.SelectedFont, D.EdgeLight, D.EdgeShadow})
        EXPECT_FALSE(IsSystemColor(Color)) << "a light scheme's colour on a dark face";
}

// May 2019 from Sunday: day 1 at (3, 1); 3 to 6 May are holidays, 4 May a Saturday at (6, 1),
// 5 May a Sunday at (0, 2), 12 May a Sunday and no holiday at (0, 3), 11 May a Saturday at
// (6, 2). The current cell is 20 May at (1, 4).
class CalendarLookTest : public ::testing::Test {
protected:
    CalendarLookTest() {
        UseCalendarLook(Cal);
        Cal.Show(2019, 5, 20);
        Holidays.SetMonth(2019, 5);
        Cal.OnCheckHoliday = [this](bool& IsHoliday, int, int, int D) {
            IsHoliday = Holidays.IsHoliday(D) && D != 0;
        };
    }
    TPaint PaintAll() {
        Canvas.ClearLog();
        Cal.Paint(Canvas, {0, 0, Cal.ClientWidth(), Cal.ClientHeight()});
        return ReadPaint(Cal, Canvas.Log());
    }

    FixedToday Today{2019, 5, 15}; // Wednesday at (3, 3)
    TFakeHost Host;
    TCalendarProbe Cal{&Host};
    TJpnHoliday Holidays;
    TRecordingCanvas Canvas;
};

// The light look is the one the window always had.
TEST_F(CalendarLookTest, LightLookKeepsTheWindowsColours) {
    const TFont Font = Cal.Font();
    EXPECT_EQ(Font.Name, "ＭＳ Ｐゴシック");
    EXPECT_EQ(Font.Color, clWindowText);
    EXPECT_FALSE(Font.Bold || Font.Underline);
    const struct {
        const char* What;
        TColor Actual, Expected;
    } Colors[] = {
        {"Color", Cal.Color(), clBtnFace},
        {"FixedColor", Cal.FixedColor(), clBtnFace},
        {"SundayColor", Cal.SundayColor(), clMaroon},
        {"SaturdayColor", Cal.SaturdayColor(), clNavy},
        {"HolidayColor", Cal.HolidayColor(), clRed},
        {"SelectedBGColor", Cal.SelectedBGColor(), clTeal},
        {"SelectedFontColor", Cal.SelectedFontColor(), clBlack},
        {"TodayBGColor", Cal.TodayBGColor(), clGray},
        {"TodayFontColor", Cal.TodayFontColor(), clBlack},
        {"the face", LightColors.Face, clBtnFace},
        {"the header's text", LightColors.FaceText, clWindowText},
        {"the light edge", LightColors.EdgeLight, clBtnHighlight},
        {"the dark edge", LightColors.EdgeShadow, clBtnShadow},
    };
    for (const auto& C : Colors)
        EXPECT_EQ(C.Actual, C.Expected) << C.What;
    EXPECT_EQ(Cal.SelectedStyle(), stNone);
    EXPECT_EQ(Cal.DayMarking(), dmColor);
    // No shape anywhere: no cell is framed, no text bold or underlined.
    for (const auto& [Place, Cell] : PaintAll().Cells) {
        SCOPED_TRACE(testing::Message() << Place.first << "," << Place.second);
        EXPECT_FALSE(Cell.Framed);
        EXPECT_FALSE(Cell.TextFont.Bold || Cell.TextFont.Underline);
    }
}

// A look switched back to light is the light look again, whatever came before.
TEST_F(CalendarLookTest, SwitchingBackGivesTheLightLookAgain) {
    const TPaint Light = PaintAll();
    for (TLook Look : {lkDark, lkHighContrast, lkLight})
        UseCalendarColors(Cal, Look);
    const TPaint Again = PaintAll();
    for (const auto& [Place, Cell] : Light.Cells) {
        const TPaintedCell& Other = Again.At(Place.first, Place.second);
        EXPECT_EQ(Other.Background, Cell.Background);
        EXPECT_EQ(Other.TextFont, Cell.TextFont);
        EXPECT_EQ(Other.Framed, Cell.Framed);
    }
}

// With high contrast every colour the grid paints is a system colour, each text on the
// background of its own pair; Sundays and holidays are bold and underlined, today is framed.
TEST_F(CalendarLookTest, HighContrastPaintsSystemPairsAndShapes) {
    UseCalendarColors(Cal, lkHighContrast);
    const TPaint P = PaintAll();
    const struct {
        int Col, Row;
        const char* What;
        TColor Background, Text;
        bool Shaped, Framed;
    } Cases[] = {
        {0, 0, "Sun", clWindow, clWindowText, true, false},
        {6, 0, "Sat", clWindow, clWindowText, false, false},
        {3, 0, "Wed", clWindow, clWindowText, false, false},
        {0, 2, "Sunday 5, a holiday", clWindow, clWindowText, true, false},
        {0, 3, "Sunday 12", clWindow, clWindowText, true, false},
        {5, 1, "Friday 3, a holiday", clWindow, clWindowText, true, false},
        {4, 1, "Thursday 2", clWindow, clWindowText, false, false},
        {6, 1, "Saturday 4, a holiday", clWindow, clWindowText, true, false},
        {6, 2, "Saturday 11", clWindow, clWindowText, false, false},
        {2, 3, "Tuesday 14", clWindow, clWindowText, false, false},
        {3, 3, "today", clHighlight, clHighlightText, false, true},
        {1, 4, "the current day", clHighlight, clHighlightText, false, false},
        {1, 1, "an empty cell", clWindow, clWindowText, false, false},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.What);
        const TPaintedCell& Cell = P.At(Case.Col, Case.Row);
        EXPECT_EQ(Cell.Background, Case.Background);
        EXPECT_EQ(Cell.TextColor, Case.Text);
        EXPECT_EQ(Cell.TextFont.Bold, Case.Shaped);
        EXPECT_EQ(Cell.TextFont.Underline, Case.Shaped);
        EXPECT_EQ(Cell.Framed, Case.Framed);
        if (Cell.Framed) {
            // Two pixels wide: the bitmap's edge and the ring inside it, in the text's colour.
            const TRect Box{0, 0, Cell.Rect.Width(), Cell.Rect.Height()};
            ASSERT_EQ(Cell.Frames.size(), 2u);
            EXPECT_EQ(Cell.Frames[0].Rect, Box);
            EXPECT_EQ(Cell.Frames[1].Rect, Box.Inflated(-1, -1));
            for (const TCanvasCall& Frame : Cell.Frames)
                EXPECT_EQ(Frame.Brush.Color, Case.Text) << "the frame in the text's colour";
        }
    }
    for (const TCanvasCall& Call : Canvas.Log()) {
        if (Call.Kind == TCanvasCallKind::CreateBitmap || Call.Kind == TCanvasCallKind::CopyRect ||
            Call.Kind == TCanvasCallKind::ReleaseBitmap)
            continue;
        EXPECT_TRUE(IsSystemColor(Call.Brush.Color)) << std::hex << Call.Brush.Color;
        if (Call.Kind == TCanvasCallKind::DrawText) {
            EXPECT_TRUE(IsSystemColor(Call.Font.Color)) << std::hex << Call.Font.Color;
        }
    }
}

// Today on a Sunday that is a holiday keeps the text of today's pair, and both shapes; once
// the current day moves off it, it is still told by its frame.
TEST_F(CalendarLookTest, HighContrastTodayOnASundayHoliday) {
    const FixedToday SundayHoliday(2019, 5, 5);
    UseCalendarColors(Cal, lkHighContrast);
    for (bool Current : {false, true}) {
        SCOPED_TRACE(Current ? "current" : "not current");
        if (Current) Cal.Show(2019, 5, 5);
        const TPaintedCell Cell = PaintAll().At(0, 2);
        EXPECT_EQ(Cell.Background, clHighlight);
        EXPECT_EQ(Cell.TextColor, clHighlightText);
        EXPECT_TRUE(Cell.TextFont.Bold && Cell.TextFont.Underline);
        EXPECT_TRUE(Cell.Framed);
        EXPECT_EQ(Cell.FrameColor, clHighlightText);
    }
}

TEST_F(CalendarLookTest, DarkLookPaintsItsPalette) {
    UseCalendarColors(Cal, lkDark);
    const TPaint P = PaintAll();
    const TLookColors& D = DarkColors;
    const struct {
        int Col, Row;
        const char* What;
        TColor Background, Text;
    } Cases[] = {
        {0, 0, "Sun", D.Grid, D.Sunday},
        {6, 0, "Sat", D.Grid, D.Saturday},
        {3, 0, "Wed", D.Grid, D.GridText},
        {0, 3, "Sunday 12", D.Grid, D.Sunday},
        {6, 2, "Saturday 11", D.Grid, D.Saturday},
        {6, 1, "Saturday 4, a holiday", D.Grid, D.Holiday},
        {2, 3, "Tuesday 14", D.Grid, D.GridText},
        {3, 3, "today", D.TodayBG, D.TodayFont},
        {1, 4, "the current day", D.Grid, D.SelectedFont},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.What);
        const TPaintedCell& Cell = P.At(Case.Col, Case.Row);
        EXPECT_EQ(Cell.Background, Case.Background);
        EXPECT_EQ(Cell.TextColor, Case.Text);
        EXPECT_FALSE(Cell.Framed);
    }
}

} // namespace
