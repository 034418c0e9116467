#pragma once
// A window object: `this` is kept in the window from WM_NCCREATE on, every message goes to
// the virtual WndProc, and no exception ever leaves the window procedure: it goes to the
// application's error display and the message loop goes on. Each window keeps its own
// keyboard-cue state (WM_CHANGEUISTATE, WM_UPDATEUISTATE, WM_QUERYUISTATE) as Windows'
// DefWindowProc does, since Wine's keeps none: hidden from the start unless the system asks
// for keyboard cues, shown for the whole window once a key asks for them.

#include "ui/win32/Win32.h"

class TWindow {
public:
    TWindow() = default;
    TWindow(const TWindow&) = delete;
    TWindow& operator=(const TWindow&) = delete;
    virtual ~TWindow();

    HWND Handle() const { return FHandle; }

protected:
    // Registers ClassName once per process.
    static void RegisterWindowClass(const wchar_t* ClassName, UINT Style, HCURSOR Cursor);
    void CreateHandle(const wchar_t* ClassName, const wchar_t* Title, DWORD Style, DWORD ExStyle,
                      const RECT& Bounds, HWND Parent);
    void DestroyHandle();
    virtual LRESULT WndProc(UINT Msg, WPARAM WParam, LPARAM LParam);
    // The UISF_ flags in force; a change reaches UiStateChanged.
    WORD UiState() const { return FUiState; }
    virtual void UiStateChanged() {}

private:
    LRESULT UiStateMessage(UINT Msg, WPARAM WParam);
    static LRESULT CALLBACK Procedure(HWND Window, UINT Msg, WPARAM WParam, LPARAM LParam);
    HWND FHandle = nullptr;
    WORD FUiState = 0;
};

// Whether the user asked the system to show keyboard cues always (SPI_GETKEYBOARDCUES).
bool KeyboardCuesAlways();

// The monitor's dots per inch for a window; 96 where the system cannot say.
UINT WindowDpi(HWND Window);
// A figure given at 96 dpi, in pixels at Dpi.
inline int ScaleBy(int Value, UINT Dpi) {
    return MulDiv(Value, static_cast<int>(Dpi), 96);
}
