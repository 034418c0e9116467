// The start-up baseline: the least a Win32 program does to put a window on the screen
// (register a class, create, show, paint one fill). The start-up benchmark times Velmo
// against it, so it is built with the same compiler, flags and static runtime.

#include "common/Windows_win.h"

namespace {

constexpr wchar_t BareClass[] = L"BareWindow";
constexpr int BareSize = 215; // Velmo's window at 96 dpi

// BeginPaint and EndPaint always come in pairs.
class TPaintScope {
public:
    explicit TPaintScope(HWND Window) : FWindow(Window), FDC(BeginPaint(Window, &FPaint)) {}
    ~TPaintScope() { EndPaint(FWindow, &FPaint); }
    TPaintScope(const TPaintScope&) = delete;
    TPaintScope& operator=(const TPaintScope&) = delete;
    HDC DC() const { return FDC; }
    const RECT& Area() const { return FPaint.rcPaint; }

private:
    HWND FWindow;
    PAINTSTRUCT FPaint{};
    HDC FDC;
};

LRESULT CALLBACK BareProc(HWND Window, UINT Msg, WPARAM WParam, LPARAM LParam) {
    switch (Msg) {
    case WM_PAINT: {
        const TPaintScope Paint(Window);
        // A system brush belongs to the system: it is never deleted.
        FillRect(Paint.DC(), &Paint.Area(), GetSysColorBrush(COLOR_BTNFACE));
        return 0;
    }
    case WM_ERASEBKGND:
        return 1; // the paint covers every pixel
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(Window, Msg, WParam, LParam);
}

} // namespace

int WINAPI wWinMain(HINSTANCE Instance, HINSTANCE, PWSTR, int) {
    const WNDCLASSEXW Class{.cbSize = sizeof(WNDCLASSEXW),
                            .style = 0,
                            .lpfnWndProc = &BareProc,
                            .cbClsExtra = 0,
                            .cbWndExtra = 0,
                            .hInstance = Instance,
                            .hIcon = nullptr,
                            .hCursor = LoadCursorW(nullptr, IDC_ARROW),
                            .hbrBackground = nullptr,
                            .lpszMenuName = nullptr,
                            .lpszClassName = BareClass,
                            .hIconSm = nullptr};
    if (!RegisterClassExW(&Class)) return 1;
    // Centred like Velmo's first start, so the benchmark looks at the same screen points.
    const int X = (GetSystemMetrics(SM_CXSCREEN) - BareSize) / 2;
    const int Y = (GetSystemMetrics(SM_CYSCREEN) - BareSize) / 2;
    const HWND Window = CreateWindowExW(0, BareClass, L"Bare", WS_POPUP, X, Y, BareSize, BareSize,
                                        nullptr, nullptr, Instance, nullptr);
    if (!Window) return 1;
    ShowWindow(Window, SW_SHOW);
    MSG Msg;
    while (GetMessageW(&Msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&Msg);
        DispatchMessageW(&Msg);
    }
    return static_cast<int>(Msg.wParam);
}
