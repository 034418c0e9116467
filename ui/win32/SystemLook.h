#pragma once
// What the system says about the look a program should take: the high-contrast flag, the
// app mode the user chose (light or dark) and the system colours. Each reader can be
// replaced, so that tests can play a system that Wine cannot be switched into.

#include "ui/win32/Win32.h"

#include <cstdint>
#include <functional>

enum class TAppMode : uint8_t { Light, Dark };

struct TSystemLook {
    std::function<bool()> HighContrast;
    std::function<TAppMode()> AppMode;
    // The system's own readers.
    static TSystemLook Live();
};

// SPI_GETHIGHCONTRAST's HCF_HIGHCONTRASTON.
bool ReadHighContrast();
// AppsUseLightTheme under HKCU; a missing or unreadable value, or one that is not a
// DWORD, means light.
TAppMode ReadAppMode();
// Whether a WM_SETTINGCHANGE may have changed the high-contrast flag or the app mode.
bool LookSettingChanged(WPARAM WParam, LPARAM LParam);

// The colour of a system colour index: GetSysColor, unless a test has put a scheme of its
// own in its place (an empty function puts the system back).
COLORREF SysColor(int Index);
void SetSysColorSource(std::function<COLORREF(int Index)> Source);

// The system's build number as Windows itself reports it (RtlGetVersion, else the
// registry's CurrentBuildNumber), which no compatibility shim lowers; 0 when unknown.
DWORD WindowsBuild();
// Whether uxtheme's numbered exports for the app's mode mean what PreferDarkMenus calls them
// for on that build: from Windows 10 1809 (17763) on.
bool DarkMenuOrdinalsHold(DWORD Build);

// Asks the system to draw the program's popup menus dark, or as it does by default. The
// preference is not published: it is looked up at run time and skipped where it is missing
// or the build is older than the one whose numbers are known.
// Owner is the window that owns the menus.
void PreferDarkMenus(HWND Owner, bool Dark);
