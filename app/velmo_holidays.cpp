// The user's own days off in [Holidays] of the settings file: read at the start and again
// whenever the file changes, unreadable lines told once, and the file opened for editing.
// The program never writes the section, except to add it with an example where it is none.

#include "app/velmo_form.h"
#include "common/IniFile.h"
#include "ui/win32/Application.h"

#include <algorithm>

namespace {

constexpr const char* HolidaysSection = "Holidays";
constexpr const char* UnreadableTitle = "velmo.ini の [Holidays] に読めない行があります";

bool SameEntries(const std::vector<TIniEntry>& A, const std::vector<TIniEntry>& B) {
    return std::equal(A.begin(), A.end(), B.begin(), B.end(),
                      [](const TIniEntry& X, const TIniEntry& Y) {
                          return X.Line == Y.Line && X.Key == Y.Key && X.Value == Y.Value;
                      });
}

} // namespace

// Any change in the folder calls this, another file's included; a section that reads as
// before changes nothing on the screen and tells nothing.
void TVelmoForm::ReadUserHolidays() {
    std::vector<TIniEntry> Entries = TIniFile(SettingsFile).ReadSectionEntries(HolidaysSection);
    if (UserHolidaysRead && SameEntries(Entries, UserHolidayEntries)) return;
    UserHolidayEntries = std::move(Entries);
    UserHolidaysRead = true;
    UserHolidays.Read(UserHolidayEntries);
    UserHolidays.SetMonth(Calendar.Year(), Calendar.Month());
    Calendar.Invalidate();
    // A hint already shown names the day as it was; the next one names it as it is now.
    Application.CancelHint();
    TellUnreadableLines();
}

// Told once in a run: only lines not told before make a new notice.
void TVelmoForm::TellUnreadableLines() {
    std::vector<TUnreadableLine> Untold;
    for (const TUnreadableLine& Line : UserHolidays.Unreadable())
        if (ToldUnreadable.insert(Line.Text).second) Untold.push_back(Line);
    if (!Untold.empty() && ShowNotice) ShowNotice(UnreadableTitle, UnreadableNotice(Untold));
}

// The user sees the form of a line at once: a file without the section gets it, with a
// commented example, before it opens.
void TVelmoForm::Action_EditHolidaysExecute(TObject*) {
    TIniFile Ini(SettingsFile);
    if (!Ini.HasSection(HolidaysSection)) {
        Ini.AddSection(HolidaysSection, {"; 12/29-1/3=年末年始休暇"});
        Ini.UpdateFile();
    }
    if (OpenInEditor) OpenInEditor(SettingsFile);
}
