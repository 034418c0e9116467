#include "ui/Hints.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A display with a clock of its own: Advance moves time on and fires the timer when due.
// Like a window's timer, it fires again each period until it is stopped.
class TFakeDisplay : public THintDisplay {
public:
    void StartHintTimer(int Ms) override { Period = Ms, Due = Now + Ms; }
    void StopHintTimer() override { Due = -1; }
    void ShowHintText(const std::string& Text, TPoint) override {
        EXPECT_FALSE(Text.empty()) << "an empty hint box";
        Shown.push_back(Text);
    }
    void HideHintText() override { ++Hides; }

    void Advance(THintMachine& M, int Ms) {
        for (int I = 0; I < Ms; ++I) {
            ++Now;
            if (Due != Now) continue;
            Due = Now + Period;
            M.TimerFired();
        }
    }
    bool TimerRunning() const { return Due >= 0; }
    int Now = 0;
    int Due = -1;
    int Period = 0;
    std::vector<std::string> Shown;
    int Hides = 0;
};

TObject Header, Button, Label, Grid, FormWindow, GridWindow;

// The header spans 90..190 by 90..130 on the screen; the button and the label lie inside it.
THintTarget HeaderAt(int X) {
    return {&Header, "ヘッダー", {X, 5}, {0, 0, 100, 40}, {90, 90}, &FormWindow};
}
THintTarget ButtonAt(int X) {
    return {&Button, "次の月へ", {X, 5}, {0, 0, 20, 20}, {100, 100}, &FormWindow};
}
THintTarget LabelAt(int X) { // a control without a hint text of its own
    return {&Label, "", {X, 5}, {0, 0, 30, 18}, {150, 100}, &FormWindow};
}
// A grid of 10-pixel cells under a row of day names; its even columns are holidays.
THintTarget GridAt(int X, int Y = 15) {
    return {&Grid, "", {X, Y}, {0, 0, 70, 70}, {200, 100}, &GridWindow};
}

class HintsTest : public ::testing::Test {
protected:
    HintsTest() {
        Machine.OnShowHint = [this](std::string& Text, bool& CanShow, THintInfo& Info) {
            ++Asked;
            if (Info.HintControl != &Grid) return;
            // The day names: refused, the rectangle left at the whole client area.
            if (Info.CursorPos.Y < 10) {
                CanShow = false;
                return;
            }
            const int Cell = Info.CursorPos.X / 10, Row = Info.CursorPos.Y / 10;
            Text = Cell % 2 == 0 ? "休日" + std::to_string(Cell) : "";
            Info.CursorRect = {Cell * 10, Row * 10, Cell * 10 + 10, Row * 10 + 10};
            CanShow = !Text.empty();
        };
    }
    void Move(const THintTarget& T) {
        Machine.CursorMoved(T,
                            {T.ClientOrigin.X + T.ClientPos.X, T.ClientOrigin.Y + T.ClientPos.Y});
    }
    TFakeDisplay Display;
    THintMachine Machine{Display};
    int Asked = 0;
};

TEST_F(HintsTest, ShownAfterRestingAndHiddenAfterwards) {
    Move(ButtonAt(3));
    Display.Advance(Machine, 499);
    EXPECT_TRUE(Display.Shown.empty());
    Display.Advance(Machine, 1);
    ASSERT_EQ(Display.Shown, std::vector<std::string>{"次の月へ"});
    Display.Advance(Machine, 2499);
    EXPECT_EQ(Display.Hides, 0);
    Display.Advance(Machine, 1);
    EXPECT_EQ(Display.Hides, 1);
    Move(ButtonAt(10)); // resting on in the same control brings nothing back
    Display.Advance(Machine, 3000);
    EXPECT_EQ(Display.Shown.size(), 1u);
    EXPECT_EQ(Asked, 1);
}

TEST_F(HintsTest, MovingRestartsTheRest) {
    Move(ButtonAt(3));
    Display.Advance(Machine, 300);
    Move(ButtonAt(4));
    Display.Advance(Machine, 300);
    EXPECT_TRUE(Display.Shown.empty());
    Display.Advance(Machine, 200);
    EXPECT_EQ(Display.Shown.size(), 1u);
}

TEST_F(HintsTest, LeavingTheCursorRectangleReplacesAtOnce) {
    Move(GridAt(5)); // cell 0, a holiday
    Display.Advance(Machine, 500);
    ASSERT_EQ(Display.Shown, std::vector<std::string>{"休日0"});
    Move(GridAt(8)); // within the cell: nothing happens
    EXPECT_EQ(Asked, 1);
    Move(GridAt(25)); // cell 2, another holiday: replaced without a pause
    EXPECT_EQ(Display.Shown, (std::vector<std::string>{"休日0", "休日2"}));
    Move(GridAt(35)); // cell 3, no holiday: removed at once
    EXPECT_EQ(Display.Hides, 1);
    EXPECT_FALSE(Display.TimerRunning());
    Display.Advance(Machine, 3000);
    EXPECT_EQ(Display.Shown.size(), 2u);
    Move(GridAt(45)); // cell 4 after no hint: the usual rest again
    Display.Advance(Machine, 499);
    EXPECT_EQ(Display.Shown.size(), 2u);
    Display.Advance(Machine, 1);
    EXPECT_EQ(Display.Shown.back(), "休日4");
}

// A refused hint shows nothing and leaves no timer behind: neither the rest's nor, when it
// replaced a shown hint, the shown hint's.
TEST_F(HintsTest, NoHintWhereTheHookRefuses) {
    const struct {
        const char* What;
        THintTarget Target;
    } Cases[] = {
        {"a weekday", GridAt(15)},
        {"the day names", GridAt(15, 5)},
        {"a control without hint text", LabelAt(5)},
    };
    for (const auto& C : Cases) {
        Machine.Cancel();
        Asked = 0;
        Display.Shown.clear();
        Move(C.Target);
        Display.Advance(Machine, 500);
        EXPECT_FALSE(Display.TimerRunning()) << C.What;
        Display.Advance(Machine, 5000);
        EXPECT_TRUE(Display.Shown.empty()) << C.What;
        EXPECT_EQ(Asked, 1) << C.What;

        Move(GridAt(5)); // a holiday's hint, then straight onto the refused place
        Display.Advance(Machine, 500);
        ASSERT_EQ(Display.Shown, std::vector<std::string>{"休日0"}) << C.What;
        Move(C.Target);
        EXPECT_FALSE(Machine.Showing()) << C.What;
        EXPECT_FALSE(Display.TimerRunning()) << C.What;
    }
}

// A control lying inside the shown hint's rectangle is another control all the same: its
// hint, or none, takes the place of the old one at once.
TEST_F(HintsTest, AnotherControlInsideTheHintsRectangleReplacesIt) {
    const struct {
        THintTarget To;
        std::vector<std::string> Shown;
        int Hides;
    } Cases[] = {
        {ButtonAt(3), {"ヘッダー", "次の月へ"}, 0},
        {LabelAt(3), {"ヘッダー"}, 1},
    };
    for (const auto& C : Cases) {
        Machine.Cancel();
        Display.Shown.clear();
        Display.Hides = 0;
        Move(HeaderAt(5));
        Display.Advance(Machine, 500);
        ASSERT_TRUE(Machine.Showing());
        Move(C.To);
        EXPECT_EQ(Display.Shown, C.Shown) << C.Shown.back();
        EXPECT_EQ(Display.Hides, C.Hides) << C.Shown.back();
    }
}

// A click takes the hint away; resting on the same cell afterwards brings it back, also
// after the hint had run out its time there.
TEST_F(HintsTest, AfterAClickRestingBringsTheHintBack) {
    Move(GridAt(5));
    Display.Advance(Machine, 500);
    Machine.Cancel();
    Move(GridAt(5)); // the move that follows the button's release
    Display.Advance(Machine, 499);
    EXPECT_EQ(Display.Shown.size(), 1u);
    Display.Advance(Machine, 1);
    EXPECT_EQ(Display.Shown, (std::vector<std::string>{"休日0", "休日0"}));

    Display.Advance(Machine, 2500); // run out
    Move(GridAt(6));
    Display.Advance(Machine, 3000);
    EXPECT_EQ(Display.Shown.size(), 2u);
    Machine.Cancel();
    Move(GridAt(6));
    Display.Advance(Machine, 500);
    EXPECT_EQ(Display.Shown.size(), 3u);
}

// The cursor mostly enters the grid through the day names, whose hint the hook refuses
// without narrowing the rectangle: that refusal must not keep the holidays below silent.
TEST_F(HintsTest, ARefusedHintSwallowsNoCell) {
    Move(GridAt(5, 5));
    Display.Advance(Machine, 600);
    EXPECT_EQ(Asked, 1);
    Move(GridAt(5)); // the holiday under the day name
    Display.Advance(Machine, 499);
    EXPECT_TRUE(Display.Shown.empty());
    Display.Advance(Machine, 1);
    EXPECT_EQ(Display.Shown, std::vector<std::string>{"休日0"});
    Move(GridAt(25, 5)); // back onto the day names: the shown hint goes at once
    EXPECT_EQ(Display.Hides, 1);
    Move(GridAt(25)); // and the next holiday still gets its hint after a rest
    Display.Advance(Machine, 500);
    EXPECT_EQ(Display.Shown.back(), "休日2");
}

// A fast mouse jumps from one window into the other in one move, and the first window's
// leave notice comes after the first move in the second: it must leave the second's hint
// alone, pending or shown; the second window's own leave ends it.
TEST_F(HintsTest, ALeaveEndsOnlyTheHintOfItsWindow) {
    const struct {
        THintTarget From, To;
        const char* Expected;
    } Jumps[] = {
        {ButtonAt(3), GridAt(5), "休日0"},
        {GridAt(5), ButtonAt(3), "次の月へ"},
    };
    for (const auto& J : Jumps) {
        Machine.Cancel();
        Move(J.From);
        Display.Advance(Machine, 200);
        Move(J.To);
        Machine.CursorLeft(J.From.Window);
        Display.Advance(Machine, 500);
        ASSERT_TRUE(Machine.Showing()) << J.Expected;
        EXPECT_EQ(Display.Shown.back(), J.Expected);
        Machine.CursorLeft(J.From.Window);
        EXPECT_TRUE(Machine.Showing()) << J.Expected;
        Machine.CursorLeft(J.To.Window);
        EXPECT_FALSE(Machine.Showing()) << J.Expected;
    }
}

TEST_F(HintsTest, ClicksAndLeavingCancel) {
    Move(ButtonAt(3));
    Display.Advance(Machine, 500);
    Machine.Cancel();
    EXPECT_EQ(Display.Hides, 1);
    EXPECT_FALSE(Machine.Showing());
    Move(ButtonAt(3));
    Display.Advance(Machine, 200);
    Machine.CursorMoved(std::nullopt, {0, 0});
    Display.Advance(Machine, 1000);
    EXPECT_EQ(Display.Shown.size(), 1u);
}

} // namespace

namespace {

// The hint stays on the cursor's monitor, also on one left of or beyond the primary.
TEST(HintPlaceTest, KeepsTheHintOnTheCursorsMonitor) {
    const TRect Primary{0, 0, 1024, 768}, Right{1024, 0, 2944, 1080}, Left{-1280, -200, 0, 824};
    const struct {
        TPoint Cursor;
        TRect Monitor;
        TPoint Expected;
    } Cases[] = {
        {{500, 300}, Primary, {500, 320}},    // below the hot spot by 2/3 of 30
        {{1000, 300}, Primary, {964, 320}},   // pulled in from the right edge
        {{500, 760}, Primary, {500, 738}},    // above the cursor at the bottom
        {{500, 728}, Primary, {500, 748}},    // ends exactly at the bottom: still below
        {{500, 729}, Primary, {500, 707}},    // one pixel more: above
        {{2000, 500}, Right, {2000, 520}},    // a second monitor: not pulled to 1024
        {{2940, 1070}, Right, {2884, 1048}},  // its own right and bottom edges
        {{-1270, -190}, Left, {-1270, -170}}, // negative coordinates stay as they are
        {{-10, 800}, Left, {-60, 778}},       // its right edge is 0
    };
    for (const auto& C : Cases)
        EXPECT_EQ(HintPlace(C.Cursor, {60, 20}, 30, C.Monitor), C.Expected)
            << C.Cursor.X << "," << C.Cursor.Y;
}

} // namespace
