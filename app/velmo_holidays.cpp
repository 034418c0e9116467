// The user's own days off in the window: read at the start and again whenever the settings'
// folder changes, unreadable lines told from the icon, and the file opened for editing.

#include "app/velmo_form.h"
#include "ui/win32/Application.h"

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
