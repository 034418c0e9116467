#include "calendar/CalendarLook.h"
#include "holiday/JpnHoliday.h"
#include "tests/unit/FixedToday.h"
#include "tests/unit/calendar/PaintedCells.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>
#include <vector>

namespace {

// May 2019 from Sunday: day 1 at (3, 1); 3 to 6 May are holidays, 4 May a Saturday at (6, 1),
// 5 May a Sunday at (0, 2); (0, 1) is empty. Today is Wednesday 15 May at (3, 3).
class PaintTest : public ::testing::Test {
protected:
    PaintTest() : Today(2019, 5, 15) {
        Cal.Show(2019, 5, 20); // the current cell is (1, 4)
        Holidays.SetMonth(2019, 5);
        Cal.OnCheckHoliday = [this](bool& IsHoliday, int Y, int M, int D) {
            Asked.emplace_back(Y, M, D);
            IsHoliday = Holidays.IsHoliday(D) && D != 0;
        };
    }
    TPaint PaintAll() {
        Canvas.ClearLog();
        Asked.clear();
        Cal.Paint(Canvas, {0, 0, Cal.ClientWidth(), Cal.ClientHeight()});
        return ReadPaint(Cal, Canvas.Log());
    }
    // The settings that the main window gives its calendar.
    void UseMainWindowSettings() { UseCalendarLook(Cal); }

    FixedToday Today;
    TFakeHost Host;
    TCalendarProbe Cal{&Host};
    TJpnHoliday Holidays;
    TRecordingCanvas Canvas;
    std::vector<std::tuple<int, int, int>> Asked;
};

TEST_F(PaintTest, HeaderCells) {
    const TPaint P = PaintAll();
    for (int C = 0; C < 7; ++C) {
        const TPaintedCell& Cell = P.At(C, 0);
        EXPECT_EQ(Cell.Background, clBtnFace) << C;
        EXPECT_EQ(Cell.Text, Cal.GetCellText(C, 0)) << C;
        EXPECT_EQ(Cell.TextColor, C == 0 ? clRed : C == 6 ? clBlue : clWindowText) << C;
        EXPECT_TRUE(Cell.Edged) << C;
        // The edge lies on the bitmap's own border, the cell's outermost pixels.
        EXPECT_EQ(Cell.EdgeRect, (TRect{0, 0, Cell.Rect.Width(), Cell.Rect.Height()})) << C;
    }
    for (int R = 1; R < 7; ++R)
        for (int C = 0; C < 7; ++C)
            EXPECT_FALSE(P.At(C, R).Edged) << C << "," << R;
    // Only the 42 day cells are asked about holidays.
    EXPECT_EQ(Asked.size(), 42u);
    Cal.SetCtl3D(false);
    EXPECT_FALSE(PaintAll().At(2, 0).Edged);
    Cal.SetCtl3D(true);
    Cal.SetFixedCell3D(false);
    EXPECT_FALSE(PaintAll().At(2, 0).Edged);
}

TEST_F(PaintTest, CellsOutsideTheMonth) {
    const TPaint P = PaintAll();
    const TPaintedCell& Empty = P.At(0, 1);
    EXPECT_EQ(Empty.Background, clWindow);
    EXPECT_EQ(Empty.Text, "");
    int AskedWithZero = 0;
    for (auto [Y, M, D] : Asked) {
        EXPECT_EQ(Y, 2019);
        EXPECT_EQ(M, 5);
        AskedWithZero += D == 0;
    }
    EXPECT_EQ(AskedWithZero, 42 - 31);
}

// Each cell's bitmap gets the whole font of the control, not just its colour.
TEST_F(PaintTest, CellTextIsDrawnInTheControlsFont) {
    TFont Font;
    Font.Name = "Arial";
    Font.Height = -15;
    Font.Bold = true;
    Font.Charset = 128;
    Font.Color = clGray;
    Cal.SetFont(Font);
    Cal.OnCheckHoliday = nullptr;
    for (const auto& [Where, Cell] : PaintAll().Cells) {
        TFont Drawn = Cell.TextFont;
        const TColor Expected = Where.first == 0    ? clRed
                                : Where.first == 6  ? clBlue
                                : Cell.Text == "20" ? clHighlightText // the current cell
                                : Cell.Text == "15" ? clWindowText    // today
                                                    : clGray;
        EXPECT_EQ(Drawn.Color, Expected) << Cell.Text;
        Drawn.Color = Font.Color;
        EXPECT_EQ(Drawn, Font) << Cell.Text;
    }
}

// The handler starts from false and is asked about the shown month, not today's, day by day.
TEST_F(PaintTest, OnCheckHolidayIsAskedAboutTheShownMonth) {
    std::vector<bool> OnEntry;
    Cal.OnCheckHoliday = [&](bool& IsHoliday, int Y, int M, int D) {
        OnEntry.push_back(IsHoliday);
        Asked.emplace_back(Y, M, D);
    };
    Cal.SetHolidayColor(clTeal);
    for (auto [Y, M, Length] : {std::tuple{2019, 6, 30}, {2018, 5, 31}, {2020, 2, 29}}) {
        Cal.Show(Y, M, 1);
        OnEntry.clear();
        const TPaint P = PaintAll();
        EXPECT_EQ(OnEntry, std::vector<bool>(42, false)) << Y << "-" << M;
        std::vector<int> Days(32);
        for (auto [AskedY, AskedM, D] : Asked) {
            EXPECT_EQ(AskedY, Y);
            EXPECT_EQ(AskedM, M);
            ++Days[D];
        }
        EXPECT_EQ(Days[0], 42 - Length) << Y << "-" << M;
        for (int D = 1; D <= 31; ++D)
            EXPECT_EQ(Days[D], D <= Length ? 1 : 0) << Y << "-" << M << "-" << D;
        for (const auto& [Where, Cell] : P.Cells)
            EXPECT_NE(Cell.TextColor, clTeal) << Cell.Text; // nobody said holiday
    }
}

TEST_F(PaintTest, TextColours) {
    const TPaint P = PaintAll();
    EXPECT_EQ(P.At(3, 3).Text, "15");
    EXPECT_EQ(P.At(3, 3).Background, clWindow); // today keeps Color by default...
    EXPECT_EQ(P.At(3, 3).TextColor, clWindowText);
    EXPECT_EQ(P.At(6, 1).Text, "4");
    EXPECT_EQ(P.At(6, 1).TextColor, clRed);        // a Saturday holiday
    EXPECT_EQ(P.At(6, 2).TextColor, clBlue);       // 11 May, a Saturday
    EXPECT_EQ(P.At(0, 3).TextColor, clRed);        // 12 May, a Sunday
    EXPECT_EQ(P.At(1, 2).TextColor, clRed);        // 6 May, a substitute holiday
    EXPECT_EQ(P.At(2, 2).TextColor, clWindowText); // 7 May
    Cal.SetTodayBGColor(clGray);
    Cal.SetTodayFontColor(clTeal);
    Cal.SetHolidayColor(clNavy);
    const TPaint Q = PaintAll();
    EXPECT_EQ(Q.At(3, 3).Background, clGray);
    EXPECT_EQ(Q.At(3, 3).TextColor, clTeal);
    EXPECT_EQ(Q.At(6, 1).TextColor, clNavy);
}

TEST_F(PaintTest, TodayOnlyInTodaysMonthAndYear) {
    Cal.SetTodayBGColor(clGray);
    for (auto [Y, M] : {std::pair{2018, 5}, {2019, 6}, {2019, 4}}) {
        Cal.Show(Y, M, 1);
        const TPaint P = PaintAll();
        for (const auto& [Where, Cell] : P.Cells)
            EXPECT_NE(Cell.Background, clGray) << Y << "-" << M << " " << Cell.Text;
    }
}

TEST_F(PaintTest, TodayOnASundayHoliday) {
    FixedToday Sunday(2019, 5, 5);
    Cal.SetTodayBGColor(clGray);
    Cal.SetTodayFontColor(clTeal);
    EXPECT_EQ(PaintAll().At(0, 2).Background, clGray);
    EXPECT_EQ(PaintAll().At(0, 2).TextColor, clRed); // the holiday rule comes after Sunday
    Cal.OnCheckHoliday = nullptr;
    EXPECT_EQ(PaintAll().At(0, 2).TextColor, clRed); // now the Sunday colour
    Cal.SetSundayColor(clMaroon);
    EXPECT_EQ(PaintAll().At(0, 2).TextColor, clMaroon);
}

TEST_F(PaintTest, SelectedStyles) {
    Cal.SetTodayBGColor(clGray);
    // stFill: the current cell's own colours, also on today's cell.
    TPaint P = PaintAll();
    EXPECT_EQ(P.At(1, 4).Background, clHighlight);
    EXPECT_EQ(P.At(1, 4).TextColor, clHighlightText);
    Cal.SetDay(15);
    P = PaintAll();
    EXPECT_EQ(P.At(3, 3).Background, clHighlight);
    EXPECT_EQ(P.At(3, 3).TextColor, clHighlightText);
    // stLine: Color inside a frame, also on today's cell; no other cell framed.
    Cal.SetSelectedStyle(stLine);
    P = PaintAll();
    EXPECT_EQ(P.At(3, 3).Background, clWindow);
    EXPECT_TRUE(P.At(3, 3).Framed);
    EXPECT_EQ(P.At(3, 3).FrameColor, clHighlight);
    EXPECT_EQ(P.At(3, 3).TextColor, clHighlightText);
    int Frames = 0;
    for (const auto& [Where, Cell] : P.Cells)
        Frames += Cell.Framed;
    EXPECT_EQ(Frames, 1);
    // stNone with the main window's colours: only black text marks the current cell.
    UseMainWindowSettings();
    Cal.SetDay(5); // a Sunday holiday
    P = PaintAll();
    EXPECT_EQ(P.At(0, 2).Background, clBtnFace);
    EXPECT_EQ(P.At(0, 2).TextColor, clBlack);
    EXPECT_FALSE(P.At(0, 2).Framed);
    Cal.SetDay(15);
    P = PaintAll();
    EXPECT_EQ(P.At(3, 3).Background, clGray);
    EXPECT_EQ(P.At(3, 3).TextColor, clBlack);
    EXPECT_EQ(P.At(0, 2).TextColor, clRed);
}

TEST_F(PaintTest, StartOfWeekMovesTheWeekendColours) {
    const struct {
        TDayOfWeek StartOfWeek;
        int SundayCol, SaturdayCol;
    } Cases[] = {{0, 0, 6}, {1, 6, 5}, {6, 1, 0}};
    Cal.OnCheckHoliday = nullptr;
    for (const auto& C : Cases) {
        Cal.SetStartOfWeek(C.StartOfWeek);
        const TPaint P = PaintAll();
        for (int Col = 0; Col < 7; ++Col)
            for (int R : {0, 3}) {
                const TColor Expected = Col == C.SundayCol                    ? clRed
                                        : Col == C.SaturdayCol                ? clBlue
                                        : R == 3 && P.At(Col, R).Text == "20" ? clHighlightText
                                                                              : clWindowText;
                EXPECT_EQ(P.At(Col, R).TextColor, Expected)
                    << "start " << int(C.StartOfWeek) << " cell " << Col << "," << R;
            }
    }
}

TEST_F(PaintTest, TextFormats) {
    const struct {
        TCellAlign Align;
        TCellValign Valign;
        TTextFormat Format;
    } Cases[] = {
        {caLeftJustify, cvTop, 0x20},     {caLeftJustify, cvCenter, 0x24},
        {caLeftJustify, cvBottom, 0x28},  {caRightJustify, cvTop, 0x22},
        {caRightJustify, cvCenter, 0x26}, {caRightJustify, cvBottom, 0x2A},
        {caCenter, cvTop, 0x21},          {caCenter, cvCenter, 0x25},
        {caCenter, cvBottom, 0x29},
    };
    for (const auto& C : Cases) {
        Cal.SetCellAlign(C.Align);
        Cal.SetCellValign(C.Valign);
        const TPaint P = PaintAll();
        for (const auto& [Where, Cell] : P.Cells)
            EXPECT_EQ(Cell.Format, C.Format) << int(C.Align) << "," << int(C.Valign);
    }
}

TEST_F(PaintTest, EachCellIsOneBitmapCopiedOnce) {
    const TPaint P = PaintAll();
    EXPECT_EQ(P.Cells.size(), 49u);
    for (const auto& [Where, Cell] : P.Cells) {
        TRect Expected;
        Cal.GetCellRect(Where.first, Where.second, Expected);
        EXPECT_EQ(Cell.Rect, Expected);
        EXPECT_TRUE(Cell.Released);
        EXPECT_EQ(Cell.TextBrush, bsClear); // text without a background box
        EXPECT_EQ(Cell.TextRect, (TRect{2, 2, Expected.Width() - 2, Expected.Height() - 2}));
    }
    // Nothing but lines and the uncovered area is drawn on the control itself.
    for (const TCanvasCall& Call : P.OnControl)
        EXPECT_EQ(Call.Kind, TCanvasCallKind::FillRect);
}

TEST_F(PaintTest, OnDrawCellComesAfterTheCellIsOnTheControl) {
    int Calls = 0;
    Cal.OnDrawCell = [&](TObject* Sender, int C, int R, const TRect& Rect, TGridDrawState S) {
        ++Calls;
        EXPECT_EQ(Sender, &Cal);
        TRect Expected;
        Cal.GetCellRect(C, R, Expected);
        EXPECT_EQ(Rect, Expected);
        EXPECT_EQ(S & gdFixed, R == 0 ? gdFixed : 0);
        EXPECT_EQ(S & gdSelected, C == 1 && R == 4 ? gdSelected : 0);
        const TCanvasLog& Log = Canvas.Log();
        ASSERT_GE(Log.size(), 2u);
        EXPECT_EQ(Log[Log.size() - 2].Kind, TCanvasCallKind::CopyRect);
        EXPECT_EQ(Log[Log.size() - 2].Rect, Rect);
        EXPECT_EQ(Log.back().Kind, TCanvasCallKind::ReleaseBitmap);
    };
    PaintAll();
    EXPECT_EQ(Calls, 49);
}

// The handler draws on the control's canvas, over the cell that is already there; the
// canvas is lent for the paint only.
TEST_F(PaintTest, OnDrawCellDrawsOnTheControl) {
    EXPECT_EQ(Cal.Canvas(), nullptr);
    TRect Marked;
    Cal.GetCellRect(2, 3, Marked);
    const TRect Mark{Marked.Left + 3, Marked.Top + 3, Marked.Left + 8, Marked.Top + 8};
    Cal.OnDrawCell = [&](TObject*, int C, int R, const TRect&, TGridDrawState) {
        ASSERT_NE(Cal.Canvas(), nullptr);
        if (C != 2 || R != 3) return;
        Cal.Canvas()->Brush = {clTeal, bsSolid};
        Cal.Canvas()->FillRect(Mark);
    };
    const TPaint P = PaintAll();
    EXPECT_EQ(Cal.Canvas(), nullptr);
    // The mark is on canvas 0, after the copy of its cell and before the next cell's bitmap.
    const TCanvasLog& Log = Canvas.Log();
    const auto Copy = std::find_if(Log.begin(), Log.end(), [&](const TCanvasCall& Call) {
        return Call.Kind == TCanvasCallKind::CopyRect && Call.Rect == Marked;
    });
    ASSERT_NE(Copy, Log.end());
    const auto Drawn = std::find_if(Log.begin(), Log.end(), [&](const TCanvasCall& Call) {
        return Call.Kind == TCanvasCallKind::FillRect && Call.Rect == Mark;
    });
    ASSERT_NE(Drawn, Log.end());
    EXPECT_GT(Drawn, Copy);
    EXPECT_EQ(Drawn->CanvasId, 0);
    EXPECT_EQ(Drawn->Brush.Color, clTeal);
    const auto Later = std::find_if(Drawn, Log.end(), [&](const TCanvasCall& Call) {
        return Call.CanvasId == 0 && Call.Kind == TCanvasCallKind::CopyRect &&
               Call.Rect.Intersects(Mark);
    });
    EXPECT_EQ(Later, Log.end()) << "painted over again";
    EXPECT_EQ(P.At(2, 3).Text, "14");
}

TEST_F(PaintTest, FocusedFlagFollowsTheHost) {
    TGridDrawState Seen = 0;
    Cal.OnDrawCell = [&](TObject*, int C, int R, const TRect&, TGridDrawState S) {
        if (C == 1 && R == 4) Seen = S;
    };
    PaintAll();
    EXPECT_EQ(Seen, gdSelected);
    Host.HasFocus = true;
    PaintAll();
    EXPECT_EQ(Seen, gdSelected | gdFocused);
}

// The current day is framed inside its cell in its text colour only while the grid has the
// focus and its window shows keyboard cues; every other cell, and the mouse user's grid, as
// before.
TEST_F(PaintTest, TheFocusedDayIsFramedOnlyWithKeyboardCues) {
    UseMainWindowSettings();
    const struct {
        bool Focus, Cues, Framed;
    } Cases[] = {
        {false, false, false}, {true, false, false}, {false, true, false}, {true, true, true}};
    for (const auto& C : Cases) {
        Host.HasFocus = C.Focus;
        Host.Cues = C.Cues;
        const TPaint P = PaintAll();
        for (const auto& [Where, Cell] : P.Cells) {
            const bool Current = Where == std::make_pair(1, 4);
            EXPECT_EQ(Cell.Framed, Current && C.Framed) << Where.first << "," << Where.second;
        }
        if (C.Framed) {
            EXPECT_EQ(P.At(1, 4).FrameColor, P.At(1, 4).TextColor);
            EXPECT_EQ(P.At(1, 4).FrameColor, clBlack);
            EXPECT_EQ(P.At(1, 4).Background, clBtnFace); // the look of the cell stays
            const TRect Box{0, 0, P.At(1, 4).Rect.Width(), P.At(1, 4).Rect.Height()};
            ASSERT_EQ(P.At(1, 4).Frames.size(), 1u);
            EXPECT_EQ(P.At(1, 4).Frames[0].Rect, Box.Inflated(-1, -1)) << "one pixel inside";
        }
    }
}

// The frame goes one pixel inside the cell: a cell of 2 pixels either way has no room for it.
TEST_F(PaintTest, TheFocusFrameNeedsRoomInsideTheCell) {
    UseMainWindowSettings();
    Host.HasFocus = Host.Cues = true;
    const struct {
        int Width, Height;
        bool Framed;
    } Cases[] = {{2, 30, false}, {3, 30, true}, {30, 2, false}, {30, 3, true}};
    for (const auto& C : Cases) {
        Cal.SetDefaultColWidth(C.Width);
        Cal.SetDefaultRowHeight(C.Height);
        const TPaint P = PaintAll();
        const TPaintedCell& Cell = P.At(1, 4);
        EXPECT_EQ(Cell.Rect.Width(), C.Width);
        EXPECT_EQ(Cell.Rect.Height(), C.Height);
        EXPECT_EQ(Cell.Framed, C.Framed) << C.Width << "x" << C.Height;
    }
}

TEST_F(PaintTest, OnlyCellsInTheClipArePainted) {
    Canvas.ClearLog();
    TRect Cell;
    Cal.GetCellRect(2, 3, Cell);
    Cal.Paint(Canvas, Cell);
    const TPaint P = ReadPaint(Cal, Canvas.Log());
    ASSERT_EQ(P.Cells.size(), 1u);
    EXPECT_EQ(P.Cells.begin()->first, std::make_pair(2, 3));
}

// Lines come first, each cell with its line on the right and below; the area right of and
// below the cells is filled last.
TEST_F(PaintTest, LinesAndTheUncoveredArea) {
    auto Fills = [&] {
        std::vector<std::pair<TRect, TColor>> All;
        for (const TCanvasCall& Call : PaintAll().OnControl)
            All.emplace_back(Call.Rect, Call.Brush.Color);
        return All;
    };
    // 7 columns of 30 and their lines make 217 of the 221 client pixels.
    auto F = Fills();
    ASSERT_EQ(F.size(), 7u * 2 + 7 + 2);
    EXPECT_EQ(F[0], (std::pair{TRect{30, 0, 31, 31}, clBlack}));      // right of (0, 0)
    EXPECT_EQ(F[1], (std::pair{TRect{30, 31, 31, 217}, clSilver}));   // right of (0, 1..6)
    EXPECT_EQ(F[14], (std::pair{TRect{0, 30, 217, 31}, clBlack}));    // below the day names
    EXPECT_EQ(F[15], (std::pair{TRect{0, 61, 217, 62}, clSilver}));   // below row 1
    EXPECT_EQ(F[21], (std::pair{TRect{217, 0, 221, 221}, clWindow})); // right of the cells
    EXPECT_EQ(F[22], (std::pair{TRect{0, 217, 217, 221}, clWindow})); // below them
    EXPECT_EQ(Canvas.Log().front().Kind, TCanvasCallKind::FillRect);  // lines before cells

    Cal.SetColor(clSilver);
    F = Fills();
    EXPECT_EQ(F[1].second, clGray);
    EXPECT_EQ(F[0].second, clBlack);

    // A system colour counts by what it resolves to on the screen, and is drawn unresolved.
    Cal.SetColor(clBtnFace);
    EXPECT_EQ(Fills()[1].second, clSilver); // the light scheme's face is no silver
    Canvas.SetSystemColors([](int Index) {  // the classic scheme's is
        return Index == SystemColorIndex(clBtnFace) ? clSilver : StandardSystemColor(Index);
    });
    F = Fills();
    EXPECT_EQ(F[1].second, clGray);
    EXPECT_EQ(F[15].second, clGray);
    EXPECT_EQ(F[21].second, clBtnFace);
    Canvas.SetSystemColors(StandardSystemColor);

    Cal.SetColor(clWindow);
    Cal.SetFixedGridLine(false); // the gaps stay, in the colour around them
    F = Fills();
    ASSERT_EQ(F.size(), 23u);
    EXPECT_EQ(F[0].second, clBtnFace);
    EXPECT_EQ(F[1].second, clSilver);
    EXPECT_EQ(F[14].second, clBtnFace);

    Cal.SetFixedGridLine(true);
    Cal.SetGridLine(false);
    F = Fills();
    EXPECT_EQ(F[0].second, clBlack);
    EXPECT_EQ(F[1].second, clWindow);

    UseMainWindowSettings(); // no lines: cells abut, 210 x 175 of a 225 x 225 control
    F = Fills();
    ASSERT_EQ(F.size(), 2u);
    EXPECT_EQ(F[0], (std::pair{TRect{210, 0, 225, 225}, clBtnFace}));
    EXPECT_EQ(F[1], (std::pair{TRect{0, 175, 210, 225}, clBtnFace}));
}

TEST_F(PaintTest, NarrowCellsShowNoTextAndEmptyColumnsNothing) {
    Cal.SetDefaultColWidth(4);
    for (const auto& [Where, Cell] : PaintAll().Cells)
        EXPECT_FALSE(Cell.HasText);
    Cal.SetDefaultColWidth(5);
    for (const auto& [Where, Cell] : PaintAll().Cells)
        EXPECT_TRUE(Cell.HasText);
    Cal.SetDefaultColWidth(0); // columns of no width hold no cell to paint or ask about
    EXPECT_TRUE(PaintAll().Cells.empty());
    EXPECT_TRUE(Asked.empty());
}

} // namespace
