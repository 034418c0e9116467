#pragma once
// What the window tests share: a message pump with a deadline, and a watcher that answers
// the next message box from another thread and remembers what it showed.

#include "ui/win32/Win32.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>

// Dispatches messages until Done() or the deadline; true when Done() came first.
inline bool PumpUntil(const std::function<bool()>& Done, int Milliseconds = 5000) {
    const auto End = std::chrono::steady_clock::now() + std::chrono::milliseconds(Milliseconds);
    while (std::chrono::steady_clock::now() < End) {
        MSG Msg;
        while (PeekMessageW(&Msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&Msg);
            DispatchMessageW(&Msg);
        }
        if (Done()) return true;
        Sleep(5);
    }
    return Done();
}

class TMessageBoxWatcher {
public:
    // Closes the first dialog captioned Caption that appears in this process.
    explicit TMessageBoxWatcher(std::wstring Caption)
        : FCaption(std::move(Caption)), FThread([this] { Watch(); }) {}
    ~TMessageBoxWatcher() {
        FStop = true;
        FThread.join();
    }
    TMessageBoxWatcher(const TMessageBoxWatcher&) = delete;
    TMessageBoxWatcher& operator=(const TMessageBoxWatcher&) = delete;

    bool Seen() const { return FSeen; }
    std::wstring Text() const { return FText; }
    bool HasIcon() const { return FHasIcon; }

private:
    // A callback of the system's: stdcall on 32-bit Windows, so no lambda.
    static BOOL CALLBACK FindIcon(HWND Child, LPARAM Found) {
        wchar_t Class[16] = {};
        GetClassNameW(Child, Class, 16);
        const LONG Style = GetWindowLongW(Child, GWL_STYLE);
        if (lstrcmpiW(Class, L"Static") == 0 && (Style & SS_TYPEMASK) == SS_ICON)
            *reinterpret_cast<bool*>(Found) = true;
        return TRUE;
    }
    void Watch() {
        while (!FStop && !FSeen) {
            if (const HWND Box = FindWindowW(L"#32770", FCaption.c_str())) {
                wchar_t Buffer[512] = {};
                // The message's static control has the id 0xFFFF; the icon is a static
                // control showing an icon, whatever its id.
                GetDlgItemTextW(Box, 0xFFFF, Buffer, 512);
                FText = Buffer;
                EnumChildWindows(Box, &FindIcon, reinterpret_cast<LPARAM>(&FHasIcon));
                FSeen = true;
                PostMessageW(Box, WM_COMMAND, IDOK, 0);
                return;
            }
            Sleep(20);
        }
    }
    std::wstring FCaption;
    std::wstring FText;
    std::atomic<bool> FStop{false};
    std::atomic<bool> FSeen{false};
    bool FHasIcon = false;
    std::thread FThread;
};
