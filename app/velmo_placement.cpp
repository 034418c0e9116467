// Where the window stands: dragged by its header, kept inside the screen when asked, and
// brought back onto a monitor when no monitor shows its header whole.

#include "app/velmo_form.h"

#include <algorithm>

TRect SystemWorkArea(const TRect& Screen) {
    const RECT R{Screen.Left, Screen.Top, Screen.Right, Screen.Bottom};
    MONITORINFO Info{};
    Info.cbSize = sizeof(Info);
    GetMonitorInfoW(MonitorFromRect(&R, MONITOR_DEFAULTTONEAREST), &Info);
    const RECT& W = Info.rcWork;
    return {W.left, W.top, W.right, W.bottom};
}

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

// A header that a monitor's work area does not show whole may not be grabbed: a corner or a
// strip of it is too little to find, the monitor that held it was unplugged, or the place
// was written by hand. The window then moves, whatever keep-on-screen says, just as far as
// it takes to stand wholly on the nearest work area; a window larger than that keeps its
// top left corner on it.
void TVelmoForm::BringOntoWorkArea() {
    const TRect& H = Panel_Top.BoundsRect();
    const int X = Left(), Y = Top();
    const TRect Header{X + H.Left, Y + H.Top, X + H.Right, Y + H.Bottom};
    const TRect Work = NearestWorkArea(Header);
    if (Header.Left >= Work.Left && Header.Top >= Work.Top && Header.Right <= Work.Right &&
        Header.Bottom <= Work.Bottom)
        return;
    const int NewX = std::max(Work.Left, std::min(X, Work.Right - Width()));
    const int NewY = std::max(Work.Top, std::min(Y, Work.Bottom - Height()));
    SetPosition(NewX, NewY);
}
