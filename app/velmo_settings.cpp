// The window's position and its options, kept in "velmo.ini" beside the exe.

#include "app/velmo_form.h"
#include "common/IniFile.h"

namespace {

// Where the window goes when the file holds no place: the middle of the primary screen.
int CentredLeft(int Width) {
    return (GetSystemMetrics(SM_CXSCREEN) - Width) / 2;
}
int CentredTop(int Height) {
    return (GetSystemMetrics(SM_CYSCREEN) - Height) / 2;
}

} // namespace

// Runs before the window is made: the place, the z-order and the correction into the
// screen are the form's, and the window is made with them.
void TVelmoForm::LoadSettings() {
    {
        const TIniFile Ini(SettingsFile);
        SetLeft(Ini.ReadInteger("Form", "Left", CentredLeft(Width())));
        SetTop(Ini.ReadInteger("Form", "Top", CentredTop(Height())));
        Action_StayOnTop.Checked = Ini.ReadInteger("Setting", "StayOnTop", 0) != 0;
        Action_IntoDisplay.Checked = Ini.ReadInteger("Setting", "IntoDisplay", 0) != 0;
        Action_CurrentLaw.Checked = Ini.ReadInteger("Setting", "CurrentLaw", 0) != 0;
        Action_StartOfWeek.Checked = Ini.ReadInteger("Setting", "StartOfWeek", 0) == 1;
        Action_JapaneseEra.Checked = Ini.ReadInteger("Setting", "JapaneseEra", 0) == 1;
    }
    // Inverted so that the command inverts it back and applies it to the window: top-most
    // when on, explicitly not when off.
    Action_StayOnTop.Checked = !Action_StayOnTop.Checked;
    Action_StayOnTopExecute(this);
    if (Action_IntoDisplay.Checked) KeepOnScreen();
}

// [Setting] edited by hand while the calendar runs (the menu opens this very file) is
// applied as the menu would apply it, so the close keeps what the user sees. Only a key
// whose reading differs from the window acts. A file without the section is left alone:
// an editor that saves by replacing the file may be caught between its two steps.
void TVelmoForm::ApplyEditedSettings() {
    const TIniFile Ini(SettingsFile);
    if (!Ini.HasSection("Setting")) return;
    const auto Follow = [&](TAction& Action, bool Wanted) {
        if (Action.Checked != Wanted) Action.Execute();
    };
    Follow(Action_StayOnTop, Ini.ReadInteger("Setting", "StayOnTop", 0) != 0);
    Follow(Action_IntoDisplay, Ini.ReadInteger("Setting", "IntoDisplay", 0) != 0);
    Follow(Action_CurrentLaw, Ini.ReadInteger("Setting", "CurrentLaw", 0) != 0);
    Follow(Action_StartOfWeek, Ini.ReadInteger("Setting", "StartOfWeek", 0) == 1);
    Follow(Action_JapaneseEra, Ini.ReadInteger("Setting", "JapaneseEra", 0) == 1);
}

// The keys go to the file together: a failed write throws and leaves the file as it was.
// A key is written only where the file reads otherwise, with the defaults and meanings
// the load reads it with: a file the user did not change is not written at all.
void TVelmoForm::SaveSettings() {
    TIniFile Ini(SettingsFile);
    const auto Flag = [&](std::string_view Key, const TAction& Action, TIniMeaning Meaning) {
        Ini.WriteIntegerUnlessSame("Setting", Key, Action.Checked ? 1 : 0, 0, Meaning);
    };
    Ini.WriteIntegerUnlessSame("Form", "Left", Left(), CentredLeft(Width()), TIniMeaning::imNumber);
    Ini.WriteIntegerUnlessSame("Form", "Top", Top(), CentredTop(Height()), TIniMeaning::imNumber);
    Flag("StayOnTop", Action_StayOnTop, TIniMeaning::imNonZero);
    Flag("IntoDisplay", Action_IntoDisplay, TIniMeaning::imNonZero);
    Flag("CurrentLaw", Action_CurrentLaw, TIniMeaning::imNonZero);
    Flag("StartOfWeek", Action_StartOfWeek, TIniMeaning::imOne);
    Flag("JapaneseEra", Action_JapaneseEra, TIniMeaning::imOne);
    Ini.UpdateFile();
}
