#include "ui/win32/Form.h"

#include "ui/win32/Accessible.h"
#include "ui/win32/Application.h"
#include "ui/win32/GdiCanvas.h"
#include "ui/win32/Utf.h"

#include <windowsx.h>

#include <utility>

namespace {

void CreateWindows(TControl& Control, HWND Parent) {
    Control.CreateWindowIn(Parent);
    for (TControl* Child : Control.Children())
        CreateWindows(*Child, Parent);
}

} // namespace

TForm::TForm(const wchar_t* ClassName, int ClientWidth, int ClientHeight)
    : TControl(nullptr, 0, 0, ClientWidth, ClientHeight), FClassName(ClassName) {}

TForm::~TForm() {
    Application.RemoveForm(this);
    DestroyHandle();
}

void TForm::CreateForm() {
    // Until there is a window the form takes the primary monitor's DPI, which is the one the
    // program's default place on that monitor is worked out with.
    FDpi = WindowDpi(nullptr);
    Layout(FDpi);
    if (OnDpiChanged) OnDpiChanged(this);
    Application.AddForm(this);
    if (OnCreate) OnCreate(this);
}

void TForm::HandleNeeded() {
    if (Handle()) return;
    RegisterWindowClass(FClassName, 0, nullptr);
    // Made where it stands, top-most if it is to be: under Wine a window that moves between
    // its making and its first show may be mapped in one place and known in another.
    const TRect& Client = BoundsRect();
    // No caption, so no minimise button shows; the style lets Wine pass on a minimise by the
    // window manager (show desktop), which it otherwise ignores.
    CreateHandle(FClassName, Widen(Caption).c_str(), WS_POPUP | WS_CLIPCHILDREN | WS_MINIMIZEBOX,
                 FTopMost ? WS_EX_TOPMOST : 0,
                 RECT{FLeft, FTop, FLeft + Client.Width(), FTop + Client.Height()},
                 Application.Handle());
    // On a monitor of another DPI the window takes that one, and its size, in its place.
    // Either way the controls are laid out again, for those sized while there was no window.
    const UINT Dpi = WindowDpi(Handle());
    const bool Rescaled = Dpi != FDpi;
    FDpi = Dpi;
    Layout(FDpi);
    if (Rescaled)
        SetWindowPos(Handle(), nullptr, 0, 0, BoundsRect().Width(), BoundsRect().Height(),
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    CreateWindows(*this, Handle());
    if (Rescaled && OnDpiChanged) OnDpiChanged(this);
}

void TForm::Show() {
    HandleNeeded();
    ShowWindow(Handle(), SW_SHOW);
}

void TForm::Hide() {
    ShowWindow(Handle(), SW_HIDE);
}

void TForm::BringToFront() {
    if (IsIconic(Handle())) ShowWindow(Handle(), SW_SHOWNOACTIVATE);
    SetWindowPos(Handle(), HWND_TOP, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
}

void TForm::Close() {
    if (FClosing || !Handle()) return;
    FClosing = true;
    // Nothing cancels the close; an error in OnClose is shown, and the program still ends,
    // reporting the failure in its exit code.
    int ExitCode = 0;
    try {
        if (OnClose) OnClose(this);
    } catch (...) {
        Application.HandleException();
        ExitCode = 1;
    }
    const bool Main = Application.MainForm() == this;
    DestroyHandle();
    if (Main) Application.Terminate(ExitCode);
}

// A minimised window stands far off the screen; its bounds are those it is restored to,
// which is what the settings keep.
RECT TForm::Bounds() const {
    RECT R{};
    GetWindowRect(Handle(), &R);
    if (!IsIconic(Handle())) return R;
    WINDOWPLACEMENT Placement{};
    Placement.length = sizeof(Placement);
    GetWindowPlacement(Handle(), &Placement);
    // In workspace coordinates, which count from the monitor's work area.
    RECT& Normal = Placement.rcNormalPosition;
    MONITORINFO Monitor{};
    Monitor.cbSize = sizeof(Monitor);
    GetMonitorInfoW(MonitorFromRect(&Normal, MONITOR_DEFAULTTONEAREST), &Monitor);
    OffsetRect(&Normal, Monitor.rcWork.left - Monitor.rcMonitor.left,
               Monitor.rcWork.top - Monitor.rcMonitor.top);
    return Normal;
}

int TForm::Left() const {
    return Handle() ? Bounds().left : FLeft;
}

int TForm::Top() const {
    return Handle() ? Bounds().top : FTop;
}

int TForm::Width() const {
    if (!Handle()) return BoundsRect().Width();
    const RECT R = Bounds();
    return R.right - R.left;
}

int TForm::Height() const {
    if (!Handle()) return BoundsRect().Height();
    const RECT R = Bounds();
    return R.bottom - R.top;
}

void TForm::SetPosition(int X, int Y) {
    FLeft = X;
    FTop = Y;
    if (Handle())
        SetWindowPos(Handle(), nullptr, X, Y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void TForm::SetTopMost(bool Value) {
    FTopMost = Value;
    if (Handle())
        SetWindowPos(Handle(), Value ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE);
}

// A minimised window changes the size it is restored to.
void TForm::SetClientSize(int Width, int Height) {
    SetDesignedBounds(0, 0, Width, Height);
    if (!Handle()) return;
    if (IsIconic(Handle())) {
        WINDOWPLACEMENT Placement{};
        Placement.length = sizeof(Placement);
        GetWindowPlacement(Handle(), &Placement);
        RECT& Normal = Placement.rcNormalPosition;
        Normal.right = Normal.left + BoundsRect().Width();
        Normal.bottom = Normal.top + BoundsRect().Height();
        Placement.showCmd = IsWindowVisible(Handle()) ? SW_SHOWMINNOACTIVE : SW_HIDE;
        SetWindowPlacement(Handle(), &Placement);
        return;
    }
    SetWindowPos(Handle(), nullptr, 0, 0, BoundsRect().Width(), BoundsRect().Height(),
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void TForm::InvalidateArea(const TRect& Rect) {
    if (!Handle()) return;
    const RECT R{Rect.Left, Rect.Top, Rect.Right, Rect.Bottom};
    InvalidateRect(Handle(), &R, FALSE);
}

LRESULT TForm::AccessibleObject(HWND Window, WPARAM WParam, LPARAM LParam) {
    if (static_cast<DWORD>(LParam) != static_cast<DWORD>(OBJID_CLIENT)) return 0;
    if (!Handle() || FDestroying) return 0;
    if (!FAccessibility) FAccessibility = std::make_unique<TAccessibility>(*this);
    return FAccessibility->ObjectFor(Window, WParam);
}

void TForm::PaintControls(HDC DC, TControl& Control) {
    if (Control.IsWindowed()) return;
    Control.Paint(DC, FDpi);
    for (TControl* Child : Control.Children())
        PaintControls(DC, *Child);
}

TControl* TForm::ControlAt(TControl& Within, TPoint P) {
    const auto& Children = Within.Children();
    for (auto It = Children.rbegin(); It != Children.rend(); ++It)
        if (!(*It)->IsWindowed() && (*It)->BoundsRect().Contains(P)) return ControlAt(**It, P);
    return &Within;
}

void TForm::SetHot(TControl* Control) {
    if (Control == FHot) return;
    if (FHot) FHot->MouseLeave();
    FHot = Control;
    if (FHot) FHot->MouseEnter();
}

void TForm::MouseButton(TMouseButton Button, bool Down, LPARAM LParam) {
    const TPoint P{GET_X_LPARAM(LParam), GET_Y_LPARAM(LParam)};
    Application.CancelHint();
    TControl* Target = ControlAt(*this, P);
    if (Down && Button == mbLeft) {
        // Captured first: the handler may release the capture to start a drag.
        FCaptured = Target;
        SetCapture(Handle());
    } else if (!Down && Button == mbLeft && FCaptured) {
        Target = std::exchange(FCaptured, nullptr);
        ReleaseCapture();
    }
    const TRect& B = Target->BoundsRect();
    if (Down)
        Target->MouseDown(Button, P.X - B.Left, P.Y - B.Top);
    else
        Target->MouseUp(Button, P.X - B.Left, P.Y - B.Top);
}

void TForm::MouseMoved(LPARAM LParam) {
    const TPoint P{GET_X_LPARAM(LParam), GET_Y_LPARAM(LParam)};
    if (!FTracking) {
        TRACKMOUSEEVENT Track{
            .cbSize = sizeof(Track), .dwFlags = TME_LEAVE, .hwndTrack = Handle(), .dwHoverTime = 0};
        FTracking = TrackMouseEvent(&Track);
    }
    TControl* Control = ControlAt(*this, P);
    SetHot(Control);
    if (!Control->ShowHint) {
        Application.HintCursorMoved(std::nullopt);
        return;
    }
    const TRect& B = Control->BoundsRect();
    POINT Origin{B.Left, B.Top};
    ClientToScreen(Handle(), &Origin);
    Application.HintCursorMoved(THintTarget{Control,
                                            Control->HintText(),
                                            {P.X - B.Left, P.Y - B.Top},
                                            {0, 0, B.Width(), B.Height()},
                                            {Origin.x, Origin.y},
                                            this});
}

// One off-screen pass and one copy: nothing is ever seen half drawn.
void TForm::PaintArea(HDC DC, const RECT& Area) {
    const TRect& Client = BoundsRect();
    TMemoryDC Memory(CreateCompatibleDC(DC));
    TOwnedBitmap Bitmap(CreateCompatibleBitmap(DC, Client.Width(), Client.Height()));
    TSelection Selected(Memory.Get(), Bitmap.Get());
    PaintControls(Memory.Get(), *this);
    BitBlt(DC, Area.left, Area.top, Area.right - Area.left, Area.bottom - Area.top, Memory.Get(),
           Area.left, Area.top, SRCCOPY);
}

LRESULT TForm::WndProc(UINT Msg, WPARAM WParam, LPARAM LParam) {
    LRESULT Result = 0;
    if (OnMessage && OnMessage(Msg, WParam, LParam, Result)) return Result;
    if (FAccessibility && FAccessibility->HandleMessage(Msg)) return 0;
    switch (Msg) {
    case WM_PAINT: {
        const TPaintScope Paint(Handle());
        PaintArea(Paint.DC(), Paint.Area());
        return 0;
    }
    case WM_PRINTCLIENT: {
        const TRect& Client = BoundsRect();
        PaintArea(reinterpret_cast<HDC>(WParam), {0, 0, Client.Width(), Client.Height()});
        return 0;
    }
    case WM_ERASEBKGND:
        return 1; // every pixel is painted anyway
    case WM_LBUTTONDOWN:
        MouseButton(mbLeft, true, LParam);
        return 0;
    case WM_LBUTTONUP:
        MouseButton(mbLeft, false, LParam);
        return 0;
    case WM_RBUTTONDOWN:
        MouseButton(mbRight, true, LParam);
        return 0;
    case WM_RBUTTONUP:
        MouseButton(mbRight, false, LParam);
        return 0;
    case WM_MBUTTONDOWN:
        MouseButton(mbMiddle, true, LParam);
        return 0;
    case WM_MBUTTONUP:
        MouseButton(mbMiddle, false, LParam);
        return 0;
    case WM_MOUSEMOVE:
        MouseMoved(LParam);
        return 0;
    case WM_MOUSELEAVE:
        FTracking = false;
        SetHot(nullptr);
        Application.HintCursorLeft(this);
        return 0;
    case WM_CAPTURECHANGED:
        // Someone else took the mouse (a drag by the header): no release will come.
        if (FCaptured && reinterpret_cast<HWND>(LParam) != Handle()) FCaptured = nullptr;
        return 0;
    case WM_WINDOWPOSCHANGED: {
        // Every way of showing the window ends here, SetWindowPos as well as ShowWindow, and
        // so does the restore of a minimised window, which shows it again without that flag.
        const bool WasIconic = std::exchange(FIconic, IsIconic(Handle()));
        const bool Shown = reinterpret_cast<const WINDOWPOS*>(LParam)->flags & SWP_SHOWWINDOW;
        if (Shown || (WasIconic && !FIconic)) {
            // Under Wine an X window manager takes a window it maps into a frame of its own,
            // and a report of the window's place that Wine reads while that frame still
            // stands in the screen's corner leaves Wine with the corner. A frame change in
            // place, asked before Wine reads any report, makes the manager confirm where
            // the window stands; nothing moves.
            SetWindowPos(Handle(), nullptr, 0, 0, 0, 0,
                         SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE |
                             SWP_FRAMECHANGED);
            if (OnShow) OnShow(this);
        }
        break;
    }
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_CHAR:
    case WM_MOUSEWHEEL:
        // The form takes no keys itself. While it holds the focus, as it does after every
        // activation, keys, characters and the wheel go to its windowed control. The focus
        // itself stays: moving it on while the icon's menu opens lets Wine close that menu at
        // once.
        if (const HWND Child = GetWindow(Handle(), GW_CHILD); Child && !FRouting) {
            FRouting = true; // a child that passes the wheel back up must not loop
            const LRESULT Answer = SendMessageW(Child, Msg, WParam, LParam);
            FRouting = false;
            return Answer;
        }
        break;
    case WM_CLOSE:
        Close();
        return 0;
    case WM_GETOBJECT:
        if (const LRESULT Object = AccessibleObject(Handle(), WParam, LParam)) return Object;
        break;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        if (FAccessibility) FAccessibility->StateChanged(); // the keys' target came or went
        break;
    case WM_CONTEXTMENU:
        // Shift+F10 or the menu key while the form itself holds the focus: the menu is that
        // of the control that takes the keys.
        if (reinterpret_cast<HWND>(WParam) == Handle() && GET_X_LPARAM(LParam) == -1 &&
            GET_Y_LPARAM(LParam) == -1) {
            if (const HWND Child = GetWindow(Handle(), GW_CHILD)) {
                SendMessageW(Child, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(Child), LParam);
                return 0;
            }
        }
        break;
    case WM_DESTROY:
        // A screen reader may keep what it was given: from here on it finds nothing there.
        FDestroying = true;
        FAccessibility.reset();
        break;
    case WM_DPICHANGED: {
        FDpi = HIWORD(WParam);
        const RECT& Suggested = *reinterpret_cast<const RECT*>(LParam);
        SetWindowPos(Handle(), nullptr, Suggested.left, Suggested.top,
                     Suggested.right - Suggested.left, Suggested.bottom - Suggested.top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
        Layout(FDpi);
        if (OnDpiChanged) OnDpiChanged(this);
        Invalidate();
        return 0;
    }
    }
    return TWindow::WndProc(Msg, WParam, LParam);
}
