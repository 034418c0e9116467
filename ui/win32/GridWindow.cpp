#include "ui/win32/GridWindow.h"

#include "ui/win32/Accessible.h"
#include "ui/win32/Application.h"
#include "ui/win32/Form.h"

#include <windowsx.h>

namespace {
constexpr wchar_t GridClass[] = L"VelmoGrid";
}

TGridWindow::~TGridWindow() {
    DestroyHandle();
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

bool TGridWindow::ShowsFocus() const {
    return Handle() && !(UiState() & UISF_HIDEFOCUS);
}

void TGridWindow::UiStateChanged() {
    if (FGrid) InvalidateRect(FGrid->CellRect(FGrid->Col(), FGrid->Row()));
}

// The keys act on the grid also while its form holds the focus, as after an activation: the
// grid takes the focus then, and the cues are shown from now on.
void TGridWindow::KeyUsed() {
    if (!Focused()) SetFocus();
    SendMessageW(Handle(), WM_CHANGEUISTATE, MAKEWPARAM(UIS_CLEAR, UISF_HIDEFOCUS), 0);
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
    Application.HintCursorMoved(THintTarget{
        FGrid, Hint, {X, Y}, {0, 0, B.Width(), B.Height()}, {Origin.x, Origin.y}, this});
}

namespace {

TShiftState KeyShift() {
    return (GetKeyState(VK_SHIFT) < 0 ? ssShift : 0) | (GetKeyState(VK_MENU) < 0 ? ssAlt : 0) |
           (GetKeyState(VK_CONTROL) < 0 ? ssCtrl : 0);
}

TShiftState MouseShift(WPARAM Flags) {
    return (Flags & MK_SHIFT ? ssShift : 0) | (GetKeyState(VK_MENU) < 0 ? ssAlt : 0) |
           (Flags & MK_CONTROL ? ssCtrl : 0) | (Flags & MK_LBUTTON ? ssLeft : 0) |
           (Flags & MK_RBUTTON ? ssRight : 0) | (Flags & MK_MBUTTON ? ssMiddle : 0);
}

} // namespace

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
        FGrid->DoEnter();
        return 0;
    case WM_KILLFOCUS:
        FGrid->DoExit();
        return 0;
    // A key the handlers swallowed or the grid used ends here; any other goes on, changed
    // as the handlers left it.
    case WM_KEYDOWN: {
        TKey Key = static_cast<TKey>(WParam);
        if (FGrid->KeyDown(Key, KeyShift())) {
            KeyUsed();
            return 0;
        }
        if (Key == VK_TAB) KeyUsed(); // the key that brings the focus
        WParam = Key;
        break;
    }
    case WM_CHAR: {
        char16_t Char = static_cast<char16_t>(WParam);
        FGrid->KeyPress(Char);
        if (Char == 0) return 0;
        WParam = Char;
        break;
    }
    case WM_KEYUP: {
        TKey Key = static_cast<TKey>(WParam);
        FGrid->KeyUp(Key, KeyShift());
        if (Key == 0) return 0;
        WParam = Key;
        break;
    }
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
        FGrid->MouseMove(MouseShift(WParam), X, Y);
        HintAt(X, Y);
        return 0;
    case WM_MOUSELEAVE:
        FTracking = false;
        Application.HintCursorLeft(this);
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
