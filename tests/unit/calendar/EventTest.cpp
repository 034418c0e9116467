// The focus, key and mouse-move events the calendar publishes from its base: what each
// handler is told, what it sees of the calendar when it runs, and what a key handler's
// change of the key does to the move that follows.

#include "tests/unit/calendar/CalendarProbe.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr TKey vkReturn = 0x0D, vkF10 = 0x79;

// May 2010 from Sunday: the 12th at (3, 3), the 13th right of it, the 19th below it.
class EventTest : public ::testing::Test {
protected:
    void SetUp() override {
        Cal.Show(2010, 5, 12);
        Cal.Clicks = 0;
    }
    TFakeHost Host;
    TCalendarProbe Cal{&Host};
};

TEST_F(EventTest, EnterAndExitFollowTheFocus) {
    std::vector<const char*> Seen;
    TRect Current;
    Cal.GetCellRect(Cal.Col(), Cal.Row(), Current);
    auto Handler = [&](const char* What) {
        return [&, What](TObject* Sender) {
            EXPECT_EQ(Sender, &Cal);
            // The current cell, which shows the focus, is already due for a repaint.
            ASSERT_FALSE(Host.Invalidated.empty()) << What;
            EXPECT_EQ(Host.Invalidated.back(), Current) << What;
            Seen.push_back(What);
        };
    };
    Cal.OnEnter = Handler("enter");
    Cal.OnExit = Handler("exit");
    Host.Invalidated.clear();
    Cal.DoEnter();
    Host.Invalidated.clear();
    Cal.DoExit();
    EXPECT_EQ(Seen, (std::vector<const char*>{"enter", "exit"}));
}

// The handler runs before the grid moves, is told the shift state, and may hand the grid
// another key or swallow it. What is left of the key goes back to the caller, which passes
// a key the grid did not use on to the system.
TEST_F(EventTest, KeyDownHandlerChangesOrSwallowsTheKeyBeforeTheMove) {
    const struct {
        const char* What;
        TKey Pressed, HandedOn;
        int Day;    // after the key
        int Clicks; // after the key
        bool Used;  // swallowed or moved by
        TKey KeyAfter;
    } Cases[] = {
        {"passed on unchanged", vkRight, vkRight, 13, 1, true, vkRight},
        {"swallowed", vkRight, 0, 12, 0, true, 0},
        {"Right made Down", vkRight, vkDown, 19, 1, true, vkDown},
        {"Return made Down", vkReturn, vkDown, 19, 1, true, vkDown},
        {"Right made F10", vkRight, vkF10, 12, 0, false, vkF10},
        {"F10 passed on", vkF10, vkF10, 12, 0, false, vkF10},
    };
    for (const auto& C : Cases) {
        Cal.Show(2010, 5, 12);
        Cal.Clicks = 0;
        int Calls = 0;
        Cal.OnKeyDown = [&](TObject* Sender, TKey& Key, TShiftState Shift) {
            ++Calls;
            EXPECT_EQ(Sender, &Cal) << C.What;
            EXPECT_EQ(Key, C.Pressed) << C.What;
            EXPECT_EQ(Shift, ssShift | ssAlt) << C.What;
            EXPECT_EQ(Cal.Day(), 12) << C.What << ": the grid moved before the handler";
            EXPECT_EQ(Cal.Clicks, 0) << C.What;
            Key = C.HandedOn;
        };
        TKey Key = C.Pressed;
        EXPECT_EQ(Cal.KeyDown(Key, ssShift | ssAlt), C.Used) << C.What;
        EXPECT_EQ(Key, C.KeyAfter) << C.What;
        EXPECT_EQ(Calls, 1) << C.What;
        EXPECT_EQ(Cal.Day(), C.Day) << C.What;
        EXPECT_EQ(Cal.Clicks, C.Clicks) << C.What;
    }
    // Without a handler the grid moves by the key itself; Ctrl reaches its Home.
    Cal.OnKeyDown = nullptr;
    Cal.Show(2010, 5, 12);
    TKey Home = vkHome;
    EXPECT_TRUE(Cal.KeyDown(Home, ssCtrl | ssShift));
    EXPECT_EQ((TPoint{Cal.Col(), Cal.Row()}), (TPoint{3, 3})); // (0, 1) is empty: refused
    EXPECT_EQ(Cal.Clicks, 1);
}

// Characters and key releases reach only the handlers: the grid neither moves nor clicks,
// and a changed or swallowed key goes back to the caller.
TEST_F(EventTest, KeyPressAndKeyUpReachOnlyTheirHandlers) {
    std::vector<char16_t> Chars;
    Cal.OnKeyPress = [&](TObject* Sender, char16_t& Key) {
        EXPECT_EQ(Sender, &Cal);
        Chars.push_back(Key);
        Key = Key == u'x' ? 0 : u'Y';
    };
    std::vector<TKey> Releases;
    Cal.OnKeyUp = [&](TObject* Sender, TKey& Key, TShiftState Shift) {
        EXPECT_EQ(Sender, &Cal);
        EXPECT_EQ(Shift, ssCtrl);
        Releases.push_back(Key);
        Key = Key == vkRight ? 0 : vkDown;
    };
    char16_t Char = u'x';
    Cal.KeyPress(Char);
    EXPECT_EQ(Char, 0);
    Char = u'日';
    Cal.KeyPress(Char);
    EXPECT_EQ(Char, u'Y');
    TKey Key = vkRight;
    Cal.KeyUp(Key, ssCtrl);
    EXPECT_EQ(Key, 0);
    Key = vkLeft;
    Cal.KeyUp(Key, ssCtrl);
    EXPECT_EQ(Key, vkDown);
    EXPECT_EQ(Chars, (std::vector<char16_t>{u'x', u'日'}));
    EXPECT_EQ(Releases, (std::vector<TKey>{vkRight, vkLeft}));
    EXPECT_TRUE(Cal.Shows(2010, 5, 12));
    EXPECT_EQ(Cal.Clicks, 0);
}

// Every move over the grid is told, with or without a button, over the day names and
// outside the cells too; during a drag the handler already sees the cell it dragged onto.
TEST_F(EventTest, MouseMoveIsToldOfEveryMoveAfterTheDrag) {
    struct TSeen {
        TShiftState Shift;
        TPoint At, Current;
        bool operator==(const TSeen&) const = default;
    };
    std::vector<TSeen> Seen;
    Cal.OnMouseMove = [&](TObject* Sender, TShiftState Shift, int X, int Y) {
        EXPECT_EQ(Sender, &Cal);
        Seen.push_back({Shift, {X, Y}, {Cal.Col(), Cal.Row()}});
    };
    const TPoint Header = Cal.Centre(2, 0), Day18 = Cal.Centre(2, 4), Day19 = Cal.Centre(3, 4);
    const TPoint Outside{500, 500};
    Cal.MouseMove(0, Header.X, Header.Y);
    Cal.MouseMove(ssShift, Day18.X, Day18.Y); // no button: nothing is dragged
    Cal.MouseDown(mbLeft, ckSingle, Day18.X, Day18.Y);
    Cal.MouseMove(ssLeft, Day19.X, Day19.Y);
    Cal.MouseMove(ssLeft | ssCtrl, Outside.X, Outside.Y);
    Cal.MouseUp(mbLeft, Outside.X, Outside.Y);
    const std::vector<TSeen> Expected = {
        {0, Header, {3, 3}},
        {ssShift, Day18, {3, 3}},
        {ssLeft, Day19, {3, 4}},
        {ssLeft | ssCtrl, Outside, {3, 4}},
    };
    EXPECT_EQ(Seen, Expected);
    EXPECT_TRUE(Cal.Shows(2010, 5, 19));
}

} // namespace
