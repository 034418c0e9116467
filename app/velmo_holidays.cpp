// The user's own days off in the window: read at the start and again whenever the settings'
// folder changes, unreadable lines told from the icon, and the file opened for editing.

#include "app/velmo_form.h"
#include "ui/win32/Application.h"
#include "ui/win32/SystemLibrary.h"
#include "ui/win32/Utf.h"

void TVelmoForm::ReadUserHolidays() {
    if (!UserHolidays.Read(SettingsFile)) return;
    UserHolidays.SetMonth(Calendar.Year(), Calendar.Month());
    Calendar.Invalidate();
    // A hint already shown names the day as it was; the next one names it as it is now.
    Application.CancelHint();
    const auto Notice = UserHolidays.TakeUntoldNotice();
    if (Notice && ShowNotice) ShowNotice(Notice->Title, Notice->Text);
}

void TVelmoForm::Action_EditHolidaysExecute(TObject*) {
    TUserHolidaySource::AddSectionIfMissing(SettingsFile);
    if (OpenInEditor) OpenInEditor(SettingsFile);
}

bool ShellOpenFile(const std::wstring& File, const std::wstring& Arguments) {
    const HINSTANCE Result =
        ShellExecuteLate(nullptr, L"open", File.c_str(),
                         Arguments.empty() ? nullptr : Arguments.c_str(), nullptr, SW_SHOWNORMAL);
    return reinterpret_cast<INT_PTR>(Result) > 32;
}

void TellInBox(const std::wstring& Text) {
    MessageBoxW(nullptr, Text.c_str(), L"Velmo", MB_OK | MB_ICONINFORMATION);
}

// The shell's program for .ini files; where there is none, Notepad from the system folder
// (by its full path: nothing found along a search path); where that fails too, the user is
// told where the file is, so the menu item never does nothing.
void OpenInSystemEditor(const std::string& Path, const TShellOpen& Open, const TTellUser& Tell) {
    const std::wstring File = Widen(Path);
    if (Open(File, L"")) return;
    wchar_t System[MAX_PATH];
    const UINT Length = GetSystemDirectoryW(System, MAX_PATH);
    if (Length > 0 && Length < MAX_PATH &&
        Open(std::wstring(System) + L"\\notepad.exe", L"\"" + File + L"\""))
        return;
    Tell(L"設定ファイルを開くプログラムが見つかりません。テキスト "
         L"エディターで次のファイルを開いてください:\n" +
         File);
}
