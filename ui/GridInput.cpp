// The user's moves of the current cell (mouse presses, drags and releases, keys and the
// wheel, each tried through CanSelectCell and followed by NotifyClick where a click is due),
// and the focus, key and mouse-move events that go with them.

#include "ui/Grid.h"

#include <algorithm>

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

void TCustomGrid::MouseMove(TShiftState Shift, int X, int Y) {
    int C, R;
    MouseToCell(X, Y, C, R);
    if (FTracking && C >= FFixedCols && R >= FFixedRows && (C != FCol || R != FRow))
        TrySelect(C, R);
    if (OnMouseMove) OnMouseMove(this, Shift, X, Y);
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

void TCustomGrid::DoEnter() {
    InvalidateCell(FCol, FRow);
    if (OnEnter) OnEnter(this);
}

void TCustomGrid::DoExit() {
    InvalidateCell(FCol, FRow);
    if (OnExit) OnExit(this);
}

bool TCustomGrid::KeyDown(TKey& Key, TShiftState Shift) {
    if (OnKeyDown) OnKeyDown(this, Key, Shift);
    return Key == 0 || MoveByKey(Key, Shift);
}

void TCustomGrid::KeyPress(char16_t& Key) {
    if (OnKeyPress) OnKeyPress(this, Key);
}

void TCustomGrid::KeyUp(TKey& Key, TShiftState Shift) {
    if (OnKeyUp) OnKeyUp(this, Key, Shift);
}

// A page is the rows that fit wholly below the fixed rows, less one, and at least one.
int TCustomGrid::PageRows() const {
    int Fit = 0;
    for (int Row = FFixedRows; Row < FRowCount; ++Row)
        if (RowTop(Row) + FDefaultRowHeight <= ClientHeight()) ++Fit;
    return std::max(Fit - 1, 1);
}

bool TCustomGrid::MoveByKey(TKey Key, TShiftState Shift) {
    int C = FCol, R = FRow;
    switch (Key) {
    case vkLeft:
        --C;
        break;
    case vkRight:
        ++C;
        break;
    case vkUp:
        --R;
        break;
    case vkDown:
        ++R;
        break;
    case vkHome:
        C = FFixedCols;
        if (Shift & ssCtrl) R = FFixedRows;
        break;
    case vkEnd:
        C = FColCount - 1;
        if (Shift & ssCtrl) R = FRowCount - 1;
        break;
    case vkPrior:
        R -= PageRows();
        break;
    case vkNext:
        R += PageRows();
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
