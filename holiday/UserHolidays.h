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
    // An entry that has Bare set is a line without "=" (its Key is the whole line): such a
    // line is read only when it has a full-width "＝", and is unreadable otherwise.
    template <class TEntries> void Read(const TEntries& Entries) {
        Clear();
        for (const auto& Entry : Entries) {
            bool Bare = false;
            if constexpr (requires { Entry.Bare; }) Bare = Entry.Bare;
            AddLine(Entry.Line, Entry.Key, Entry.Value, Bare);
        }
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
    // line has already given is not repeated); "" for a day that no line covers. Its time
    // is linear in the lines that cover Day.
    std::string HolidayName(int Day) const;
    // The same names, one an element.
    std::vector<std::string_view> HolidayNames(int Day) const;

private:
    // One line's days within one month.
    struct TPiece {
        // The month 1..12 for every year; once, (Year - 1) * 12 + Month - 1, counting months
        // from January of the year 1 as 0.
        int32_t Key;
        uint32_t Order; // the line's place among the lines taken, and its name's index
        uint8_t First, Last;
    };

    // The month's pieces of one list, as places in it: a copy or a move of the whole
    // object keeps pointing at its own pieces.
    struct TRange {
        size_t Begin = 0, End = 0;
    };

    void Clear();
    void AddLine(int Line, std::string_view Key, std::string_view Value, bool Bare);
    void Add(int Line, std::string_view Key, std::string_view Value, std::string_view Text);
    void Index();
    std::span<const TPiece> Month(const std::vector<TPiece>& Pieces, TRange Range) const {
        return std::span<const TPiece>(Pieces).subspan(Range.Begin, Range.End - Range.Begin);
    }

    std::vector<std::string> FNames;
    std::vector<TPiece> FEveryYear; // sorted by Key, then Order
    std::vector<TPiece> FDated;     // sorted by Key, then Order
    std::vector<TUnreadableLine> FUnreadable;

    int FYear = 0, FMonth = 0, FDayCount = 0;
    uint64_t FDays = 0; // bit d set for a day d of the month held that some line covers
    TRange FEveryYearMonth, FDatedMonth;
};

// What the notice about unreadable lines says under its title: as many of Lines as the
// notice holds, one a line, as "12行目: 99/99=…", each cut short where it is long, and
// "ほか 5 行" for the rest. Named, when given, gets how many of Lines it names.
std::string UnreadableNotice(const std::vector<TUnreadableLine>& Lines, size_t* Named = nullptr);
