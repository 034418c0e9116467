// The start with Windows: the user's Run value named Velmo, and its switch in the start-up
// list. The tick is read from the registry each time the menu opens, so that it shows what
// the logon will do, whoever changed it.

#include "app/velmo_form.h"

#include "common/Exception.h"
#include "common/StartupEntry.h"
#include "ui/win32/Utf.h"

namespace {

constexpr const wchar_t* RunKey = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";
constexpr const wchar_t* ApprovedKey =
    L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\StartupApproved\\Run";
constexpr const wchar_t* EntryName = L"Velmo";

} // namespace

bool TVelmoForm::StartsWithWindows() const {
    const std::optional<std::wstring> Run = Registry->ReadString(RunKey, EntryName);
    return StartsThisProgram(Run ? std::optional<std::string>(Narrow(*Run)) : std::nullopt,
                             Registry->ReadBinary(ApprovedKey, EntryName), ExeFile);
}

// Ticking writes the entry for this exe, also over one that names another place, and
// switches it on where the start-up list has it off; unticking removes it. A refused write
// is told with the system's reason, and the tick keeps showing what is true.
void TVelmoForm::Action_StartWithWindowsExecute(TObject*) {
    LSTATUS Status = ERROR_SUCCESS;
    const wchar_t* Failed = RunKey;
    if (StartsWithWindows()) {
        Status = Registry->DeleteValue(RunKey, EntryName);
    } else {
        Status = Registry->WriteString(RunKey, EntryName, Widen(RunValueFor(ExeFile)));
        if (Status == ERROR_SUCCESS && SwitchedOff(Registry->ReadBinary(ApprovedKey, EntryName))) {
            Failed = ApprovedKey;
            Status = Registry->WriteBinary(ApprovedKey, EntryName, SwitchedOn());
        }
    }
    Action_StartWithWindows.Checked = StartsWithWindows();
    if (Status != ERROR_SUCCESS)
        throw Exception(
            "Windows の起動時に開く設定を書き込めませんでした。\r\nHKEY_CURRENT_USER\\" +
            Narrow(Failed) + "\r\n" + SystemErrorText(static_cast<DWORD>(Status)) + " (" +
            std::to_string(Status) + ")");
}
