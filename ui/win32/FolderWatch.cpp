#include "ui/win32/FolderWatch.h"

#include "ui/win32/Application.h"
#include "ui/win32/Utf.h"

bool TFolderWatch::Start(const std::string& Folder, std::function<void()> OnChange) {
    Stop();
    FHandle = TOwnedHandle<HANDLE, TChangeNotificationTraits>(
        FindFirstChangeNotificationW(Widen(Folder).c_str(), FALSE,
                                     FILE_NOTIFY_CHANGE_LAST_WRITE | FILE_NOTIFY_CHANGE_FILE_NAME));
    FQuiet = TKernelHandle(CreateWaitableTimerW(nullptr, FALSE, nullptr));
    if (!FHandle || !FQuiet) {
        FHandle.Reset();
        FQuiet.Reset();
        return false;
    }
    FOnChange = std::move(OnChange);
    Application.AddWaitHandle(FHandle.Get(), [this] {
        // Asked again first, so that a change made while OnChange runs is not missed.
        FindNextChangeNotification(FHandle.Get());
        // Relative, in units of 100 ns; a timer already running starts over.
        LARGE_INTEGER Due;
        Due.QuadPart = -10000LL * QuietTime;
        SetWaitableTimer(FQuiet.Get(), &Due, 0, nullptr, nullptr, FALSE);
    });
    Application.AddWaitHandle(FQuiet.Get(), [this] {
        if (FOnChange) FOnChange();
    });
    return true;
}

void TFolderWatch::Stop() {
    if (!FHandle) return;
    Application.RemoveWaitHandle(FHandle.Get());
    Application.RemoveWaitHandle(FQuiet.Get());
    FHandle.Reset();
    FQuiet.Reset();
    FOnChange = nullptr;
}
