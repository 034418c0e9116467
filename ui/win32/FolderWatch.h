#pragma once
// Tells the window thread when a file in one folder is written, created, renamed or
// deleted: the system's change notification on the folder, waited on by the application's
// message loop. Nothing runs while the folder stays as it is.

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

    // Watches Folder (UTF-8) and runs OnChange after each change, on the window thread;
    // false when the system cannot watch it. A watch already running stops first.
    bool Start(const std::string& Folder, std::function<void()> OnChange);
    void Stop();
    bool Watching() const { return static_cast<bool>(FHandle); }

private:
    TOwnedHandle<HANDLE, TChangeNotificationTraits> FHandle;
    std::function<void()> FOnChange;
};
