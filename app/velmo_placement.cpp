// Where the window stands: dragged by its header, and kept inside the screen when asked.

#include "app/velmo_form.h"

void TVelmoForm::Panel_TopMouseDown(TObject*, TMouseButton Button, int, int) {
    POINT Cursor;
    GetCursorPos(&Cursor);
    if (Button == mbLeft) {
        // The system's own move loop, as if a caption bar had been grabbed; it returns when
        // the button is released.
        ReleaseCapture();
        DefWindowProcW(Handle(), WM_NCLBUTTONDOWN, HTCAPTION, 0);
        if (Action_IntoDisplay.Checked) KeepOnScreen();
    } else if (Button == mbRight) {
        MainPopup.Popup(Cursor.x, Cursor.y);
    }
}

// The primary screen only; the right and bottom corrections come last, so a window larger
// than the screen keeps its right and bottom edges on it.
void TVelmoForm::KeepOnScreen() {
    const int ScreenW = GetSystemMetrics(SM_CXSCREEN), ScreenH = GetSystemMetrics(SM_CYSCREEN);
    int X = Left(), Y = Top();
    if (X < 0) X = 0;
    if (Y < 0) Y = 0;
    if (X > ScreenW - Width()) X = ScreenW - Width();
    if (Y > ScreenH - Height()) Y = ScreenH - Height();
    if (X != Left() || Y != Top()) SetPosition(X, Y);
}
