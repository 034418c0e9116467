// The notification-area icon, and the window messages the program answers itself: the
// icon's callback, a re-created taskbar, the end of the session, and the date moving on.

#include "app/velmo_form.h"
#include "ui/win32/Application.h"
#include "ui/win32/Utf.h"

#include <wtsapi32.h>

#include <algorithm>

namespace {

constexpr UINT_PTR MidnightTimer = 1;

// The small-icon size at a DPI; GetSystemMetricsForDpi came with Windows 10.
int SmallIconSize(UINT Dpi) {
    using TGetMetricsForDpi = int(WINAPI*)(int, UINT);
    static const auto GetForDpi = reinterpret_cast<TGetMetricsForDpi>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetSystemMetricsForDpi")));
    return GetForDpi ? GetForDpi(SM_CXSMICON, Dpi)
                     : MulDiv(GetSystemMetrics(SM_CXSMICON), static_cast<int>(Dpi), 96);
}

} // namespace

void TVelmoForm::AddTrayIcon() {
    const int Size = SmallIconSize(Dpi());
    TrayIcon = TOwnedHandle<HICON, TIconTraits>(static_cast<HICON>(
        LoadImageW(GetModuleHandleW(nullptr), L"MAINICON", IMAGE_ICON, Size, Size, 0)));
    TrayIconData = {};
    // The first form of the record: the classic callback, whose lParam is the mouse message.
    TrayIconData.cbSize = NOTIFYICONDATAW_V1_SIZE;
    TrayIconData.hWnd = Handle();
    TrayIconData.uID = 0;
    TrayIconData.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
    TrayIconData.uCallbackMessage = WM_TRAYICON;
    TrayIconData.hIcon = TrayIcon.Get();
    // The tip holds 63 characters and the terminating zero.
    const std::wstring Tip = Widen(Application.Title()).substr(0, 63);
    std::copy(Tip.begin(), Tip.end(), TrayIconData.szTip);
    TrayIconAdded = Shell_NotifyIconW(NIM_ADD, &TrayIconData);
}

void TVelmoForm::DeleteTrayIcon() {
    if (!TrayIconAdded) return;
    Shell_NotifyIconW(NIM_DELETE, &TrayIconData);
    TrayIconAdded = false;
}

void TVelmoForm::WMTrayIcon(LPARAM LParam) {
    POINT Cursor;
    GetCursorPos(&Cursor);
    if (LParam == WM_LBUTTONDOWN) {
        Action_ShowExecute(this);
        SetForegroundWindow(Handle());
    } else if (LParam == WM_RBUTTONDOWN) {
        MainPopup.Popup(Cursor.x, Cursor.y, poNotificationIcon);
    }
}

// Today's mark moves at the next local midnight; the shown month stays where it is. A
// window timer does not count a sleep, so it is armed again whenever the clock may have
// jumped: a resume, a change of the time or the time zone, an unlock of the session.
void TVelmoForm::ArmMidnightTimer() {
    ArmedDay = Today();
    SYSTEMTIME Now;
    GetLocalTime(&Now);
    const int Elapsed =
        ((Now.wHour * 60 + Now.wMinute) * 60 + Now.wSecond) * 1000 + Now.wMilliseconds;
    // A little after midnight, so that a timer firing early still finds the new day.
    SetTimer(Handle(), MidnightTimer, static_cast<UINT>(24 * 3600 * 1000 - Elapsed + 500), nullptr);
}

void TVelmoForm::FollowClock() {
    CalendarWindow.InvalidateRect({0, 0, 1 << 15, 1 << 15});
    ArmMidnightTimer();
}

bool TVelmoForm::FormMessage(UINT Msg, WPARAM WParam, LPARAM LParam, LRESULT& Result) {
    if (Msg == WM_TRAYICON) {
        WMTrayIcon(LParam);
        return true;
    }
    if (TaskbarCreated == 0) TaskbarCreated = RegisterWindowMessageW(L"TaskbarCreated");
    if (Msg == TaskbarCreated) {
        // Explorer restarted: without the icon a hidden calendar could not be reached.
        // A shell that still has the icon refuses a second add; removing it first keeps the
        // icon known, so that the close still removes it.
        if (Handle() && Holiday) {
            DeleteTrayIcon();
            AddTrayIcon();
        }
        return true;
    }
    switch (Msg) {
    case WM_SETTINGCHANGE:
        if (LookSettingChanged(WParam, LParam)) FollowSystemLook();
        // A new time zone may have moved the local date; the midnight moved in any case.
        if (Today() != ArmedDay) CalendarWindow.InvalidateRect({0, 0, 1 << 15, 1 << 15});
        ArmMidnightTimer();
        return false; // the system's handling goes on
    case WM_POWERBROADCAST:
        if (WParam != PBT_APMRESUMEAUTOMATIC && WParam != PBT_APMRESUMESUSPEND) return false;
        FollowClock();
        Result = TRUE;
        return true;
    case WM_WTSSESSION_CHANGE:
        if (WParam == WTS_SESSION_UNLOCK) FollowClock();
        return false;
    case WM_SYSCOLORCHANGE:
        FollowSystemLook();
        return false;
    case WM_TIMER:
        if (WParam != MidnightTimer) return false;
        [[fallthrough]];
    case WM_TIMECHANGE:
        FollowClock();
        Result = 0;
        return true;
    case WM_DISPLAYCHANGE:
        BringOntoWorkArea(); // a monitor may have gone
        return false;
    case WM_ENDSESSION:
        // Windows ends the program without closing the window: keep the settings now.
        if (WParam) {
            DeleteTrayIcon();
            SaveSettings();
        }
        Result = 0;
        return true;
    }
    return false;
}

// A balloon from the icon; the icon's own record stays in its first form, so the balloon
// goes in one of the second.
void TVelmoForm::ShowTrayBalloon(const std::string& Title, const std::string& Text) {
    if (!TrayIconAdded) return;
    NOTIFYICONDATAW Data{};
    Data.cbSize = NOTIFYICONDATAW_V2_SIZE;
    Data.hWnd = Handle();
    Data.uID = 0;
    Data.uFlags = NIF_INFO;
    Data.dwInfoFlags = NIIF_WARNING;
    const std::wstring WideText = Widen(Text).substr(0, std::size(Data.szInfo) - 1);
    const std::wstring WideTitle = Widen(Title).substr(0, std::size(Data.szInfoTitle) - 1);
    std::copy(WideText.begin(), WideText.end(), Data.szInfo);
    std::copy(WideTitle.begin(), WideTitle.end(), Data.szInfoTitle);
    Shell_NotifyIconW(NIM_MODIFY, &Data);
}
