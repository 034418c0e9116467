/*
 * Holds a grid's sizes, colours and current cell, and works out which pixels belong to which cell.
 * The setters bring a value into range or ignore it, store it and, where the picture changes, ask
 * the host to repaint the client area; without a host nothing is asked. Pixel positions are
 * computed from the stored sizes at each call, with the same gaps for drawing rectangles and for
 * finding the cell under a point, so the two agree. The row header strip lies left of column 0 and
 * is not a column.
 */
#include "ui/Grid.h"

#include <algorithm>

TCustomGrid::TCustomGrid(TGridHost* Host) : FHost(Host) {}

// A count below 1 is ignored and one above MaxGridCount is cut to it. The fixed columns shrink
// first, because std::clamp needs a lower bound no greater than the upper. Going from 7 columns, 2
// of them fixed and column 6 current, to 2 columns leaves 1 fixed and column 1 current.
void TCustomGrid::SetColCount(int Value) {
    Value = std::min(Value, MaxGridCount);
    if (Value < 1 || Value == FColCount) return;
    FColCount = Value;
    FFixedCols = std::min(FFixedCols, Value - 1);
    FCol = std::clamp(FCol, FFixedCols, Value - 1);
    Invalidate();
}

void TCustomGrid::SetRowCount(int Value) {
    Value = std::min(Value, MaxGridCount);
    if (Value < 1 || Value == FRowCount) return;
    FRowCount = Value;
    FFixedRows = std::min(FFixedRows, Value - 1);
    FRow = std::clamp(FRow, FFixedRows, Value - 1);
    Invalidate();
}

// At least one column stays unfixed, and a current cell inside the new fixed columns moves to the
// first unfixed one.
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
    FDefaultColWidth = std::clamp(Value, 0, MaxGridSize);
    Invalidate();
}

void TCustomGrid::SetDefaultRowHeight(int Value) {
    FDefaultRowHeight = std::clamp(Value, 0, MaxGridSize);
    Invalidate();
}

void TCustomGrid::SetFixedRowHeight(int Value) {
    // Any negative height is stored as -1, which keeps it apart from a real height of 0.
    FFixedRowHeight = Value < 0 ? -1 : std::min(Value, MaxGridSize);
    Invalidate();
}

void TCustomGrid::SetRowHeaderWidth(int Value) {
    FRowHeaderWidth = std::clamp(Value, 0, MaxGridSize);
    Invalidate();
}

void TCustomGrid::SetGridLineWidth(int Value) {
    Value = std::min(Value, MaxGridSize);
    if (Value < 0 || Value == FGridLineWidth) return;
    FGridLineWidth = Value;
    Invalidate();
}

void TCustomGrid::SetScrollBars(TScrollStyle Value) {
    if (Value <= ssBoth) FScrollBars = Value;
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
    if (Value > bsSingle || Value == FBorderStyle) return;
    FBorderStyle = Value;
    NotifySize();
    Invalidate();
}

void TCustomGrid::SetBounds(int AWidth, int AHeight) {
    AWidth = std::max(AWidth, 0);
    AHeight = std::max(AHeight, 0);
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

// With one fixed row 20 high, other rows 25 high and a gap of 1, row 3 starts at 1 * 21 + 2 * 26 =
// 73.
int TCustomGrid::RowTop(int ARow) const {
    const int Fixed = std::min(ARow, FFixedRows);
    return Fixed * (FixedHeight() + RowGap()) + (ARow - Fixed) * (FDefaultRowHeight + RowGap());
}

// The inverse of RowTop: in the same grid Y 73 gives 1 + (73 - 21) / 26 = 3. Y must not be
// negative, and the result can lie past the last row, so callers check both.
int TCustomGrid::RowAtY(int Y) const {
    const int FixedPitch = FixedHeight() + RowGap(), Pitch = FDefaultRowHeight + RowGap();
    const int FixedBottom = FFixedRows * FixedPitch;
    if (Y < FixedBottom) return Y / FixedPitch; // so the fixed rows have height
    return Pitch > 0 ? FFixedRows + (Y - FixedBottom) / Pitch : -1;
}

TRect TCustomGrid::CellRect(int ACol, int ARow) const {
    if (ACol < 0 || ACol >= FColCount || ARow < 0 || ARow >= FRowCount) return {};
    const int Left = FRowHeaderWidth + ACol * (FDefaultColWidth + ColGap());
    const int Top = RowTop(ARow);
    return {Left, Top, Left + FDefaultColWidth,
            Top + (ARow < FFixedRows ? FixedHeight() : FDefaultRowHeight)};
}

// The line after a cell counts as part of the cell, so every pixel of the grid has a cell.
void TCustomGrid::MouseToCell(int X, int Y, int& ACol, int& ARow) const {
    const int ColPitch = FDefaultColWidth + ColGap();
    // Set first, so that every early return reports no cell; a point never gets a column without a
    // row.
    ACol = ARow = -1;
    X -= FRowHeaderWidth;
    if (X < 0 || Y < 0 || ColPitch <= 0) return;
    if (X + FRowHeaderWidth >= ClientWidth() || Y >= ClientHeight()) return;
    // With a strip of 16 and columns of 30 without gaps, X 80 becomes 64 and falls in column 2.
    const int C = X / ColPitch, R = RowAtY(Y);
    if (C >= FColCount || R < 0 || R >= FRowCount) return;
    ACol = C;
    ARow = R;
}

TRect TCustomGrid::RowHeaderRect(int ARow) const {
    if (FRowHeaderWidth == 0 || ARow < 0 || ARow >= FRowCount) return {};
    const TRect Cell = CellRect(0, ARow);
    return {0, Cell.Top, FRowHeaderWidth, Cell.Bottom};
}

int TCustomGrid::RowHeaderAt(int X, int Y) const {
    if (X < 0 || X >= FRowHeaderWidth || Y < 0 || Y >= ClientHeight()) return -1;
    const int R = RowAtY(Y);
    // The -1 that RowAtY gives for rows without height passes through here unchanged.
    return R < FRowCount ? R : -1;
}

void TCustomGrid::Invalidate() {
    if (FHost) FHost->InvalidateRect({0, 0, ClientWidth(), ClientHeight()});
}

void TCustomGrid::InvalidateCell(int ACol, int ARow) {
    if (FHost) FHost->InvalidateRect(CellRect(ACol, ARow));
}

void TCustomGrid::TrySelect(int ACol, int ARow) {
    if (!CanSelectCell(ACol, ARow) || (ACol == FCol && ARow == FRow)) return;
    // The old cell must be invalidated before FCol and FRow change, or its highlight would stay on
    // screen.
    InvalidateCell(FCol, FRow);
    FCol = ACol;
    FRow = ARow;
    InvalidateCell(FCol, FRow);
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
