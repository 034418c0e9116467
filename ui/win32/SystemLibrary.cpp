/*
 * Finds functions in system DLLs by name at run time and wraps a few of them, each wrapper giving
 * a plain failure or doing nothing when its function is not found.
 */
#include "ui/win32/SystemLibrary.h"

#include <shellapi.h>
#include <wtsapi32.h>

#include <string>

FARPROC SystemProcedure(const wchar_t* Library, const char* Name) {
    wchar_t Folder[MAX_PATH];
    const UINT Length = GetSystemDirectoryW(Folder, MAX_PATH);
    // A result of MAX_PATH or more is the size needed, with no path in Folder to use.
    if (Length == 0 || Length >= MAX_PATH) return nullptr;
    const HMODULE Module = LoadLibraryW((std::wstring(Folder, Length) + L"\\" + Library).c_str());
    return Module ? GetProcAddress(Module, Name) : nullptr;
}

HINSTANCE ShellExecuteLate(HWND Owner, const wchar_t* Verb, const wchar_t* File,
                           const wchar_t* Parameters, const wchar_t* Folder, int Show) {
    // Looked up on the first call only; a null result is kept too, so a failed lookup is not tried
    // again.
    static const auto Execute =
        SystemFunction<decltype(&ShellExecuteW)>(L"shell32.dll", "ShellExecuteW");
    // This code is 32, and ShellExecuteW reports success only with values above 32.
    if (!Execute) return reinterpret_cast<HINSTANCE>(static_cast<INT_PTR>(SE_ERR_DLLNOTFOUND));
    return Execute(Owner, Verb, File, Parameters, Folder, Show);
}

bool RegisterSessionNotices(HWND Window) {
    static const auto Register = SystemFunction<decltype(&WTSRegisterSessionNotification)>(
        L"wtsapi32.dll", "WTSRegisterSessionNotification");
    if (!Register) return false;
    return Register(Window, NOTIFY_FOR_THIS_SESSION);
}

void UnregisterSessionNotices(HWND Window) {
    static const auto Unregister = SystemFunction<decltype(&WTSUnRegisterSessionNotification)>(
        L"wtsapi32.dll", "WTSUnRegisterSessionNotification");
    if (Unregister) Unregister(Window);
}

bool DisableInputMethod() {
    const auto Disable = SystemFunction<BOOL(WINAPI*)(DWORD)>(L"imm32.dll", "ImmDisableIME");
    // False also when the function is there but the call itself fails.
    return Disable && Disable(0); // 0: the calling thread
}
