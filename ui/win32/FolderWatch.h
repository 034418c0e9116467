#pragma once
// Tells the window thread when a file in one folder has been written, created, renamed or
// deleted: the system's change notification on the folder, waited on by the application's
// message loop. An editor may write a file in pieces, so the change is told only once the
// folder has been quiet for a moment: each notice arms one timer again, and nothing runs
// while the folder stays as it is.

#include "ui/win32/Handles.h"

#include <functional>
#include <string>

struct TChangeNotificationTraits {
    static bool IsValid(HANDLE Handle) {
        return Handle != nullptr && Handle != INVALID_HANDLE_VALUE;
    }
    static void Adopted() {}
    static bool Release(HANDLE Handle) { return FindCloseChangeNotification(Handle); }
};

class TFolderWatch {
public:
    TFolderWatch() = default;
    ~TFolderWatch() { Stop(); }
    TFolderWatch(const TFolderWatch&) = delete;
    TFolderWatch& operator=(const TFolderWatch&) = delete;

    // Watches Folder (UTF-8) and runs OnChange once changes have stopped for QuietTime, on
    // the window thread; false when the system cannot watch it. A watch already running
    // stops first.
    bool Start(const std::string& Folder, std::function<void()> OnChange);
    void Stop();
    bool Watching() const { return static_cast<bool>(FHandle); }

    static constexpr int QuietTime = 200; // milliseconds

private:
    TOwnedHandle<HANDLE, TChangeNotificationTraits> FHandle;
    TKernelHandle FQuiet; // a waitable timer, set again by each notice
    std::function<void()> FOnChange;
};
