// The grid base on its own, with what the calendar never changes: counts, fixed lines, the
// border, cells at the edges, drags into the first scrolling column and the grid's own
// painting of cells and lines.

#include "ui/Grid.h"
#include "tests/unit/FakeHost.h"
#include "ui/RecordingCanvas.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

// A grid of 5 by 5 with one fixed column and row, cells of 64 by 24 and lines of 1, in a
// border of 2: cell (C, R) lies at (65 C, 25 R). It tells its size notifications.
class TProbeGrid : public TCustomGrid {
public:
    explicit TProbeGrid(TGridHost* Host) : TCustomGrid(Host) {}
    void Press(int ACol, int ARow) { MouseDown(mbLeft, ckSingle, ACol * 65 + 10, ARow * 25 + 10); }
    void Drag(int ACol, int ARow) { MouseMove(0, ACol * 65 + 10, ARow * 25 + 10); }

    std::vector<std::pair<int, int>> Sizes;
    std::function<void()> OnCancelled;

protected:
    void Resize(int ClientW, int ClientH) override { Sizes.emplace_back(ClientW, ClientH); }
    void GestureCancelled() override {
        if (OnCancelled) OnCancelled();
    }
};

// A count write keeps the fixed lines below it and the current cell inside it, and repaints
// only when it changes something.
TEST(GridTest, CountsKeepTheFixedLinesAndTheCurrentCellInside) {
    const struct {
        const char* What;
        int Count, From; // the write, and the current cell's column and row before it
        int NewCount, Fixed, To;
        bool Repainted;
    } Cases[] = {
        {"fewer", 3, 4, 3, 1, 2, true},
        {"one", 1, 4, 1, 0, 0, true},
        {"one, from the fixed cell", 1, 0, 1, 0, 0, true},
        {"none is refused", 0, 2, 5, 1, 2, false},
        {"the same", 5, 2, 5, 1, 2, false},
        {"too many", 2000, 2, MaxGridCount, 1, 2, true},
    };
    for (bool Rows : {false, true}) {
        for (const auto& C : Cases) {
            SCOPED_TRACE(std::string(Rows ? "rows, " : "columns, ") + C.What);
            TFakeHost Host;
            TProbeGrid Grid(&Host);
            Grid.MoveCurrentCell(C.From, C.From);
            Host.Invalidated.clear();
            if (Rows)
                Grid.SetRowCount(C.Count);
            else
                Grid.SetColCount(C.Count);
            EXPECT_EQ(Rows ? Grid.RowCount() : Grid.ColCount(), C.NewCount);
            EXPECT_EQ(Rows ? Grid.FixedRows() : Grid.FixedCols(), C.Fixed);
            EXPECT_EQ(Rows ? Grid.Row() : Grid.Col(), C.To);
            EXPECT_EQ(Rows ? Grid.Col() : Grid.Row(), C.From) << "the other way stays";
            EXPECT_EQ(!Host.Invalidated.empty(), C.Repainted);
        }
    }
}

TEST(GridTest, FixedLinesLeaveOneToScroll) {
    const struct {
        int Value, Fixed, Current;
    } Cases[] = {{5, 1, 1}, {-1, 1, 1}, {4, 4, 4}, {0, 0, 1}};
    for (bool Rows : {false, true}) {
        for (const auto& C : Cases) {
            SCOPED_TRACE(std::string(Rows ? "rows " : "columns ") + std::to_string(C.Value));
            TProbeGrid Grid(nullptr);
            if (Rows)
                Grid.SetFixedRows(C.Value);
            else
                Grid.SetFixedCols(C.Value);
            EXPECT_EQ(Rows ? Grid.FixedRows() : Grid.FixedCols(), C.Fixed);
            EXPECT_EQ(Rows ? Grid.Row() : Grid.Col(), C.Current);
        }
    }
}

TEST(GridTest, TheSizeIsToldWithTheNewBorder) {
    TProbeGrid Grid(nullptr);
    Grid.SetBorderStyle(bsNone);
    Grid.SetCtl3D(false); // no border: no size to tell
    Grid.SetBorderStyle(bsSingle);
    Grid.SetBounds(10, 0);
    Grid.SetBounds(-5, -5);
    const std::vector<std::pair<int, int>> Expected = {{320, 120}, {318, 118}, {8, -2}, {-2, -2}};
    EXPECT_EQ(Grid.Sizes, Expected);
    EXPECT_EQ(Grid.Width(), 0);
    EXPECT_EQ(Grid.Height(), 0);
}

TEST(GridTest, CellsOutsideTheGridHaveNoRectangleAndTakeNoMove) {
    TFakeHost Host;
    TProbeGrid Grid(&Host);
    EXPECT_EQ(Grid.CellRect(4, 4), (TRect{260, 100, 324, 124}));
    EXPECT_EQ(Grid.CellRect(0, 0), (TRect{0, 0, 64, 24}));
    for (auto [C, R] : {std::pair{5, 1}, {1, 5}, {-1, 1}, {1, -1}}) {
        EXPECT_EQ(Grid.CellRect(C, R), TRect{}) << C << "," << R;
        Grid.MoveCurrentCell(C, R);
        EXPECT_EQ(std::pair(Grid.Col(), Grid.Row()), std::pair(1, 1)) << C << "," << R;
    }
    EXPECT_TRUE(Host.Invalidated.empty());
    // The program may put the current cell on a fixed one; the old and the new cell repaint.
    Grid.MoveCurrentCell(0, 0);
    EXPECT_EQ(std::pair(Grid.Col(), Grid.Row()), std::pair(0, 0));
    Grid.MoveCurrentCell(3, 2);
    Grid.MoveCurrentCell(3, 2);
    const std::vector<TRect> Expected = {Grid.CellRect(1, 1), Grid.CellRect(0, 0),
                                         Grid.CellRect(0, 0), Grid.CellRect(3, 2)};
    EXPECT_EQ(Host.Invalidated, Expected);
}

// A drag reaches the first column and row that scroll, and moves along a row or a column;
// the fixed ones stop it.
TEST(GridTest, DragsReachEveryScrollingCell) {
    const struct {
        int Col, Row, ToCol, ToRow;
    } Cases[] = {{1, 2, 1, 2}, {2, 1, 2, 1}, {3, 2, 3, 2},
                 {2, 3, 2, 3}, {0, 2, 2, 2}, {2, 0, 2, 2}};
    for (const auto& C : Cases) {
        TProbeGrid Grid(nullptr);
        Grid.Press(2, 2);
        Grid.Drag(C.Col, C.Row);
        EXPECT_EQ(std::pair(Grid.Col(), Grid.Row()), std::pair(C.ToCol, C.ToRow))
            << C.Col << "," << C.Row;
    }
}

// A handler that runs at the end of a gesture finds it over: a move of the mouse then
// drags nothing.
TEST(GridTest, TheGestureIsOverWhenItsEndIsTold) {
    TProbeGrid Grid(nullptr);
    Grid.OnClick = [&Grid](TObject*) { Grid.Drag(4, 4); };
    Grid.OnCancelled = [&Grid] { Grid.Drag(4, 4); };
    Grid.Press(2, 2);
    Grid.MouseUp(mbLeft, 0, 0);
    EXPECT_EQ(std::pair(Grid.Col(), Grid.Row()), std::pair(2, 2)) << "after the click";
    Grid.Press(3, 3);
    Grid.MouseCancel();
    EXPECT_EQ(std::pair(Grid.Col(), Grid.Row()), std::pair(3, 3)) << "after the cancel";
}

// With its own drawing on, the grid fills each cell in its colour, the fixed ones in the
// fixed colour with a raised edge, also cells one pixel wide.
TEST(GridTest, DefaultDrawingFillsEveryCell) {
    for (int Width : {64, 1}) {
        SCOPED_TRACE(Width);
        TProbeGrid Grid(nullptr);
        Grid.SetColor(clTeal);
        Grid.SetDefaultColWidth(Width);
        TRecordingCanvas Canvas;
        Grid.Paint(Canvas, {0, 0, Grid.ClientWidth(), Grid.ClientHeight()});
        for (int R = 0; R < 5; ++R)
            for (int C = 0; C < 5; ++C) {
                const TRect Cell = Grid.CellRect(C, R);
                if (Cell.Top >= Grid.ClientHeight()) continue;
                const bool Fixed = C == 0 || R == 0;
                int Fills = 0, Edges = 0;
                for (const TCanvasCall& Call : Canvas.Log()) {
                    if (Call.Rect != Cell) continue;
                    if (Call.Kind == TCanvasCallKind::FillRect) {
                        ++Fills;
                        EXPECT_EQ(Call.Brush.Color, Fixed ? clBtnFace : clTeal);
                    }
                    Edges += Call.Kind == TCanvasCallKind::DrawRaisedInnerEdge;
                }
                EXPECT_EQ(Fills, 1) << C << "," << R;
                EXPECT_EQ(Edges, Fixed ? 1 : 0) << C << "," << R;
            }
    }
}

// Lines of one direction only: the vertical ones are painted without the horizontal.
TEST(GridTest, LinesOfOneDirection) {
    const struct {
        TGridOptions Options;
        bool Vertical, Horizontal;
    } Cases[] = {{goFixedVertLine | goVertLine, true, false},
                 {goFixedHorzLine | goHorzLine, false, true},
                 {goVertLine | goHorzLine, true, true}};
    for (const auto& C : Cases) {
        TProbeGrid Grid(nullptr);
        Grid.SetOptions(C.Options);
        TRecordingCanvas Canvas;
        Grid.Paint(Canvas, {0, 0, Grid.ClientWidth(), Grid.ClientHeight()});
        bool Vertical = false, Horizontal = false;
        for (const TCanvasCall& Call : Canvas.Log()) {
            if (Call.Kind != TCanvasCallKind::FillRect) continue;
            Vertical |= Call.Rect.Width() == 1 && Call.Rect.Left == 64;
            Horizontal |= Call.Rect.Height() == 1 && Call.Rect.Top == 24;
        }
        EXPECT_EQ(Vertical, C.Vertical) << C.Options;
        EXPECT_EQ(Horizontal, C.Horizontal) << C.Options;
    }
}

} // namespace
