/*
 * Ties a window handle to a TWindow object and sends the window's messages to its virtual WndProc.
 * CreateHandle passes the object to Procedure, which links the two at WM_NCCREATE and unlinks them
 * at WM_NCDESTROY; the window class must be registered before that. Keyboard-cue changes climb
 * from a child to its top-level window and come back down the tree as updates, each window storing
 * its new state on the way down. WindowDpi stands apart and needs no object.
 */
#include "ui/win32/Window.h"

#include "ui/win32/Application.h"

// The derived part is already gone here, so messages from this destruction reach TWindow's own
// WndProc. A derived class that must see WM_DESTROY has to call DestroyHandle in its own
// destructor.
TWindow::~TWindow() {
    DestroyHandle();
}

void TWindow::RegisterWindowClass(const wchar_t* ClassName, UINT Style, HCURSOR Cursor) {
    WNDCLASSEXW Existing{};
    Existing.cbSize = sizeof(Existing);
    // A class already registered keeps its first style and cursor; later arguments are ignored.
    if (GetClassInfoExW(GetModuleHandleW(nullptr), ClassName, &Existing)) return;
    WNDCLASSEXW Class{};
    Class.cbSize = sizeof(Class);
    Class.style = Style;
    Class.lpfnWndProc = &TWindow::Procedure;
    Class.hInstance = GetModuleHandleW(nullptr);
    Class.hCursor = Cursor ? Cursor : LoadCursorW(nullptr, IDC_ARROW);
    Class.lpszClassName = ClassName;
    RegisterClassExW(&Class);
}

void TWindow::CreateHandle(const wchar_t* ClassName, const wchar_t* Title, DWORD Style,
                           DWORD ExStyle, const RECT& Bounds, HWND Parent) {
    // Procedure sets FHandle during this call, so the returned handle is not needed; after a
    // failure Handle() is null.
    CreateWindowExW(ExStyle, ClassName, Title, Style, Bounds.left, Bounds.top,
                    Bounds.right - Bounds.left, Bounds.bottom - Bounds.top, Parent, nullptr,
                    GetModuleHandleW(nullptr), this);
}

void TWindow::DestroyHandle() {
    if (FHandle) DestroyWindow(FHandle);
}

LRESULT TWindow::WndProc(UINT Msg, WPARAM WParam, LPARAM LParam) {
    switch (Msg) {
    case WM_CHANGEUISTATE:
    case WM_UPDATEUISTATE:
    case WM_QUERYUISTATE:
        return UiStateMessage(Msg, WParam);
    case WM_SETTINGCHANGE:
        // The user now asks for keyboard cues always: they show at once.
        if (WParam == SPI_SETKEYBOARDCUES && !(GetWindowLongW(FHandle, GWL_STYLE) & WS_CHILD) &&
            KeyboardCuesAlways())
            SendMessageW(FHandle, WM_CHANGEUISTATE,
                         MAKEWPARAM(UIS_CLEAR, UISF_HIDEFOCUS | UISF_HIDEACCEL), 0);
        break;
    }
    return DefWindowProcW(FHandle, Msg, WParam, LParam);
}

bool KeyboardCuesAlways() {
    BOOL Always = FALSE;
    return SystemParametersInfoW(SPI_GETKEYBOARDCUES, 0, &Always, 0) && Always;
}

// A child hands a change up to its top-level window, which tells the whole tree; the state
// of the last input event that UIS_INITIALIZE asks for is the system's setting here.
LRESULT TWindow::UiStateMessage(UINT Msg, WPARAM WParam) {
    if (Msg == WM_QUERYUISTATE) return FUiState;
    WORD Action = LOWORD(WParam);
    const WORD Flags = HIWORD(WParam) & (UISF_HIDEFOCUS | UISF_HIDEACCEL | UISF_ACTIVE);
    if (Action == UIS_INITIALIZE) Action = KeyboardCuesAlways() ? UIS_CLEAR : UIS_SET;
    if (Action != UIS_SET && Action != UIS_CLEAR) return 0;
    // With both hide flags set (1 | 2 = 3), clearing UISF_HIDEFOCUS leaves 2.
    const WORD State = Action == UIS_SET ? FUiState | Flags : FUiState & ~Flags;
    if (Msg == WM_CHANGEUISTATE) {
        if (GetWindowLongW(FHandle, GWL_STYLE) & WS_CHILD)
            return SendMessageW(GetParent(FHandle), Msg, MAKEWPARAM(Action, Flags), 0);
        // FUiState is not stored yet: the update would otherwise find nothing changed and stop
        // before reaching the children.
        if (State != FUiState)
            SendMessageW(FHandle, WM_UPDATEUISTATE, MAKEWPARAM(Action, Flags), 0);
        return 0;
    }
    if (State == FUiState) return 0;
    FUiState = State;
    for (HWND Child = GetWindow(FHandle, GW_CHILD); Child; Child = GetWindow(Child, GW_HWNDNEXT))
        SendMessageW(Child, WM_UPDATEUISTATE, MAKEWPARAM(Action, Flags), 0);
    UiStateChanged();
    return 0;
}

LRESULT CALLBACK TWindow::Procedure(HWND Window, UINT Msg, WPARAM WParam, LPARAM LParam) {
    auto* Self = reinterpret_cast<TWindow*>(GetWindowLongPtrW(Window, GWLP_USERDATA));
    if (Msg == WM_NCCREATE) {
        const auto& Create = *reinterpret_cast<CREATESTRUCTW*>(LParam);
        Self = static_cast<TWindow*>(Create.lpCreateParams);
        Self->FHandle = Window;
        SetWindowLongPtrW(Window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(Self));
        // A child starts with its parent's cues; a top-level window with none for the mouse.
        Self->FUiState =
            Create.style & WS_CHILD
                ? static_cast<WORD>(SendMessageW(Create.hwndParent, WM_QUERYUISTATE, 0, 0))
            : KeyboardCuesAlways() ? 0
                                   : UISF_HIDEFOCUS | UISF_HIDEACCEL;
    }
    // Some messages, such as WM_GETMINMAXINFO, come before WM_NCCREATE, when no object is linked
    // yet.
    if (!Self) return DefWindowProcW(Window, Msg, WParam, LParam);
    LRESULT Result = 0;
    try {
        Result = Self->WndProc(Msg, WParam, LParam);
    } catch (...) {
        // The message then answers 0, which for WM_NCCREATE makes the creation fail.
        Application.HandleException();
    }
    // Unlinks after WndProc, so the handler still has its FHandle for this last message. Self is
    // used here, so a handler must not delete the object during WM_NCDESTROY.
    if (Msg == WM_NCDESTROY) {
        SetWindowLongPtrW(Window, GWLP_USERDATA, 0);
        Self->FHandle = nullptr;
    }
    return Result;
}

UINT WindowDpi(HWND Window) {
    // GetDpiForWindow came with Windows 10; older systems have one DPI for all monitors.
    using TGetDpiForWindow = UINT(WINAPI*)(HWND);
    static const auto GetDpi = reinterpret_cast<TGetDpiForWindow>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetDpiForWindow")));
    if (GetDpi && Window) {
        const UINT Dpi = GetDpi(Window);
        // 0 means the window handle was not valid; the screen's own figure is used then.
        if (Dpi) return Dpi;
    }
    const TScreenDC Screen(GetDC(nullptr));
    const int Dpi = GetDeviceCaps(Screen.Get(), LOGPIXELSY);
    return Dpi > 0 ? static_cast<UINT>(Dpi) : 96;
}
