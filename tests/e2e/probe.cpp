// Loaded into the running calendar by the test driver, it reads the items of the popup menu
// that the calendar has open and writes them beside itself as "<this dll>.txt". Wine keeps a
// menu's items inside the process that made it, so no other process can read them.
// Each line: "INDEX<TAB>FLAGS<TAB>X Y W H<TAB>TEXT", FLAGS a mix of sep, grey, checked or "-".

#include "ui/win32/Handles.h"

#include <cstdio>
#include <cwchar>
#include <string>

namespace {

struct TMenuSearch {
    DWORD Process;
    HWND Found;
};

BOOL CALLBACK MatchMenuWindow(HWND Window, LPARAM Param) {
    auto& Search = *reinterpret_cast<TMenuSearch*>(Param);
    wchar_t Name[16] = {};
    DWORD Process = 0;
    GetClassNameW(Window, Name, 16);
    GetWindowThreadProcessId(Window, &Process);
    if (Process != Search.Process || std::wcscmp(Name, L"#32768") != 0 || !IsWindowVisible(Window))
        return TRUE;
    Search.Found = Window;
    return FALSE;
}

HWND OpenMenuWindow() {
    TMenuSearch Search{GetCurrentProcessId(), nullptr};
    EnumWindows(MatchMenuWindow, reinterpret_cast<LPARAM>(&Search));
    return Search.Found;
}

std::string Utf8(const wchar_t* Text) {
    const int Size = WideCharToMultiByte(CP_UTF8, 0, Text, -1, nullptr, 0, nullptr, nullptr);
    std::string Result(static_cast<size_t>(Size > 0 ? Size - 1 : 0), '\0');
    if (Size > 1) WideCharToMultiByte(CP_UTF8, 0, Text, -1, Result.data(), Size, nullptr, nullptr);
    return Result;
}

std::string MenuItems(HWND Window) {
    // The menu window belongs to the calendar's thread, which answers while its menu loop runs.
    const auto Menu = reinterpret_cast<HMENU>(SendMessageW(Window, MN_GETHMENU, 0, 0));
    std::string Text;
    const int Count = Menu ? GetMenuItemCount(Menu) : 0;
    for (int I = 0; I < Count; ++I) {
        const UINT State = GetMenuState(Menu, static_cast<UINT>(I), MF_BYPOSITION);
        wchar_t Caption[256] = {};
        GetMenuStringW(Menu, static_cast<UINT>(I), Caption, 256, MF_BYPOSITION);
        RECT R{};
        GetMenuItemRect(Window, Menu, static_cast<UINT>(I), &R);
        std::string Flags;
        // Wine reports separators as greyed too; a separator is only that.
        if (State & MF_SEPARATOR)
            Flags += "sep,";
        else if (State & MF_GRAYED)
            Flags += "grey,";
        if (State & MF_CHECKED) Flags += "checked,";
        Flags = Flags.empty() ? "-" : Flags.substr(0, Flags.size() - 1);
        char Place[64];
        std::snprintf(Place, sizeof Place, "%ld %ld %ld %ld", R.left, R.top, R.right - R.left,
                      R.bottom - R.top);
        Text += std::to_string(I + 1) + "\t" + Flags + "\t" + Place + "\t" + Utf8(Caption) + "\n";
    }
    return Text;
}

// Written under another name first, so the driver never reads half a file.
void WriteBeside(HMODULE Self, const std::string& Text) {
    wchar_t Path[MAX_PATH + 8] = {};
    GetModuleFileNameW(Self, Path, MAX_PATH);
    const std::wstring Final = std::wstring(Path) + L".txt", Partial = Final + L".part";
    {
        const TKernelHandle File(CreateFileW(Partial.c_str(), GENERIC_WRITE, 0, nullptr,
                                             CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!File) return;
        DWORD Written = 0;
        WriteFile(File.Get(), Text.data(), static_cast<DWORD>(Text.size()), &Written, nullptr);
    }
    MoveFileExW(Partial.c_str(), Final.c_str(), MOVEFILE_REPLACE_EXISTING);
}

DWORD WINAPI Probe(LPVOID Param) {
    const auto Self = static_cast<HMODULE>(Param);
    const HWND Window = OpenMenuWindow();
    // A menu that closed while it was read has no items: as good as none.
    const std::string Items = Window ? MenuItems(Window) : std::string();
    WriteBeside(Self, Items.empty() ? std::string("none\n") : Items);
    FreeLibraryAndExitThread(Self, 0);
}

} // namespace

// The work runs on a thread of its own: the loader's lock is held while DllMain runs.
extern "C" BOOL WINAPI DllMain(HINSTANCE Self, DWORD Reason, LPVOID) {
    if (Reason == DLL_PROCESS_ATTACH) {
        const TKernelHandle Thread(CreateThread(nullptr, 0, Probe, Self, 0, nullptr));
        return Thread ? TRUE : FALSE;
    }
    return TRUE;
}
