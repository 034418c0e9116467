#pragma once
// The user's own days off, from the key=value lines of [Holidays] in the settings file:
// "M/D", "Y/M/D", "M/D-M/D" (every year, across the year's end too) and "Y/M/D-Y/M/D", the
// value being the day's name. The lines are read once into month-sized pieces, so that
// setting a month is two binary searches and the days of that month alone, however many
// lines the file holds.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Why a line was not taken.
enum TUnreadableKind : uint8_t {
    ukNoSuchForm,     // the key is no day and no range of days
    ukNoSuchDay,      // 2/30, 13/1, 2027/2/29
    ukBackwards,      // a dated range whose end lies before its start
    ukLongerThanYear, // a dated range that reaches the same day a year later
};

struct TUnreadableLine {
    int Line;         // 1-based, in the file
    std::string Text; // "key=value" as read
    TUnreadableKind Kind;
};

class TUserHolidays {
public:
    // Replaces what was read before with Entries (anything with Line, Key and Value, in the
    // order of the file), then sets the month held again. Every line counts: two lines for
    // one day give that day both names.
    template <class TEntries> void Read(const TEntries& Entries) {
        Clear();
        for (const auto& Entry : Entries)
            Add(Entry.Line, Entry.Key, Entry.Value);
        Index();
    }

    // The lines that were skipped, in the order of the file.
    const std::vector<TUnreadableLine>& Unreadable() const { return FUnreadable; }
    // How many lines were taken.
    size_t Count() const { return FNames.size(); }

    // Holds that month; a year outside 1..9999 or a month outside 1..12 holds no day.
    void SetMonth(int Year, int Month);

    // Day is first brought into the month, as the national table does.
    bool IsHoliday(int Day) const {
        if (FDayCount == 0) return false;
        const int D = Day < 1 ? 1 : (Day > FDayCount ? FDayCount : Day);
        return (FDays >> D) & 1;
    }

    // The names of the lines that cover Day in file order, joined by "・" (a name that one
    // line has already given is not repeated); "" for a day that no line covers.
    std::string HolidayName(int Day) const;

private:
    // One line's days within one month.
    struct TPiece {
        // The month 1..12 for every year; once, (Year - 1) * 12 + Month - 1, counting months
        // from January of the year 1 as 0.
        int32_t Key;
        uint32_t Order; // the line's place among the lines taken, and its name's index
        uint8_t First, Last;
    };

    void Clear();
    void Add(int Line, std::string_view Key, std::string_view Value);
    void Index();

    std::vector<std::string> FNames;
    std::vector<TPiece> FEveryYear; // sorted by Key, then Order
    std::vector<TPiece> FDated;     // sorted by Key, then Order
    std::vector<TUnreadableLine> FUnreadable;

    int FYear = 0, FMonth = 0, FDayCount = 0;
    uint64_t FDays = 0; // bit d set for a day d of the month held that some line covers
    std::span<const TPiece> FEveryYearMonth, FDatedMonth;
};

// What the notice about unreadable lines says under its title: the first three of Lines,
// one a line, as "12行目: 99/99=…", each cut short where it is long.
std::string UnreadableNotice(const std::vector<TUnreadableLine>& Lines);
