#include "ui/win32/SystemLook.h"

namespace {

std::function<COLORREF(int)>& SysColorSource() {
    static std::function<COLORREF(int)> Source;
    return Source;
}

// uxtheme's unnamed exports for the app's mode (from Windows 10 1809 on): the preferred mode
// for the whole process, and the opt-in of one window. Older systems and Wine lack them, or
// have other functions under the same numbers. In 1809, 135 takes a BOOL (allow dark or
// not); the modes passed below read the same way there.
constexpr WORD SetPreferredAppModeOrdinal = 135;
constexpr WORD AllowDarkModeForWindowOrdinal = 133;
constexpr WORD FlushMenuThemesOrdinal = 136;
enum TPreferredAppMode : int { pamDefault = 0, pamForceDark = 2 };
using TSetPreferredAppMode = int(WINAPI*)(int Mode);
using TAllowDarkModeForWindow = BOOL(WINAPI*)(HWND Window, BOOL Allow);
using TFlushMenuThemes = void(WINAPI*)();

template <typename T> T Ordinal(HMODULE Module, WORD Number) {
    // A function pointer from the untyped address GetProcAddress gives.
    return reinterpret_cast<T>(
        reinterpret_cast<void*>(GetProcAddress(Module, MAKEINTRESOURCEA(Number))));
}

} // namespace

TSystemLook TSystemLook::Live() {
    return {ReadHighContrast, ReadAppMode};
}

bool ReadHighContrast() {
    HIGHCONTRASTW Contrast{};
    Contrast.cbSize = sizeof(Contrast);
    return SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof(Contrast), &Contrast, 0) &&
           (Contrast.dwFlags & HCF_HIGHCONTRASTON);
}

TAppMode ReadAppMode() {
    DWORD Value = 1, Size = sizeof(Value);
    const LSTATUS Status = RegGetValueW(
        HKEY_CURRENT_USER, L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize",
        L"AppsUseLightTheme", RRF_RT_REG_DWORD, nullptr, &Value, &Size);
    return Status == ERROR_SUCCESS && Value == 0 ? TAppMode::Dark : TAppMode::Light;
}

bool LookSettingChanged(WPARAM WParam, LPARAM LParam) {
    if (WParam == SPI_SETHIGHCONTRAST) return true;
    const auto* Area = reinterpret_cast<const wchar_t*>(LParam);
    return Area && lstrcmpW(Area, L"ImmersiveColorSet") == 0;
}

COLORREF SysColor(int Index) {
    const auto& Source = SysColorSource();
    return Source ? Source(Index) : GetSysColor(Index);
}

void SetSysColorSource(std::function<COLORREF(int Index)> Source) {
    SysColorSource() = std::move(Source);
}

DWORD WindowsBuild() {
    using TRtlGetVersion = LONG(WINAPI*)(OSVERSIONINFOW*);
    const auto GetVersion = reinterpret_cast<TRtlGetVersion>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "RtlGetVersion")));
    OSVERSIONINFOW Info{};
    Info.dwOSVersionInfoSize = sizeof(Info);
    if (GetVersion && GetVersion(&Info) == 0) return Info.dwBuildNumber;
    wchar_t Build[16] = L"";
    DWORD Size = sizeof(Build);
    return RegGetValueW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion",
                        L"CurrentBuildNumber", RRF_RT_REG_SZ, nullptr, Build,
                        &Size) == ERROR_SUCCESS
               ? static_cast<DWORD>(_wtoi(Build))
               : 0;
}

bool DarkMenuOrdinalsHold(DWORD Build) {
    return Build >= 17763;
}

void PreferDarkMenus(HWND Owner, bool Dark) {
    static const bool Known = DarkMenuOrdinalsHold(WindowsBuild());
    if (!Known) return;
    // Loaded once and kept: the menus keep asking it how to draw.
    static const HMODULE UxTheme =
        LoadLibraryExW(L"uxtheme.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    if (!UxTheme) return;
    const auto SetMode = Ordinal<TSetPreferredAppMode>(UxTheme, SetPreferredAppModeOrdinal);
    const auto AllowWindow =
        Ordinal<TAllowDarkModeForWindow>(UxTheme, AllowDarkModeForWindowOrdinal);
    // Only a system with both is one whose ordinals mean these functions.
    if (!SetMode || !AllowWindow) return;
    SetMode(Dark ? pamForceDark : pamDefault);
    if (Owner) AllowWindow(Owner, Dark);
    // Menus drawn before keep their look until the themes are flushed.
    if (const auto Flush = Ordinal<TFlushMenuThemes>(UxTheme, FlushMenuThemesOrdinal)) Flush();
}
