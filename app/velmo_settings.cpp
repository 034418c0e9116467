// The window's position and its options, kept in "velmo.ini" beside the exe.

#include "app/velmo_form.h"
#include "common/IniFile.h"

// Runs before the window is made: the place, the z-order and the correction into the
// screen are the form's, and the window is made with them.
void TVelmoForm::LoadSettings() {
    {
        const TIniFile Ini(SettingsFile);
        SetLeft(Ini.ReadInteger("Form", "Left", (GetSystemMetrics(SM_CXSCREEN) - Width()) / 2));
        SetTop(Ini.ReadInteger("Form", "Top", (GetSystemMetrics(SM_CYSCREEN) - Height()) / 2));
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

// The keys go to the file together: a failed write throws and leaves the file as it was.
void TVelmoForm::SaveSettings() {
    TIniFile Ini(SettingsFile);
    Ini.WriteInteger("Form", "Left", Left());
    Ini.WriteInteger("Form", "Top", Top());
    Ini.WriteString("Setting", "StayOnTop", Action_StayOnTop.Checked ? "1" : "0");
    Ini.WriteString("Setting", "IntoDisplay", Action_IntoDisplay.Checked ? "1" : "0");
    Ini.WriteString("Setting", "CurrentLaw", Action_CurrentLaw.Checked ? "1" : "0");
    Ini.WriteString("Setting", "StartOfWeek", Action_StartOfWeek.Checked ? "1" : "0");
    Ini.WriteString("Setting", "JapaneseEra", Action_JapaneseEra.Checked ? "1" : "0");
    Ini.UpdateFile();
}
