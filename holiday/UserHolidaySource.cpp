/*
 * Keeps the parsed days off in step with the settings file and picks the unreadable lines still to
 * be told. Read compares the raw entries before any parsing, so its result tells a caller whether
 * the days may differ. TakeUntoldNotice works on what the last Read left behind, while the told
 * lines outlive each reread.
 */
#include "holiday/UserHolidaySource.h"

#include "common/IniFile.h"

#include <algorithm>

namespace {

constexpr const char* HolidaysSection = "Holidays";
constexpr const char* UnreadableTitle = "velmo.ini の [Holidays] に読めない行があります";

bool SameEntries(const std::vector<TIniEntry>& A, const std::vector<TIniEntry>& B) {
    return std::equal(
        A.begin(), A.end(), B.begin(), B.end(), [](const TIniEntry& X, const TIniEntry& Y) {
            // The line number counts as content: unreadable lines keep it and notices print it, so
            // without it a moved line would be named at its old place.
            return X.Line == Y.Line && X.Key == Y.Key && X.Value == Y.Value && X.Bare == Y.Bare;
        });
}

} // namespace

bool TUserHolidaySource::Read(const std::string& SettingsFile) {
    std::vector<TIniEntry> Entries = TIniFile(SettingsFile).ReadSectionEntries(HolidaysSection);
    if (FRead && SameEntries(Entries, FEntries)) return false;
    FEntries = std::move(Entries);
    FRead = true;
    FDays.Read(FEntries);
    return true;
}

std::optional<TUserHolidayNotice> TUserHolidaySource::TakeUntoldNotice() {
    std::vector<TUnreadableLine> Untold;
    for (const TUnreadableLine& Line : FDays.Unreadable())
        if (!std::binary_search(FTold.begin(), FTold.end(), Line.Text)) Untold.push_back(Line);
    if (Untold.empty()) return std::nullopt;
    // Only the lines the notice names count as told: the rest come in the next notice.
    size_t Named = 0;
    std::string Text = UnreadableNotice(Untold, &Named);
    // UnreadableNotice takes the lines from the front, so the first Named of Untold are the ones
    // it printed. Inserting at lower_bound keeps FTold sorted, which the binary_search above
    // relies on.
    for (size_t I = 0; I < Named; ++I)
        FTold.insert(std::lower_bound(FTold.begin(), FTold.end(), Untold[I].Text), Untold[I].Text);
    return TUserHolidayNotice{UnreadableTitle, std::move(Text)};
}

void TUserHolidaySource::AddSectionIfMissing(const std::string& SettingsFile) {
    TIniFile Ini(SettingsFile);
    if (Ini.HasSection(HolidaysSection)) return;
    Ini.AddSection(HolidaysSection, {"; 12/29-1/3=年末年始休暇"});
    // A file that cannot be written still opens, without the example.
    try {
        Ini.UpdateFile();
    } catch (const EIniFileError&) {}
}
