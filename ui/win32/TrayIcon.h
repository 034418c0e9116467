#pragma once
// An icon in the notification area: added with the classic callback, whose lParam is the
// mouse message; removed at the end; added again when the taskbar is re-created (Explorer
// restarted), since without it a hidden window could not be reached; and a balloon from it.

#include "ui/win32/Handles.h"

#include <shellapi.h>

#include <functional>
#include <optional>
#include <string>
#include <utility>

struct TIconTraits {
    static bool IsValid(HICON Icon) { return Icon != nullptr; }
    static void Adopted() {}
    static bool Release(HICON Icon) { return DestroyIcon(Icon); }
};
using TOwnedIcon = TOwnedHandle<HICON, TIconTraits>;

class TTrayIcon {
public:
    TTrayIcon() = default;
    TTrayIcon(const TTrayIcon&) = delete;
    TTrayIcon& operator=(const TTrayIcon&) = delete;
    ~TTrayIcon() { Remove(); }

    // Adds the exe's icon resource IconName, at the small-icon size of the window's DPI,
    // with a tip of up to 63 characters; the shell sends Window CallbackMessage. A shell
    // that refuses leaves it wanted, for the taskbar's next re-creation.
    void Add(HWND Window, UINT CallbackMessage, const wchar_t* IconName, const std::string& Tip);
    // Removes the icon; it is no longer wanted.
    void Remove();
    // True for the taskbar's re-creation, after which a wanted icon is added again.
    bool FollowTaskbar(UINT Msg);
    bool Added() const { return FAdded; }
    // A warning balloon with a title and a text. Asked for before the icon is shown (the
    // icon comes after the window's first paint), the last one asked waits for the icon.
    void ShowBalloon(const std::string& Title, const std::string& Text);

    // What the shell is asked (Shell_NotifyIconW); tests stand a recorder in for it.
    std::function<bool(DWORD Message, NOTIFYICONDATAW& Data)> Notify = NotifyShell;

private:
    static bool NotifyShell(DWORD Message, NOTIFYICONDATAW& Data);
    void AddAgain();

    NOTIFYICONDATAW FData{};
    TOwnedIcon FIcon;
    bool FAdded = false;
    // What Add was given, kept for the re-creation; no window: not wanted.
    HWND FWindow = nullptr;
    UINT FCallbackMessage = 0;
    const wchar_t* FIconName = nullptr;
    std::string FTip;
    std::optional<std::pair<std::string, std::string>> FPendingBalloon;
    UINT FTaskbarCreated = 0;
};
