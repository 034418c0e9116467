/*
 * Finds the era of a date by binary search in a list sorted by first day, and builds the texts
 * that show it. System entries are parsed into such a list, the built-in eras are merged into it,
 * and EraOf searches the result. AddEra keeps the order that the search relies on. The texts all
 * start from EraYearLabel.
 */
#include "holiday/Era.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <tuple>

namespace {

bool ValidDate(int Year, int Month, int Day) {
    using namespace std::chrono;
    // The ranges are checked before the casts, so a negative month or day never reaches unsigned.
    return Month >= 1 && Month <= 12 && Day >= 1 && Day <= 31 &&
           year_month_day{year{Year}, month{static_cast<unsigned>(Month)},
                          day{static_cast<unsigned>(Day)}}
               .ok();
}

bool Before(const TEra& A, const TEra& B) {
    return std::tie(A.Year, A.Month, A.Day) < std::tie(B.Year, B.Month, B.Day);
}

// Keeps the list in order; an era starting on a day the list already has is left out.
void AddEra(TEraList& Eras, const TEra& Era) {
    const auto At = std::upper_bound(Eras.begin(), Eras.end(), Era, Before);
    // At is the first era later than Era, so the one before it starts earlier or on the same day;
    // if not earlier, it is the same day.
    if (At != Eras.begin() && !Before(*(At - 1), Era)) return;
    Eras.insert(At, Era);
}

// Reads "YYYY MM DD": digits only, separated by single spaces.
bool ParseEraStart(const std::string& Text, TEra& Era) {
    // Era is written only once the whole text has passed, so a refused entry leaves it unchanged.
    int Parts[3] = {0, 0, 0};
    const size_t Widths[3] = {4, 2, 2};
    size_t Pos = 0;
    for (int I = 0; I < 3; ++I) {
        if (I > 0 && (Pos >= Text.size() || Text[Pos++] != ' ')) return false;
        for (size_t N = 0; N < Widths[I]; ++N, ++Pos) {
            if (Pos >= Text.size() || Text[Pos] < '0' || Text[Pos] > '9') return false;
            Parts[I] = Parts[I] * 10 + (Text[Pos] - '0');
        }
    }
    // Anything after the day's second digit is refused, as is a date such as 2019 02 30.
    if (Pos != Text.size() || !ValidDate(Parts[0], Parts[1], Parts[2])) return false;
    Era.Year = Parts[0];
    Era.Month = Parts[1];
    Era.Day = Parts[2];
    return true;
}

// Takes the name from "令和_令_Reiwa_R": four parts, the first not empty.
bool ParseEraName(const std::string& Data, TEra& Era) {
    // Only the first part must hold text; the other three may be empty. Counting bytes works in
    // UTF-8, since no byte of a longer character equals an underscore.
    if (std::count(Data.begin(), Data.end(), '_') != 3) return false;
    Era.Name = Data.substr(0, Data.find('_'));
    return !Era.Name.empty();
}

std::string YearNumber(int Year) {
    return Year == 1 ? "元" : std::to_string(Year);
}

} // namespace

const TEraList& BuiltInEras() {
    // Must stay in date order, because EraOf searches this list as it stands.
    static const TEraList Eras = {
        {"昭和", 1926, 12, 25}, {"平成", 1989, 1, 8}, {"令和", 2019, 5, 1}};
    return Eras;
}

TEraList ParseSystemEras(const std::vector<std::pair<std::string, std::string>>& Values) {
    TEraList Eras;
    for (const auto& [Name, Data] : Values) {
        TEra Era;
        if (ParseEraStart(Name, Era) && ParseEraName(Data, Era)) AddEra(Eras, Era);
    }
    return Eras;
}

TEraList MergeEras(const TEraList& BuiltIn, const TEraList& System) {
    // Starting from System is what lets its names win: AddEra drops a built-in era whose day is
    // taken. System must already be sorted, as ParseSystemEras leaves it.
    TEraList Eras = System;
    for (const TEra& Era : BuiltIn)
        AddEra(Eras, Era);
    return Eras;
}

std::optional<TEraYear> EraOf(const TEraList& Eras, int Year, int Month, int Day) {
    if (!ValidDate(Year, Month, Day)) return std::nullopt;
    const TEra Date{"", Year, Month, Day};
    // An era's first day counts as its own, since upper_bound steps past an equal date. 2019-04-30
    // stops at 令和, so the era before it, 平成, gives 2019 - 1989 + 1 = 31; a day later it is 令和 1.
    const auto Next = std::upper_bound(Eras.begin(), Eras.end(), Date, Before);
    if (Next == Eras.begin()) return std::nullopt;
    const TEra& Era = *(Next - 1);
    return TEraYear{Era.Name, Year - Era.Year + 1};
}

// Searches the built-in list alone; eras from the system need the overload that takes a list.
std::optional<TEraYear> EraOf(int Year, int Month, int Day) {
    return EraOf(BuiltInEras(), Year, Month, Day);
}

std::string EraYearLabel(const TEraYear& Era) {
    return Era.Name + YearNumber(Era.Year);
}

std::string EraYearText(const TEraYear& Era) {
    return EraYearLabel(Era) + "年";
}

std::string EraYearHint(const TEraYear& Era, int Year) {
    // Put together by hand: the library's printf family would add about 30 KB to the exe.
    return EraYearLabel(Era) + "年（" + std::to_string(Year) + "年）";
}

std::string EraDateText(const TEraYear& Era, int Month, int Day) {
    return EraYearLabel(Era) + "年" + std::to_string(Month) + "月" + std::to_string(Day) + "日";
}
