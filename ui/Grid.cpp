#include "ui/Grid.h"

#include <algorithm>

TCustomGrid::TCustomGrid(TGridHost* Host) : FHost(Host) {}

void TCustomGrid::SetColCount(int Value) {
    if (Value < 1 || Value == FColCount) return;
    FColCount = Value;
    FFixedCols = std::min(FFixedCols, Value - 1);
    FCol = std::clamp(FCol, FFixedCols, Value - 1);
    Invalidate();
}

void TCustomGrid::SetRowCount(int Value) {
    if (Value < 1 || Value == FRowCount) return;
    FRowCount = Value;
    FFixedRows = std::min(FFixedRows, Value - 1);
    FRow = std::clamp(FRow, FFixedRows, Value - 1);
    Invalidate();
}

void TCustomGrid::SetFixedCols(int Value) {
    if (Value < 0 || Value >= FColCount || Value == FFixedCols) return;
    FFixedCols = Value;
    FCol = std::max(FCol, Value);
    Invalidate();
}

void TCustomGrid::SetFixedRows(int Value) {
    if (Value < 0 || Value >= FRowCount || Value == FFixedRows) return;
    FFixedRows = Value;
    FRow = std::max(FRow, Value);
    Invalidate();
}

void TCustomGrid::SetDefaultColWidth(int Value) {
    FDefaultColWidth = std::max(Value, 0);
    Invalidate();
}

void TCustomGrid::SetDefaultRowHeight(int Value) {
    FDefaultRowHeight = std::max(Value, 0);
    Invalidate();
}

void TCustomGrid::SetGridLineWidth(int Value) {
    if (Value < 0 || Value == FGridLineWidth) return;
    FGridLineWidth = Value;
    Invalidate();
}

void TCustomGrid::SetOptions(TGridOptions Value) {
    if (Value == FOptions) return;
    FOptions = Value;
    Invalidate();
}

void TCustomGrid::SetColor(TColor Value) {
    if (Value == FColor) return;
    FColor = Value;
    Invalidate();
}

void TCustomGrid::SetFixedColor(TColor Value) {
    if (Value == FFixedColor) return;
    FFixedColor = Value;
    Invalidate();
}

void TCustomGrid::SetFont(const TFont& Value) {
    if (Value == FFont) return;
    FFont = Value;
    Invalidate();
}

void TCustomGrid::SetCtl3D(bool Value) {
    if (Value == FCtl3D) return;
    FCtl3D = Value;
    if (FBorderStyle != bsNone) NotifySize(); // the border's width follows the 3D look
    Invalidate();
}

void TCustomGrid::SetBorderStyle(TBorderStyle Value) {
    if (Value == FBorderStyle) return;
    FBorderStyle = Value;
    NotifySize();
    Invalidate();
}

void TCustomGrid::SetBounds(int AWidth, int AHeight) {
    if (AWidth == FWidth && AHeight == FHeight) return;
    FWidth = AWidth;
    FHeight = AHeight;
    NotifySize();
}

int TCustomGrid::BorderWidth() const {
    if (FBorderStyle == bsNone) return 0;
    return FCtl3D ? 2 : 1;
}

// A line runs between columns when either vertical line option is on; likewise for rows.
int TCustomGrid::ColGap() const {
    return FOptions & (goFixedVertLine | goVertLine) ? FGridLineWidth : 0;
}

int TCustomGrid::RowGap() const {
    return FOptions & (goFixedHorzLine | goHorzLine) ? FGridLineWidth : 0;
}

TRect TCustomGrid::CellRect(int ACol, int ARow) const {
    if (ACol < 0 || ACol >= FColCount || ARow < 0 || ARow >= FRowCount) return {};
    const int Left = ACol * (FDefaultColWidth + ColGap());
    const int Top = ARow * (FDefaultRowHeight + RowGap());
    return {Left, Top, Left + FDefaultColWidth, Top + FDefaultRowHeight};
}

// The line after a cell counts as part of the cell, so every pixel of the grid has a cell.
void TCustomGrid::MouseToCell(int X, int Y, int& ACol, int& ARow) const {
    const int ColPitch = FDefaultColWidth + ColGap();
    const int RowPitch = FDefaultRowHeight + RowGap();
    ACol = ARow = -1;
    if (X < 0 || Y < 0 || ColPitch <= 0 || RowPitch <= 0) return;
    if (X >= ClientWidth() || Y >= ClientHeight()) return;
    const int C = X / ColPitch, R = Y / RowPitch;
    if (C >= FColCount || R >= FRowCount) return;
    ACol = C;
    ARow = R;
}

void TCustomGrid::Invalidate() {
    if (FHost) FHost->InvalidateRect({0, 0, ClientWidth(), ClientHeight()});
}

void TCustomGrid::InvalidateCell(int ACol, int ARow) {
    if (FHost) FHost->InvalidateRect(CellRect(ACol, ARow));
}

bool TCustomGrid::TrySelect(int ACol, int ARow) {
    if (!CanSelectCell(ACol, ARow)) return false;
    if (ACol != FCol || ARow != FRow) {
        InvalidateCell(FCol, FRow);
        FCol = ACol;
        FRow = ARow;
        InvalidateCell(FCol, FRow);
    }
    return true;
}

void TCustomGrid::MoveCurrentCell(int ACol, int ARow) {
    if (ACol < 0 || ACol >= FColCount || ARow < 0 || ARow >= FRowCount) return;
    TrySelect(ACol, ARow);
}

bool TCustomGrid::CanSelectCell(int, int) {
    return true;
}

void TCustomGrid::NotifyClick() {
    if (OnClick) OnClick(this);
}

void TCustomGrid::Resize(int, int) {}

void TCustomGrid::MouseDown(TMouseButton Button, TClickKind Kind, int X, int Y) {
    if (Button != mbLeft) return;
    if (Kind == ckDouble) {
        // The second press of a double click neither moves nor leads to a click.
        if (OnDblClick) OnDblClick(this);
        return;
    }
    if (FHost && !FHost->Focused()) FHost->SetFocus();
    int C, R;
    MouseToCell(X, Y, C, R);
    if (C < FFixedCols || R < FFixedRows) return;
    FTracking = true;
    TrySelect(C, R);
}

void TCustomGrid::MouseMove(int X, int Y) {
    if (!FTracking) return;
    int C, R;
    MouseToCell(X, Y, C, R);
    if (C < FFixedCols || R < FFixedRows || (C == FCol && R == FRow)) return;
    TrySelect(C, R);
}

void TCustomGrid::MouseUp(TMouseButton Button, int, int) {
    if (Button != mbLeft || !FTracking) return;
    FTracking = false;
    NotifyClick();
}

void TCustomGrid::MouseCancel() {
    if (!FTracking) return;
    FTracking = false;
    GestureCancelled();
}

bool TCustomGrid::KeyDown(TGridKey Key, TKeyState State) {
    int C = FCol, R = FRow;
    // A page is the rows that fit below the fixed rows, less one, and at least one.
    int Fit = 0;
    for (int Y = FFixedRows * (FDefaultRowHeight + RowGap()), Row = FFixedRows; Row < FRowCount;
         ++Row, Y += FDefaultRowHeight + RowGap())
        if (Y + FDefaultRowHeight <= ClientHeight()) ++Fit;
    const int Page = std::max(Fit - 1, 1);
    switch (Key) {
    case gkLeft:
        --C;
        break;
    case gkRight:
        ++C;
        break;
    case gkUp:
        --R;
        break;
    case gkDown:
        ++R;
        break;
    case gkHome:
        C = FFixedCols;
        if (State == ksCtrl) R = FFixedRows;
        break;
    case gkEnd:
        C = FColCount - 1;
        if (State == ksCtrl) R = FRowCount - 1;
        break;
    case gkPageUp:
        R -= Page;
        break;
    case gkPageDown:
        R += Page;
        break;
    default:
        return false;
    }
    UserMoveTo(C, R);
    return true;
}

// Keys and the wheel: a target that differs from the current cell is tried, and the click
// follows whether or not the cell could be selected.
void TCustomGrid::UserMoveTo(int ACol, int ARow) {
    ACol = std::clamp(ACol, FFixedCols, FColCount - 1);
    ARow = std::clamp(ARow, FFixedRows, FRowCount - 1);
    if (ACol == FCol && ARow == FRow) return;
    TrySelect(ACol, ARow);
    NotifyClick();
}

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
    // What no cell covers: right of the last column, and below the last row.
    const int GridW = FColCount * (FDefaultColWidth + ColGap());
    const int GridH = FRowCount * (FDefaultRowHeight + RowGap());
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
    const int GridW = FColCount * (FDefaultColWidth + VGap);
    const int FixedH = FFixedRows * (FDefaultRowHeight + HGap);
    const int GridH = FRowCount * (FDefaultRowHeight + HGap);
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
