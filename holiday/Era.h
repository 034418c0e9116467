#pragma once
// The Japanese eras: which era a date falls in and its year within it, and the texts a
// calendar shows for them. The built-in list knows the eras from 1926 on; the system's
// own list (on Windows, the registry's) is merged in, so that an era announced after this
// program was built shows.

#include <optional>
#include <string>
#include <utility>
#include <vector>

struct TEra {
    std::string Name;     // "令和"
    int Year, Month, Day; // its first day
};

// Sorted by the first day, oldest first.
using TEraList = std::vector<TEra>;

// An era and the year in it; year 1 is the era's first (元年).
struct TEraYear {
    std::string Name;
    int Year;
};

// 昭和 from 1926-12-25, 平成 from 1989-01-08, 令和 from 2019-05-01.
const TEraList& BuiltInEras();

// The eras in the system's list: value names such as "2019 05 01" with data such as
// "令和_令_Reiwa_R". An entry whose name is not a valid date or whose data lacks the four
// parts or the name is left out.
TEraList ParseSystemEras(const std::vector<std::pair<std::string, std::string>>& Values);

// The built-in eras and the system's together; where both start an era on the same day,
// the system's name is kept.
TEraList MergeEras(const TEraList& BuiltIn, const TEraList& System);

// Empty before the first era of the list or for a date that does not exist.
std::optional<TEraYear> EraOf(const TEraList& Eras, int Year, int Month, int Day);
std::optional<TEraYear> EraOf(int Year, int Month, int Day);

// "令和8", "令和元".
std::string EraYearLabel(const TEraYear& Era);
// "令和8年", "令和元年".
std::string EraYearText(const TEraYear& Era);
// "令和8年（2026年）".
std::string EraYearHint(const TEraYear& Era, int Year);
// "令和8年12月16日", "平成元年1月8日".
std::string EraDateText(const TEraYear& Era, int Month, int Day);
