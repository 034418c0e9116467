// A letter that several menu items share acts on the one among them that can act.

#include "ui/Mnemonics.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace {

TEST(MnemonicsTest, TheLetterAfterASingleAmpersand) {
    const struct {
        const char* Caption;
        char Letter;
    } Cases[] = {
        {"カレンダーを表示(&N)", 'N'},
        {"終了(&x)", 'X'},
        {"&&Save", 0},
        {"A && &B", 'B'},
        {"No letter", 0},
        {"Trailing &", 0},
        {"&1 day", '1'},
        {"&&&Tea", 'T'},
        {"(&ヘ)", 0},
        {"&about", 'A'},
        {"Fi&zz", 'Z'},
    };
    for (const auto& C : Cases)
        EXPECT_EQ(MnemonicOf(C.Caption), C.Letter) << C.Caption;
    // A caption that ends at its ampersand, inside a longer text, reads nothing past its end.
    EXPECT_EQ(MnemonicOf(std::string_view("Stop &Now", 6)), 0);
}

// The window's menu: show and hide share N, one of them greyed; the others have letters of
// their own, and a separator none.
TEST(MnemonicsTest, ASharedLetterActsOnTheEnabledItem) {
    TAction Today, Show, Hide, Exit, Other;
    Today.Caption = "今日の日付に移動(&T)";
    Show.Caption = "カレンダーを表示(&N)";
    Hide.Caption = "カレンダーを隠す(&N)";
    Exit.Caption = "終了(&X)";
    Other.Caption = "Next(&N)";
    const struct {
        bool ShowEnabled, HideEnabled;
        char32_t Letter;
        int Target;
        const char* Why;
    } Cases[] = {
        {false, true, U'n', 3, "the window shown: N hides it"},
        {false, true, U'N', 3, "upper case alike"},
        {true, false, U'n', 2, "the window hidden: N shows it"},
        {true, true, U'n', -1, "both enabled: the menu's own choice"},
        {false, false, U'n', -1, "neither can act"},
        {false, true, U'x', -1, "a letter of one item only"},
        {false, true, U't', -1, "the first item's own letter"},
        {false, true, U'q', -1, "no item's letter"},
        {false, true, U'ン', -1, "not a letter of the Latin alphabet"},
    };
    for (const auto& C : Cases) {
        Show.Enabled = C.ShowEnabled;
        Hide.Enabled = C.HideEnabled;
        EXPECT_EQ(SharedMnemonicTarget({&Today, nullptr, &Show, &Hide, nullptr, &Exit}, C.Letter),
                  C.Target)
            << C.Why;
    }
    // Three sharing the letter, one of them enabled: that one.
    Show.Enabled = Hide.Enabled = false;
    EXPECT_EQ(SharedMnemonicTarget({&Show, &Hide, &Other}, U'n'), 2);
}

} // namespace
