// The window messages the program answers itself: the notification icon's callback, a
// re-created taskbar, the system's look, the end of the session, and the date moving on.

#include "app/velmo_form.h"
#include "ui/win32/Application.h"

#include <wtsapi32.h>

namespace {

constexpr UINT_PTR MidnightTimer = 1;

} // namespace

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
    if (Msg == WM_AFTERSTART) {
        FinishStart();
        return true;
    }
    // Explorer restarted: the icon is added again.
    if (TrayIcon.FollowTaskbar(Msg)) return true;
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
            TrayIcon.Remove();
            SaveSettings();
        }
        Result = 0;
        return true;
    }
    return false;
}
