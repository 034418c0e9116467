// The program's entry: one copy per logon, the application titled "Velmo", the calendar
// window, and the message loop until that window closes.

#include "app/velmo_form.h"
#include "ui/win32/Application.h"
#include "ui/win32/Handles.h"
#include "ui/win32/SystemLibrary.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    // A stale error from start-up must not pass for "already running".
    SetLastError(0);
    const TKernelHandle MutexHandle(CreateMutexW(nullptr, TRUE, L"QRTZ-Velmo"));
    // Another copy runs, or the mutex could not be made: end without a word.
    if (GetLastError() != 0) return 0;

    int ExitCode = 0;
    try {
        // The title comes first: the window copies it while it is created.
        Application.SetTitle("Velmo");
        // Nothing here takes text: no input method for the calendar's windows, so that keys
        // act as typed in every input mode, and the start spares the method's set-up.
        DisableInputMethod();
        Application.Initialize();
        TVelmoForm VelmoForm;
        VelmoForm.CreateForm();
        ExitCode = Application.Run();
    } catch (...) {
        Application.HandleException();
        ExitCode = 1;
    }
    ReleaseMutex(MutexHandle.Get());
    return ExitCode;
}
