// The input method turned off for a thread's windows: each case runs on a thread of its
// own, since the switch holds only for a thread that has made no top-level window yet.

#include "ui/win32/SystemLibrary.h"

#include <gtest/gtest.h>

namespace {

struct TThreadResult {
    bool TurnOff = false;      // in: call DisableInputMethod first
    bool Disabled = false;     // its result
    bool Created = false;      // the top-level window was made
    bool HasImeWindow = false; // the thread has the method's default window
};

BOOL CALLBACK FindImeWindow(HWND Window, LPARAM Found) {
    wchar_t Class[16] = {};
    GetClassNameW(Window, Class, 16);
    if (lstrcmpiW(Class, L"IME") == 0) *reinterpret_cast<bool*>(Found) = true;
    return TRUE;
}

DWORD WINAPI RunThread(void* Param) {
    auto& Result = *static_cast<TThreadResult*>(Param);
    if (Result.TurnOff) Result.Disabled = DisableInputMethod();
    const HWND Window = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                        nullptr, nullptr);
    Result.Created = Window != nullptr;
    if (!Window) return 0;
    EnumThreadWindows(GetCurrentThreadId(), FindImeWindow,
                      reinterpret_cast<LPARAM>(&Result.HasImeWindow));
    DestroyWindow(Window);
    return 0;
}

TThreadResult OnNewThread(bool TurnOff) {
    TThreadResult Result;
    Result.TurnOff = TurnOff;
    const HANDLE Thread = CreateThread(nullptr, 0, RunThread, &Result, 0, nullptr);
    EXPECT_TRUE(Thread);
    if (Thread) {
        WaitForSingleObject(Thread, INFINITE);
        CloseHandle(Thread);
    }
    return Result;
}

} // namespace

// Without the switch a thread's window has the method (what the test relies on to mean
// anything); with it, the method's window is never made for the thread.
TEST(InputMethodTest, TheThreadsWindowsGetNoInputMethod) {
    const TThreadResult Plain = OnNewThread(false);
    ASSERT_TRUE(Plain.Created);
    EXPECT_TRUE(Plain.HasImeWindow);

    const TThreadResult Off = OnNewThread(true);
    ASSERT_TRUE(Off.Created);
    EXPECT_TRUE(Off.Disabled);
    EXPECT_FALSE(Off.HasImeWindow);
}
