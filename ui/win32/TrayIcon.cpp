#include "ui/win32/TrayIcon.h"

#include "ui/win32/SystemLibrary.h"
#include "ui/win32/Utf.h"
#include "ui/win32/Window.h"

#include <algorithm>
#include <utility>

namespace {

// The small-icon size at a DPI; GetSystemMetricsForDpi came with Windows 10.
int SmallIconSize(UINT Dpi) {
    using TGetMetricsForDpi = int(WINAPI*)(int, UINT);
    static const auto GetForDpi = reinterpret_cast<TGetMetricsForDpi>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetSystemMetricsForDpi")));
    return GetForDpi ? GetForDpi(SM_CXSMICON, Dpi)
                     : MulDiv(GetSystemMetrics(SM_CXSMICON), static_cast<int>(Dpi), 96);
}

} // namespace

// Shell_NotifyIconW, from the shell's DLL once the first icon is added; false where the
// DLL cannot be loaded, as for a shell that refuses.
bool TTrayIcon::NotifyShell(DWORD Message, NOTIFYICONDATAW& Data) {
    static const auto Shell =
        SystemFunction<decltype(&Shell_NotifyIconW)>(L"shell32.dll", "Shell_NotifyIconW");
    return Shell && Shell(Message, &Data);
}

void TTrayIcon::Add(HWND Window, UINT CallbackMessage, const wchar_t* IconName,
                    const std::string& Tip) {
    FWindow = Window;
    FCallbackMessage = CallbackMessage;
    FIconName = IconName;
    FTip = Tip;
    AddAgain();
}

void TTrayIcon::AddAgain() {
    const int Size = SmallIconSize(WindowDpi(FWindow));
    FIcon = TOwnedIcon(static_cast<HICON>(
        LoadImageW(GetModuleHandleW(nullptr), FIconName, IMAGE_ICON, Size, Size, 0)));
    FData = {};
    // The first form of the record: the classic callback, whose lParam is the mouse message.
    FData.cbSize = NOTIFYICONDATAW_V1_SIZE;
    FData.hWnd = FWindow;
    FData.uID = 0;
    FData.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
    FData.uCallbackMessage = FCallbackMessage;
    FData.hIcon = FIcon.Get();
    // The tip holds 63 characters and the terminating zero.
    const std::wstring WideTip = Widen(FTip).substr(0, 63);
    std::copy(WideTip.begin(), WideTip.end(), FData.szTip);
    FAdded = Notify(NIM_ADD, FData);
    if (FAdded && FPendingBalloon) {
        const auto [Title, Text] = *std::exchange(FPendingBalloon, std::nullopt);
        ShowBalloon(Title, Text);
    }
}

void TTrayIcon::Remove() {
    FWindow = nullptr;
    FPendingBalloon.reset();
    if (!FAdded) return;
    Notify(NIM_DELETE, FData);
    FAdded = false;
}

bool TTrayIcon::FollowTaskbar(UINT Msg) {
    if (FTaskbarCreated == 0) FTaskbarCreated = RegisterWindowMessageW(L"TaskbarCreated");
    if (Msg != FTaskbarCreated) return false;
    // A shell that still has the icon refuses a second add; removing it first keeps the icon
    // known, so that the end still removes it.
    if (FWindow) {
        if (FAdded) Notify(NIM_DELETE, FData);
        FAdded = false;
        AddAgain();
    }
    return true;
}

// The icon's own record stays in its first form, so the balloon goes in one of the second.
void TTrayIcon::ShowBalloon(const std::string& Title, const std::string& Text) {
    if (!FAdded) {
        FPendingBalloon.emplace(Title, Text);
        return;
    }
    NOTIFYICONDATAW Data{};
    Data.cbSize = NOTIFYICONDATAW_V2_SIZE;
    Data.hWnd = FWindow;
    Data.uID = 0;
    Data.uFlags = NIF_INFO;
    Data.dwInfoFlags = NIIF_WARNING;
    const std::wstring WideText = Widen(Text).substr(0, std::size(Data.szInfo) - 1);
    const std::wstring WideTitle = Widen(Title).substr(0, std::size(Data.szInfoTitle) - 1);
    std::copy(WideText.begin(), WideText.end(), Data.szInfo);
    std::copy(WideTitle.begin(), WideTitle.end(), Data.szInfoTitle);
    Notify(NIM_MODIFY, Data);
}
