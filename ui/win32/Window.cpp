#include "ui/win32/Window.h"

#include "ui/win32/Application.h"

TWindow::~TWindow() {
    DestroyHandle();
}

void TWindow::RegisterWindowClass(const wchar_t* ClassName, UINT Style, HCURSOR Cursor) {
    WNDCLASSEXW Existing{};
    Existing.cbSize = sizeof(Existing);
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
    CreateWindowExW(ExStyle, ClassName, Title, Style, Bounds.left, Bounds.top,
                    Bounds.right - Bounds.left, Bounds.bottom - Bounds.top, Parent, nullptr,
                    GetModuleHandleW(nullptr), this);
}

void TWindow::DestroyHandle() {
    if (FHandle) DestroyWindow(FHandle);
}

LRESULT TWindow::WndProc(UINT Msg, WPARAM WParam, LPARAM LParam) {
    return DefWindowProcW(FHandle, Msg, WParam, LParam);
}

LRESULT CALLBACK TWindow::Procedure(HWND Window, UINT Msg, WPARAM WParam, LPARAM LParam) {
    auto* Self = reinterpret_cast<TWindow*>(GetWindowLongPtrW(Window, GWLP_USERDATA));
    if (Msg == WM_NCCREATE) {
        Self = static_cast<TWindow*>(reinterpret_cast<CREATESTRUCTW*>(LParam)->lpCreateParams);
        Self->FHandle = Window;
        SetWindowLongPtrW(Window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(Self));
    }
    if (!Self) return DefWindowProcW(Window, Msg, WParam, LParam);
    LRESULT Result = 0;
    try {
        Result = Self->WndProc(Msg, WParam, LParam);
    } catch (...) {
        Application.HandleException();
    }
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
        if (Dpi) return Dpi;
    }
    const HDC Screen = GetDC(nullptr);
    const int Dpi = GetDeviceCaps(Screen, LOGPIXELSY);
    ReleaseDC(nullptr, Screen);
    return Dpi > 0 ? static_cast<UINT>(Dpi) : 96;
}
