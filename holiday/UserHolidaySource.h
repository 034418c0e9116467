#pragma once
// The user's own days off as the window keeps them: the [Holidays] section of the settings
// file, read again whenever the file may have changed, knowing whether it reads otherwise
// than last time and which unreadable lines were already told in this run, so that each is
// named in one notice only. The section is never written, except to add it with an example
// where the file has none.

#include "common/IniText.h"
#include "holiday/UserHolidays.h"

#include <optional>
#include <string>
#include <vector>

// A notice for the user: its title and, under it, its text.
struct TUserHolidayNotice {
    std::string Title;
    std::string Text;
};

class TUserHolidaySource {
public:
    // Reads the section from the settings file; true when it reads otherwise than the last
    // read did (the first read always does), and the days are then read anew. Any change in
    // the file's folder may call this: a section that reads as before changes nothing, and a
    // line that only moved reads otherwise.
    bool Read(const std::string& SettingsFile);

    const TUserHolidays& Days() const { return FDays; }
    void SetMonth(int Year, int Month) { FDays.SetMonth(Year, Month); }

    // The notice for the unreadable lines that no earlier notice named (by their text, so
    // a line that only moved is not told again); the lines it names count as told from now
    // on, and those it only counts ("ほか 5 行") come in the next notice. Nothing when every
    // unreadable line was told.
    std::optional<TUserHolidayNotice> TakeUntoldNotice();

    // Adds the section with a commented example to a file without one, so that the user sees
    // the form of a line at once; a file with the section stays as it is. A file that
    // cannot be written stays as it was, and the caller opens it all the same.
    static void AddSectionIfMissing(const std::string& SettingsFile);

private:
    TUserHolidays FDays;
    std::vector<TIniEntry> FEntries; // as last read
    bool FRead = false;
    // Sorted; a handful of lines at most, and a tree would add its code to the exe.
    std::vector<std::string> FTold;
};
