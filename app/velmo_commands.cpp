// What the actions do: month and year steps, today, show and hide, the options, the
// date and time settings, the about box and exit.

#include "app/velmo_form.h"

#include "common/Exception.h"

#include "ui/win32/Application.h"
#include "ui/win32/Clipboard.h"

void TVelmoForm::Action_AboutExecute(TObject*) {
    Application.MessageBox("Velmo\r\n"
                           "Version 1.10 (2002.07.31)\r\n"
                           "\r\n"
                           "A desk calendar with the Japanese national holidays.\r\n"
                           "Made by the Velmo developers.\r\n"
                           "Settings are kept in velmo.ini beside velmo.exe.",
                           "バージョン情報", MB_OK | MB_ICONINFORMATION);
}

void TVelmoForm::Action_CloseExecute(TObject*) {
    Close();
}

void TVelmoForm::Action_HideExecute(TObject*) {
    Hide();
}

void TVelmoForm::Action_NextMonthExecute(TObject*) {
    Calendar.NextMonth();
    UpdateHeader();
}

void TVelmoForm::Action_PrevMonthExecute(TObject*) {
    Calendar.PrevMonth();
    UpdateHeader();
}

void TVelmoForm::Action_NextYearExecute(TObject*) {
    Calendar.NextYear();
    UpdateHeader();
}

void TVelmoForm::Action_PrevYearExecute(TObject*) {
    Calendar.PrevYear();
    UpdateHeader();
}

void TVelmoForm::Label_YearMouseUp(TObject* Sender, TMouseButton Button, int, int) {
    if (Button == mbLeft)
        Action_NextYearExecute(Sender);
    else if (Button == mbRight)
        Action_PrevYearExecute(Sender);
}

void TVelmoForm::Action_TodayExecute(TObject*) {
    Calendar.SetDate(Today());
    UpdateHeader();
}

void TVelmoForm::Action_StayOnTopExecute(TObject*) {
    Action_StayOnTop.Checked = !Action_StayOnTop.Checked;
    SetTopMost(Action_StayOnTop.Checked);
}

void TVelmoForm::Action_ShowExecute(TObject*) {
    BringToFront();
    BringOntoWorkArea();
}

void TVelmoForm::Action_HideUpdate(TObject*) {
    Action_Hide.Enabled = Visible();
}

void TVelmoForm::Action_ShowUpdate(TObject*) {
    Action_Show.Enabled = !Visible();
}

// The settings program is started by its full path in the system folder, never found
// through the search path; where there is no timedate.cpl, the system's own date and time
// page opens instead.
void TVelmoForm::Action_SetDateExecute(TObject*) {
    wchar_t System[MAX_PATH];
    const UINT Length = GetSystemDirectoryW(System, MAX_PATH);
    if (Length == 0 || Length >= MAX_PATH) return;
    const std::wstring Folder(System, Length);
    if (GetFileAttributesW((Folder + L"\\timedate.cpl").c_str()) == INVALID_FILE_ATTRIBUTES)
        ShellOpen(L"ms-settings:dateandtime", L"");
    else
        ShellOpen(Folder + L"\\rundll32.exe", L"shell32.dll,Control_RunDLL timedate.cpl");
}

void TVelmoForm::Action_IntoDisplayExecute(TObject*) {
    Action_IntoDisplay.Checked = !Action_IntoDisplay.Checked;
    if (Action_IntoDisplay.Checked) KeepOnScreen();
}

THolidayRules TVelmoForm::ChosenHolidayRules() const {
    return Action_CurrentLaw.Checked ? hrCurrentLaw : hrOriginal;
}

// The grid repaints with the other rules at once; a hint already shown goes, so that the
// next one names the day under the rules now in force.
void TVelmoForm::Action_CurrentLawExecute(TObject*) {
    Action_CurrentLaw.Checked = !Action_CurrentLaw.Checked;
    if (Holiday) Holiday->SetRules(ChosenHolidayRules());
    Calendar.Invalidate();
    Application.CancelHint();
}

// The weeks start on Monday or on Sunday: the day names, the weekend colours and the screen
// reader's columns follow the grid; the day stays.
void TVelmoForm::Action_StartOfWeekExecute(TObject*) {
    Action_StartOfWeek.Checked = !Action_StartOfWeek.Checked;
    Calendar.SetStartOfWeek(Action_StartOfWeek.Checked ? 1 : 0);
    Application.CancelHint();
}

// The current day as text to paste elsewhere, in the user's own short date format.
void TVelmoForm::Action_CopyDateExecute(TObject*) {
    SYSTEMTIME Day{};
    Day.wYear = static_cast<WORD>(Calendar.Year());
    Day.wMonth = static_cast<WORD>(Calendar.Month());
    Day.wDay = static_cast<WORD>(Calendar.Day());
    wchar_t Text[80];
    const int Length =
        GetDateFormatEx(LOCALE_NAME_USER_DEFAULT, DATE_SHORTDATE, &Day, nullptr, Text, 80, nullptr);
    if (Length <= 1) throw Exception("日付を文字にできませんでした。");
    SetClipboardText(Handle(), std::wstring(Text, static_cast<size_t>(Length - 1)));
}

// The year label names the era year of the shown month, or the year again.
void TVelmoForm::Action_JapaneseEraExecute(TObject*) {
    Action_JapaneseEra.Checked = !Action_JapaneseEra.Checked;
    UpdateHeader();
    Application.CancelHint();
}

// The 六曜 and the week numbers change the window's size: it grows from its top left corner
// and is kept on the screen as a move would be.
void TVelmoForm::Action_RokuyoExecute(TObject*) {
    Action_Rokuyo.Checked = !Action_Rokuyo.Checked;
    LayOutForOptions();
    if (Action_IntoDisplay.Checked) KeepOnScreen();
    Application.CancelHint();
}

void TVelmoForm::Action_WeekNumbersExecute(TObject*) {
    Action_WeekNumbers.Checked = !Action_WeekNumbers.Checked;
    LayOutForOptions();
    if (Action_IntoDisplay.Checked) KeepOnScreen();
    Application.CancelHint();
}
