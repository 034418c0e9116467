// The window's position and its options, kept in "velmo.ini" beside the exe.

#include "app/velmo_form.h"
#include "common/IniFile.h"

#include <iterator>
#include <tuple>

namespace {

// Where the window goes when the file holds no place: the middle of the primary screen.
int CentredLeft(int Width) {
    return (GetSystemMetrics(SM_CXSCREEN) - Width) / 2;
}
int CentredTop(int Height) {
    return (GetSystemMetrics(SM_CYSCREEN) - Height) / 2;
}

// The options in [Setting]: a key, whether only 1 turns it on (else any non-zero number),
// and its action.
struct TOptionKey {
    const char* Key;
    bool OnlyOne;
    TAction TVelmoForm::*Action;
};
constexpr TOptionKey OptionKeys[] = {
    {"StayOnTop", false, &TVelmoForm::Action_StayOnTop},
    {"IntoDisplay", false, &TVelmoForm::Action_IntoDisplay},
    {"CurrentLaw", false, &TVelmoForm::Action_CurrentLaw},
    {"StartOfWeek", true, &TVelmoForm::Action_StartOfWeek},
    {"JapaneseEra", true, &TVelmoForm::Action_JapaneseEra},
    {"Rokuyo", true, &TVelmoForm::Action_Rokuyo},
    {"WeekNumbers", true, &TVelmoForm::Action_WeekNumbers},
};

bool ReadsOn(const TIniFile& Ini, const TOptionKey& Option) {
    const int Value = Ini.ReadInteger("Setting", Option.Key, 0);
    return Option.OnlyOne ? Value == 1 : Value != 0;
}

} // namespace

// Runs before the window is made: the place, the z-order and the correction into the
// screen are the form's, and the window is made with them.
void TVelmoForm::LoadSettings() {
    {
        const TIniFile Ini(SettingsFile);
        for (size_t I = 0; I < std::size(OptionKeys); ++I)
            (this->*OptionKeys[I].Action).Checked = OptionsRead[I] = ReadsOn(Ini, OptionKeys[I]);
        // The options' size first: the default place centres the window as it will be.
        LayOutForOptions();
        SetLeft(Ini.ReadInteger("Form", "Left", CentredLeft(Width())));
        SetTop(Ini.ReadInteger("Form", "Top", CentredTop(Height())));
    }
    // Inverted so that the command inverts it back and applies it to the window: top-most
    // when on, explicitly not when off.
    Action_StayOnTop.Checked = !Action_StayOnTop.Checked;
    Action_StayOnTopExecute(this);
    if (Action_IntoDisplay.Checked) KeepOnScreen();
}

// [Setting] edited by hand while the calendar runs (the menu opens this very file) is
// applied as the menu would apply it, so the close keeps what the user sees. Only a key
// whose reading changed in the file since it was last read acts: a notice for any other
// change in the folder leaves the options the user chose in the window alone. A file
// without the section is left alone: an editor that saves by replacing the file may be
// caught between its two steps.
void TVelmoForm::ApplyEditedSettings() {
    static_assert(std::size(OptionKeys) == std::tuple_size_v<decltype(OptionsRead)>);
    const TIniFile Ini(SettingsFile);
    if (!Ini.HasSection("Setting")) return;
    for (size_t I = 0; I < std::size(OptionKeys); ++I) {
        const bool On = ReadsOn(Ini, OptionKeys[I]);
        if (On == OptionsRead[I]) continue;
        OptionsRead[I] = On;
        TAction& Action = this->*OptionKeys[I].Action;
        if (Action.Checked != On) Action.Execute();
    }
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
    Flag("Rokuyo", Action_Rokuyo, TIniMeaning::imOne);
    Flag("WeekNumbers", Action_WeekNumbers, TIniMeaning::imOne);
    Ini.UpdateFile();
}
