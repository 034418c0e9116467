#pragma once
// Functions of the system's DLLs taken when they are first needed, not when the program
// starts: the shell's DLL and those it pulls in cost Wine several milliseconds, which the
// first paint never waits for. A DLL is loaded by its full path in the system folder, so a
// DLL of that name beside the exe is never taken, and it stays loaded once it is.

#include "ui/win32/Win32.h"

// The address of Name in the system's DLL Library; null where either is missing.
FARPROC SystemProcedure(const wchar_t* Library, const char* Name);

template <typename T> T SystemFunction(const wchar_t* Library, const char* Name) {
    return reinterpret_cast<T>(reinterpret_cast<void*>(SystemProcedure(Library, Name)));
}

// ShellExecuteW, through the shell's DLL once it is needed; where it cannot be loaded, the
// shell's own code for a missing DLL (SE_ERR_DLLNOTFOUND), which reads as a failure.
HINSTANCE ShellExecuteLate(HWND Owner, const wchar_t* Verb, const wchar_t* File,
                           const wchar_t* Parameters, const wchar_t* Folder, int Show);

// The window's registration for the session's lock and unlock (WM_WTSSESSION_CHANGE),
// through wtsapi32 once needed; false where it cannot be made.
bool RegisterSessionNotices(HWND Window);
void UnregisterSessionNotices(HWND Window);

// Turns the input method off for the calling thread's windows, in a program that takes no
// text: keys reach its windows as typed whatever mode the method is in, and the method is
// never set up for them. It must run before the thread makes its first top-level window;
// false where the system has no input method to turn off.
bool DisableInputMethod();
