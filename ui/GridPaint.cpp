// How the grid paints: lines first, then the cells region by region, then the area that no
// cell covers.

#include "ui/Grid.h"

#include <algorithm>

void TCustomGrid::Paint(TCanvas& Canvas, const TRect& Clip) {
    // The canvas is lent for this paint only, also when a cell's painting throws.
    struct TLend {
        TCanvas*& Slot;
        ~TLend() { Slot = nullptr; }
    } Lend{FCanvas};
    FCanvas = &Canvas;
    PaintLines(Clip);
    PaintRegion(0, FFixedCols, 0, FFixedRows, gdFixed, Clip);
    PaintRegion(FFixedCols, FColCount, 0, FFixedRows, gdFixed, Clip);
    PaintRegion(0, FFixedCols, FFixedRows, FRowCount, gdFixed, Clip);
    PaintRegion(FFixedCols, FColCount, FFixedRows, FRowCount, 0, Clip);
    for (int R = 0; R < FRowCount; ++R)
        if (const TRect Rect = RowHeaderRect(R); Rect.Intersects(Clip)) PaintRowHeader(R, Rect);
    // What no cell covers: right of the last column, and below the last row.
    const int GridW = FRowHeaderWidth + FColCount * (FDefaultColWidth + ColGap());
    const int GridH = RowTop(FRowCount);
    FillIfVisible({GridW, 0, ClientWidth(), ClientHeight()}, FColor, Clip);
    FillIfVisible({0, GridH, std::min(GridW, ClientWidth()), ClientHeight()}, FColor, Clip);
}

void TCustomGrid::PaintRegion(int Col0, int Col1, int Row0, int Row1, TGridDrawState Base,
                              const TRect& Clip) {
    for (int R = Row0; R < Row1; ++R)
        for (int C = Col0; C < Col1; ++C) {
            const TRect Rect = CellRect(C, R);
            if (Rect.Width() < 1 || !Rect.Intersects(Clip)) continue;
            TGridDrawState State = Base;
            if (C == FCol && R == FRow) {
                // Range selection is never on here, so the selection is the current cell.
                State |= gdSelected;
                if (FHost && FHost->Focused()) State |= gdFocused;
            }
            if (FDefaultDrawing) {
                FCanvas->Brush = {State & gdFixed ? FFixedColor : FColor, bsSolid};
                FCanvas->FillRect(Rect);
            }
            PaintCell(C, R, Rect, State);
            if (FDefaultDrawing && (State & gdFixed) && FCtl3D) FCanvas->DrawRaisedInnerEdge(Rect);
        }
}

// Each cell has its lines on its right and below it. The lines of the fixed rows are black
// while their options are on; the others silver (gray on a silver grid). A line whose options
// are off keeps its gap, painted in the colour around it.
void TCustomGrid::PaintLines(const TRect& Clip) {
    const int VGap = ColGap(), HGap = RowGap();
    if (VGap == 0 && HGap == 0) return;
    const TColor FixedLine = FOptions & (goFixedVertLine | goFixedHorzLine) ? clBlack : FFixedColor;
    const TColor BodyLine = !(FOptions & (goVertLine | goHorzLine))     ? FColor
                            : FCanvas->ResolveColor(FColor) == clSilver ? clGray
                                                                        : clSilver;
    const int GridW = FRowHeaderWidth + FColCount * (FDefaultColWidth + VGap);
    const int FixedH = RowTop(FFixedRows);
    const int GridH = RowTop(FRowCount);
    for (int C = 0; C < FColCount && VGap > 0; ++C) {
        const int X = CellRect(C, 0).Right;
        FillIfVisible({X, 0, X + VGap, FixedH}, FixedLine, Clip);
        FillIfVisible({X, FixedH, X + VGap, GridH}, BodyLine, Clip);
    }
    for (int R = 0; R < FRowCount && HGap > 0; ++R) {
        const int Y = CellRect(0, R).Bottom;
        FillIfVisible({0, Y, GridW, Y + HGap}, R < FFixedRows ? FixedLine : BodyLine, Clip);
    }
}

void TCustomGrid::FillIfVisible(const TRect& Rect, TColor Color, const TRect& Clip) {
    if (Rect.IsEmpty() || !Rect.Intersects(Clip)) return;
    FCanvas->Brush = {Color, bsSolid};
    FCanvas->FillRect(Rect);
}

void TCustomGrid::PaintCell(int, int, const TRect&, TGridDrawState) {}

void TCustomGrid::PaintRowHeader(int, const TRect& Rect) {
    FCanvas->Brush = {FFixedColor, bsSolid};
    FCanvas->FillRect(Rect);
}
