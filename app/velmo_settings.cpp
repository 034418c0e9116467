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
    }
    // Inverted so that the command inverts it back and applies it to the window: top-most
    // when on, explicitly not when off.
    Action_StayOnTop.Checked = !Action_StayOnTop.Checked;
    Action_StayOnTopExecute(this);
    if (Action_IntoDisplay.Checked) KeepOnScreen();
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
    Ini.UpdateFile();
}
