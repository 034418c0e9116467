/*
 * Sizes a borderline-small popup to one line of text, shows it without taking activation, and
 * paints it when the system asks. ShowText keeps the text and measures it; WM_PAINT later draws
 * that kept text with the same font, so the measured box and the drawn line agree. One window
 * serves hint after hint, hidden in between.
 */
#include "ui/win32/HintWindow.h"

#include "ui/Hints.h"
#include "ui/win32/GdiCanvas.h"
#include "ui/win32/Utf.h"

#include <algorithm>

namespace {
constexpr wchar_t HintClass[] = L"VelmoHint";
constexpr int Margin = 2;
} // namespace

THintWindow::THintWindow() {
    RegisterWindowClass(HintClass, CS_SAVEBITS, nullptr);
    NONCLIENTMETRICSW Metrics{};
    Metrics.cbSize = sizeof(Metrics);
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(Metrics), &Metrics, 0);
    FFont = TOwnedFont(CreateFontIndirectW(&Metrics.lfStatusFont));
    // Made without WS_VISIBLE and one pixel in size; ShowText gives it its real place and size.
    CreateHandle(HintClass, L"", WS_POPUP | WS_BORDER,
                 WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_NOACTIVATE, RECT{0, 0, 1, 1}, nullptr);
}

void THintWindow::ShowText(const std::string& Text, POINT Cursor) {
    FText = Widen(Text);
    // The text is also the window's, so that tools and tests outside can read the hint.
    SetWindowTextW(Handle(), FText.c_str());
    const HDC DC = GetDC(Handle());
    RECT Box{0, 0, 0, 0};
    {
        // The inner scope puts the DC's own font back before ReleaseDC gives the DC up.
        TSelection Font(DC, FFont.Get());
        DrawTextW(DC, FText.c_str(), -1, &Box, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
    }
    ReleaseDC(Handle(), DC);
    // On the monitor the cursor is on, which need not be the primary one, and never wider
    // than its work area: a longer text is cut with "…" at its end (the window's text
    // stays whole).
    MONITORINFO Monitor{};
    Monitor.cbSize = sizeof(Monitor);
    GetMonitorInfoW(MonitorFromPoint(Cursor, MONITOR_DEFAULTTONEAREST), &Monitor);
    const RECT& M = Monitor.rcMonitor;
    // A text 100 wide and 15 high gives 106 by 21: a margin of 2 and a border of 1 on each side.
    const int W = std::min<int>(Box.right + 2 * Margin + 2,
                                Monitor.rcWork.right - Monitor.rcWork.left),
              H = Box.bottom + 2 * Margin + 2;
    const TPoint At = HintPlace({Cursor.x, Cursor.y}, {W, H}, GetSystemMetrics(SM_CYCURSOR),
                                {M.left, M.top, M.right, M.bottom});
    SetWindowPos(Handle(), HWND_TOPMOST, At.X, At.Y, W, H, SWP_NOACTIVATE | SWP_SHOWWINDOW);
    // A hint already on show may keep its size and place, so the new text needs a repaint of its
    // own.
    InvalidateRect(Handle(), nullptr, TRUE);
}

void THintWindow::HideText() {
    ShowWindow(Handle(), SW_HIDE);
}

LRESULT THintWindow::WndProc(UINT Msg, WPARAM WParam, LPARAM LParam) {
    switch (Msg) {
    case WM_PAINT: {
        const TPaintScope Paint(Handle());
        const HDC DC = Paint.DC();
        RECT Client;
        GetClientRect(Handle(), &Client);
        SetDCBrushColor(DC, ColorToRGB(SystemColor(COLOR_INFOBK)));
        FillRect(DC, &Client, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
        TSelection Font(DC, FFont.Get());
        SetBkMode(DC, TRANSPARENT);
        SetTextColor(DC, ColorToRGB(SystemColor(COLOR_INFOTEXT)));
        InflateRect(&Client, -Margin, -Margin);
        DrawTextW(DC, FText.c_str(), -1, &Client,
                  DT_SINGLELINE | DT_NOPREFIX | DT_VCENTER | DT_END_ELLIPSIS);
        // Restore clears the selection's DC, so the destructor's second call does nothing.
        Font.Restore();
        return 0;
    }
    case WM_MOUSEACTIVATE:
        return MA_NOACTIVATE;
    case WM_NCHITTEST:
        // Mouse input passes to this thread's window underneath, as if the hint were not there.
        return HTTRANSPARENT;
    }
    return TWindow::WndProc(Msg, WParam, LParam);
}
