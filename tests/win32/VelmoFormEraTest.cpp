// The era year in the header: the option, its key in velmo.ini, and the label's text, hint
// and name for a screen reader in months of each era and where the eras change.

#include "tests/unit/FixedToday.h"
#include "tests/win32/VelmoFormFixture.h"

namespace {

class VelmoFormEraTest : public TVelmoFormFixture {};

TEST_F(VelmoFormEraTest, YearLabelNamesTheEraOfTheMonthsFirstDay) {
    FixedToday Day(2026, 12, 16);
    WriteIni("[Setting]\r\nJapaneseEra=1\r\n");
    TVelmoForm& F = Create();
    ASSERT_TRUE(F.Action_JapaneseEra.Checked);
    const struct {
        int Year, Month;
        const char* Caption;
        const char* Hint;
    } Cases[] = {
        {2026, 12, "令和8", "令和8年（2026年）"},   {2019, 5, "令和元", "令和元年（2019年）"},
        {2019, 4, "平成31", "平成31年（2019年）"},  {1989, 1, "昭和64", "昭和64年（1989年）"},
        {1989, 2, "平成元", "平成元年（1989年）"},  {1970, 1, "昭和45", "昭和45年（1970年）"},
        {2035, 12, "令和17", "令和17年（2035年）"},
    };
    for (const auto& C : Cases) {
        // The header follows the user's moves: here "today", on the month's first day.
        FixedToday First(C.Year, C.Month, 1);
        F.Action_Today.Execute();
        EXPECT_EQ(F.Label_Year.Caption(), C.Caption) << C.Year << "-" << C.Month;
        EXPECT_EQ(F.Label_Year.HintText(), C.Hint) << C.Year << "-" << C.Month;
        EXPECT_TRUE(F.Label_Year.ShowHint);
        EXPECT_EQ(F.Label_Year.AccessibleName(), C.Hint) << C.Year << "-" << C.Month;
    }
}

// Only 1 turns it on; the menu item turns it off at once and the key is written at close.
TEST_F(VelmoFormEraTest, OptionFromTheMenuAndKeptInTheSettings) {
    FixedToday Day(2026, 12, 16);
    for (const char* Value : {"0", "2", "yes", ""}) {
        WriteIni(std::string("[Setting]\r\nJapaneseEra=") + Value + "\r\n");
        TVelmoForm& F = Create();
        EXPECT_FALSE(F.Action_JapaneseEra.Checked) << Value;
        EXPECT_EQ(F.Label_Year.Caption(), "2026") << Value;
        Form.reset();
    }
    WriteIni("");
    TVelmoForm& F = Create();
    const auto Item = MenuItem(ViewItems(F), "PM_JapaneseEra");
    ASSERT_NE(Item, ViewItems(F).end());
    EXPECT_EQ(Item->Action, &F.Action_JapaneseEra);
    EXPECT_EQ(F.Action_JapaneseEra.Caption, "和暦で表示(&J)");
    F.Action_JapaneseEra.Execute();
    EXPECT_EQ(F.Label_Year.Caption(), "令和8");
    EXPECT_EQ(F.Label_Year.AccessibleName(), "令和8年（2026年）");
    F.Action_JapaneseEra.Execute();
    EXPECT_EQ(F.Label_Year.Caption(), "2026");
    EXPECT_EQ(F.Label_Year.AccessibleName(), "2026年");
    EXPECT_FALSE(F.Label_Year.ShowHint);
    F.Action_JapaneseEra.Execute();
    F.Close();
    EXPECT_NE(ReadIni().find("JapaneseEra=1"), std::string::npos) << ReadIni();
}

} // namespace
