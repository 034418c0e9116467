// The user's moves of the current cell: mouse presses, drags and releases, keys and the
// wheel, each tried through CanSelectCell and followed by NotifyClick where a click is due.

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
