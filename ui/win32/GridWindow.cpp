#include "ui/win32/GridWindow.h"

#include "ui/win32/Accessible.h"
#include "ui/win32/Application.h"
#include "ui/win32/Form.h"

#include <windowsx.h>

namespace {
constexpr wchar_t GridClass[] = L"VelmoGrid";
}

void TGridWindow::CreateWindowIn(HWND Parent) {
    // Double clicks come as their own message, so the grid can tell the second press apart.
    RegisterWindowClass(GridClass, CS_DBLCLKS, nullptr);
    const TRect& B = BoundsRect();
    CreateHandle(GridClass, L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_TABSTOP, 0,
                 RECT{B.Left, B.Top, B.Right, B.Bottom}, Parent);
    if (FGrid) FGrid->SetBounds(B.Width(), B.Height());
}

void TGridWindow::BoundsChanged() {
    if (!Handle()) return;
    const TRect& B = BoundsRect();
    MoveWindow(Handle(), B.Left, B.Top, B.Width(), B.Height(), TRUE);
    if (FGrid) FGrid->SetBounds(B.Width(), B.Height());
}

void TGridWindow::InvalidateRect(const TRect& Rect) {
    if (!Handle()) return;
    const RECT R{Rect.Left, Rect.Top, Rect.Right, Rect.Bottom};
    ::InvalidateRect(Handle(), &R, FALSE);
    // Whatever changes what the grid shows (the current cell, the month, the focus) asks for
    // a repaint; a listening screen reader hears of it once the change is complete.
    if (TForm* F = Form(); F && F->Accessibility()) F->Accessibility()->StateChanged();
}

void TGridWindow::SetFocus() {
    if (Handle()) ::SetFocus(Handle());
}

bool TGridWindow::Focused() const {
    return Handle() && GetFocus() == Handle();
}

void TGridWindow::PaintOn(HDC DC, const TRect& Clip) {
    if (!FGrid) return;
    TGdiCanvas Canvas(DC, FFonts);
    FGrid->Paint(Canvas, Clip);
}

void TGridWindow::HintAt(int X, int Y) {
    if (!ShowHint || !FGrid) {
        Application.HintCursorMoved(std::nullopt);
        return;
    }
    POINT Origin{0, 0};
    ClientToScreen(Handle(), &Origin);
    const TRect& B = BoundsRect();
    // The hint names the grid itself, which is what the show-hint hook asks about.
    Application.HintCursorMoved(
        THintTarget{FGrid, Hint, {X, Y}, {0, 0, B.Width(), B.Height()}, {Origin.x, Origin.y}});
}

bool TGridWindow::Key(WPARAM Key) {
    const TKeyState State = GetKeyState(VK_CONTROL) < 0 ? ksCtrl : ksPlain;
    switch (Key) {
    case VK_LEFT:
        return FGrid->KeyDown(gkLeft, State);
    case VK_RIGHT:
        return FGrid->KeyDown(gkRight, State);
    case VK_UP:
        return FGrid->KeyDown(gkUp, State);
    case VK_DOWN:
        return FGrid->KeyDown(gkDown, State);
    case VK_HOME:
        return FGrid->KeyDown(gkHome, State);
    case VK_END:
        return FGrid->KeyDown(gkEnd, State);
    case VK_PRIOR:
        return FGrid->KeyDown(gkPageUp, State);
    case VK_NEXT:
        return FGrid->KeyDown(gkPageDown, State);
    }
    return false;
}

LRESULT TGridWindow::WndProc(UINT Msg, WPARAM WParam, LPARAM LParam) {
    if (!FGrid) return TWindow::WndProc(Msg, WParam, LParam);
    const int X = GET_X_LPARAM(LParam), Y = GET_Y_LPARAM(LParam);
    switch (Msg) {
    case WM_PAINT: {
        const TPaintScope Paint(Handle());
        const RECT& R = Paint.Area();
        PaintOn(Paint.DC(), {R.left, R.top, R.right, R.bottom});
        return 0;
    }
    case WM_PRINTCLIENT: {
        RECT R;
        GetClientRect(Handle(), &R);
        PaintOn(reinterpret_cast<HDC>(WParam), {R.left, R.top, R.right, R.bottom});
        return 0;
    }
    case WM_ERASEBKGND:
        return 1; // every pixel is painted anyway: no flicker
    case WM_GETDLGCODE:
        return DLGC_WANTARROWS;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        FGrid->FocusChanged();
        return 0;
    case WM_KEYDOWN:
        if (Key(WParam)) return 0;
        break;
    case WM_LBUTTONDOWN:
        Application.CancelHint();
        SetCapture(Handle());
        FGrid->MouseDown(mbLeft, ckSingle, X, Y);
        return 0;
    case WM_LBUTTONDBLCLK:
        Application.CancelHint();
        FGrid->MouseDown(mbLeft, ckDouble, X, Y);
        return 0;
    case WM_LBUTTONUP: {
        // The release first: giving up the capture before it would cancel the click.
        const struct TRelease {
            HWND Window;
            ~TRelease() {
                if (GetCapture() == Window) ReleaseCapture();
            }
        } Release{Handle()};
        FGrid->MouseUp(mbLeft, X, Y);
        return 0;
    }
    case WM_CAPTURECHANGED:
        // Another window took the mouse: the button's release will not come here.
        FGrid->MouseCancel();
        return 0;
    case WM_RBUTTONDOWN:
        Application.CancelHint();
        return 0;
    case WM_RBUTTONUP:
        if (PopupMenu) {
            POINT P{X, Y};
            ClientToScreen(Handle(), &P);
            PopupMenu->Popup(P.x, P.y);
        }
        return 0;
    case WM_CONTEXTMENU:
        // From the keyboard (Shift+F10, the menu key) the position is -1, -1: the menu opens
        // at the current cell's lower left.
        if (PopupMenu) {
            POINT P{X, Y};
            if (X == -1 && Y == -1) {
                const TRect Cell = FGrid->CellRect(FGrid->Col(), FGrid->Row());
                P = {Cell.Left, Cell.Bottom};
                ClientToScreen(Handle(), &P);
            }
            PopupMenu->Popup(P.x, P.y);
        }
        return 0;
    case WM_GETOBJECT:
        if (TForm* F = Form())
            if (const LRESULT Object = F->AccessibleObject(Handle(), WParam, LParam)) return Object;
        break;
    case WM_MOUSEMOVE:
        if (!FTracking) {
            TRACKMOUSEEVENT Track{.cbSize = sizeof(Track),
                                  .dwFlags = TME_LEAVE,
                                  .hwndTrack = Handle(),
                                  .dwHoverTime = 0};
            FTracking = TrackMouseEvent(&Track);
        }
        FGrid->MouseMove(X, Y);
        HintAt(X, Y);
        return 0;
    case WM_MOUSELEAVE:
        FTracking = false;
        Application.HintCursorMoved(std::nullopt);
        return 0;
    case WM_MOUSEWHEEL:
        // One row per notch; a fine wheel's partial steps add up.
        FWheel += GET_WHEEL_DELTA_WPARAM(WParam);
        for (; FWheel >= WHEEL_DELTA; FWheel -= WHEEL_DELTA)
            FGrid->MouseWheelUp();
        for (; FWheel <= -WHEEL_DELTA; FWheel += WHEEL_DELTA)
            FGrid->MouseWheelDown();
        return 0;
    case WM_SIZE:
        FGrid->SetBounds(LOWORD(LParam), HIWORD(LParam));
        return 0;
    }
    return TWindow::WndProc(Msg, WParam, LParam);
}
