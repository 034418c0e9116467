/*
 * Checks which Japanese era and era year a date falls in, how these are written as text, and how a
 * list of eras from the system joins the built-in one. ParseSystemEras turns pairs of strings into
 * a TEraList, MergeEras lays it over BuiltInEras(), and EraOf looks a date up in the result.
 * ExpectEras runs that lookup for a table of dates, mostly the days on either side of a change.
 */
#include "holiday/Era.h"

#include <gtest/gtest.h>

namespace {

struct TEraCase {
    int Year, Month, Day;
    const char* Name; // nullptr: before the first era
    int EraYear;
};

// Failures are reported at the lines in here, not at the caller's table, so each message carries
// the date.
void ExpectEras(const TEraList& Eras, const std::vector<TEraCase>& Cases) {
    for (const TEraCase& C : Cases) {
        const auto Era = EraOf(Eras, C.Year, C.Month, C.Day);
        if (!C.Name) {
            EXPECT_FALSE(Era) << C.Year << "-" << C.Month << "-" << C.Day;
            continue;
        }
        // The lines below dereference Era. A failed ASSERT leaves this helper only; the calling
        // test goes on.
        ASSERT_TRUE(Era) << C.Year << "-" << C.Month << "-" << C.Day;
        EXPECT_EQ(Era->Name, C.Name) << C.Year << "-" << C.Month << "-" << C.Day;
        EXPECT_EQ(Era->Year, C.EraYear) << C.Year << "-" << C.Month << "-" << C.Day;
    }
}

// Each era's first and last day.
TEST(EraTest, BuiltInErasChangeOnTheirFirstDays) {
    // Era years follow calendar years, not anniversaries: year 2 of 昭和 starts a week after its
    // first day, and 30 April 2019 is in year 2019 - 1989 + 1 = 31.
    ExpectEras(BuiltInEras(), {{1926, 12, 24, nullptr, 0},
                               {1926, 12, 25, "昭和", 1},
                               {1927, 1, 1, "昭和", 2},
                               {1970, 1, 1, "昭和", 45},
                               {1989, 1, 7, "昭和", 64},
                               {1989, 1, 8, "平成", 1},
                               {1990, 1, 1, "平成", 2},
                               {2019, 4, 30, "平成", 31},
                               {2019, 5, 1, "令和", 1},
                               {2020, 1, 1, "令和", 2},
                               {2026, 12, 16, "令和", 8},
                               {2035, 12, 31, "令和", 17}});
    // A date that does not exist has no era. Cut to one byte, -244 would become month 12 and -240
    // day 16, both valid, so the range must be checked on the full int.
    EXPECT_FALSE(EraOf(2026, 2, 29));
    EXPECT_FALSE(EraOf(2026, -244, 1));
    EXPECT_FALSE(EraOf(2026, 12, -240));
    EXPECT_EQ(EraOf(2019, 5, 1)->Name, "令和");
}

TEST(EraTest, TextsWriteYearOneAsGannen) {
    const TEraYear Reiwa8{"令和", 8}, Reiwa1{"令和", 1}, Heisei1{"平成", 1}, Showa64{"昭和", 64};
    EXPECT_EQ(EraYearLabel(Reiwa8), "令和8");
    EXPECT_EQ(EraYearLabel(Reiwa1), "令和元");
    EXPECT_EQ(EraYearLabel(Showa64), "昭和64");
    EXPECT_EQ(EraYearText(Reiwa1), "令和元年");
    // TEraYear holds no Western year, so the caller passes the one that matches.
    EXPECT_EQ(EraYearHint(Reiwa8, 2026), "令和8年（2026年）");
    EXPECT_EQ(EraYearHint(Reiwa1, 2019), "令和元年（2019年）");
    EXPECT_EQ(EraDateText(Reiwa8, 12, 16), "令和8年12月16日");
    EXPECT_EQ(EraDateText(Heisei1, 1, 8), "平成元年1月8日");
    EXPECT_EQ(EraDateText(Showa64, 1, 7), "昭和64年1月7日");
}

// The list as Windows keeps it, with an era the system added after this program was built.
TEST(EraTest, AnEraTheSystemAddsShows) {
    // The 2027 entry stands before the 2019 one, so the lookups below fail if the result depends
    // on the order of the entries.
    const TEraList System = ParseSystemEras({{"1868 01 01", "明治_明_Meiji_M"},
                                             {"1912 07 30", "大正_大_Taisho_T"},
                                             {"1926 12 25", "昭和_昭_Showa_S"},
                                             {"1989 01 08", "平成_平_Heisei_H"},
                                             {"2027 04 01", "試験_試_Shiken_X"},
                                             {"2019 05 01", "令和_令_Reiwa_R"}});
    ASSERT_EQ(System.size(), 6u);
    const TEraList Eras = MergeEras(BuiltInEras(), System);
    // The system's older eras count too: 1912, before the first built-in era, gives 1912 - 1868 +
    // 1 = 45. The name shown is the first of the four fields.
    ExpectEras(Eras, {{1912, 7, 29, "明治", 45},
                      {1926, 12, 24, "大正", 15},
                      {1989, 1, 7, "昭和", 64},
                      {2019, 5, 1, "令和", 1},
                      {2027, 3, 31, "令和", 9},
                      {2027, 4, 1, "試験", 1},
                      {2035, 12, 31, "試験", 9}});
    EXPECT_EQ(EraYearLabel(*EraOf(Eras, 2027, 4, 1)), "試験元");
}

// A system list that names an era differently wins on that day; an era it lacks still
// comes from the built-in list, and an empty list leaves the built-in one.
TEST(EraTest, MergeKeepsTheSystemsNameAndTheBuiltInErasItLacks) {
    const TEraList System = ParseSystemEras({{"2019 05 01", "れいわ_令_Reiwa_R"}});
    const TEraList Eras = MergeEras(BuiltInEras(), System);
    ExpectEras(Eras,
               {{2019, 5, 1, "れいわ", 1}, {2019, 4, 30, "平成", 31}, {1970, 1, 1, "昭和", 45}});
    // The system's entry replaces the built-in era of the same first day; adding it beside that
    // one would give 4.
    EXPECT_EQ(Eras.size(), 3u);
    EXPECT_EQ(MergeEras(BuiltInEras(), {}).size(), 3u);
}

TEST(EraTest, MalformedSystemEntriesAreIgnored) {
    // The first rows break the form "yyyy mm dd" or name a day that does not exist; the last ones
    // lack a name or do not have exactly four fields.
    const std::pair<std::string, std::string> Malformed[] = {
        {"2019 5 1", "令和_令_Reiwa_R"},
        {"2019-05-01", "令和_令_Reiwa_R"},
        {"2019 05 01 ", "令和_令_Reiwa_R"},
        {" 2019 05 01", "令和_令_Reiwa_R"},
        {"2019  05 01", "令和_令_Reiwa_R"},
        {"", "令和_令_Reiwa_R"},
        {"abcd 05 01", "令和_令_Reiwa_R"},
        {"2019 02 30", "令和_令_Reiwa_R"},
        {"2019 13 01", "令和_令_Reiwa_R"},
        {"2019 00 01", "令和_令_Reiwa_R"},
        {"2019 05 00", "令和_令_Reiwa_R"},
        {"２０１９ ０５ ０１", "令和_令_Reiwa_R"},
        {"2019 05 01", "令和"},
        {"2019 05 01", "令和_令_Reiwa"},
        {"2019 05 01", "_令_Reiwa_R"},
        {"2019 05 01", "令和_令_Reiwa_R_X"},
        {"2019 05 01", ""},
    };
    // Beside each, a good entry on a leap day: the year decides that the date is there.
    for (const auto& Entry : Malformed) {
        // The good entry comes second, so parsing has to go on after a bad one.
        const TEraList Parsed = ParseSystemEras({Entry, {"2032 02 29", "新元_新_Shingen_N"}});
        // Parsed[0] below needs an element, hence ASSERT.
        ASSERT_EQ(Parsed.size(), 1u) << "\"" << Entry.first << "\"=\"" << Entry.second << "\"";
        EXPECT_EQ(Parsed[0].Name, "新元");
    }
}

} // namespace
