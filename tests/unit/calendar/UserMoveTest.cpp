/*
 * Drives a calendar probe with mouse, keys and wheel, and checks which day gets picked and how
 * often the click is reported. The current cell moves first; Day follows only if that cell holds a
 * day, otherwise the cell goes back to the old day. A key or wheel step to another cell counts as
 * a click even when refused, but a step that the grid's edge stops in place does not. The fixture
 * starts on 12 May 2010, at (3, 3), and most expected values rest on that month's layout.
 */
#include "tests/unit/calendar/CalendarProbe.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// May 2010 from Sunday: day 1 at (6, 1), day 31 at (1, 6); (0, 1) and (2, 6) are empty.
class UserMoveTest : public ::testing::Test {
protected:
    void SetUp() override {
        Cal.Show(2010, 5, 12);
        // Zeroed after Show, so the counts hold only what the test itself does.
        Cal.Changes = Cal.Clicks = 0;
    }
    // Declared before Cal, which takes its address: the host is built first and destroyed last.
    TFakeHost Host;
    TCalendarProbe Cal{&Host};
};

TEST_F(UserMoveTest, ClickOnADayPicksItAtTheRelease) {
    const TPoint P = Cal.Centre(2, 4); // 18 May
    Cal.MouseDown(mbLeft, ckSingle, P.X, P.Y);
    EXPECT_TRUE(Host.HasFocus);
    EXPECT_EQ((TPoint{Cal.Col(), Cal.Row()}), (TPoint{2, 4}));
    EXPECT_EQ(Cal.Day(), 12); // the current cell runs ahead of Day while the button is down
    const TPoint Q = Cal.Centre(3, 4);
    Cal.MouseMove(ssLeft, Q.X, Q.Y); // dragged on to 19 May
    EXPECT_EQ(Cal.Clicks, 0);
    // The cell under the release decides, not the one under the press: Day goes from 12 straight
    // to 19, and the whole drag is one click.
    Cal.MouseUp(mbLeft, Q.X, Q.Y);
    EXPECT_TRUE(Cal.Shows(2010, 5, 19));
    EXPECT_FALSE(Cal.UseCurrentDate());
    EXPECT_EQ(Cal.Clicks, 1);
    // A pick inside the shown month is reported by the click alone.
    EXPECT_EQ(Cal.Changes, 0);
}

TEST_F(UserMoveTest, AGestureCancelledBeforeTheReleaseChangesNothing) {
    const TPoint P = Cal.Centre(2, 4), Q = Cal.Centre(4, 4); // 18 and 20 May
    Cal.MouseDown(mbLeft, ckSingle, P.X, P.Y);
    Cal.MouseMove(ssLeft, Q.X, Q.Y);
    Cal.MouseCancel();                                         // another window took the mouse
    EXPECT_EQ((TPoint{Cal.Col(), Cal.Row()}), (TPoint{3, 3})); // back on the 12th
    // With no new press, this move and release over 18 May belong to no gesture, so they must
    // neither pick nor click.
    Cal.MouseMove(ssLeft, P.X, P.Y);
    Cal.MouseUp(mbLeft, P.X, P.Y);
    EXPECT_TRUE(Cal.Shows(2010, 5, 12));
    EXPECT_EQ(Cal.Clicks, 0);
    EXPECT_EQ(Cal.Changes, 0);
    Cal.PressKey(vkUp, 0); // moves from the 12th, not from where the drag had gone
    EXPECT_TRUE(Cal.Shows(2010, 5, 5));
}

TEST_F(UserMoveTest, ClickOnAnEmptyCellOnlyClicks) {
    Cal.Click(0, 1);
    EXPECT_TRUE(Cal.Shows(2010, 5, 12));
    EXPECT_EQ((TPoint{Cal.Col(), Cal.Row()}), (TPoint{3, 3}));
    EXPECT_EQ(Cal.Clicks, 1);
    // Only a pick that succeeds clears the flag; this one was refused.
    EXPECT_TRUE(Cal.UseCurrentDate());
}

// The day names are where the mouse mostly enters the grid: a press there gives it the
// keyboard, and picks nothing.
TEST_F(UserMoveTest, PressOnTheDayNamesOrOutsidePicksNothing) {
    Cal.Click(2, 0);
    EXPECT_TRUE(Host.HasFocus);
    EXPECT_EQ((TPoint{Cal.Col(), Cal.Row()}), (TPoint{3, 3}));
    Cal.MouseDown(mbLeft, ckSingle, 500, 500);
    Cal.MouseUp(mbLeft, 500, 500);
    EXPECT_EQ(Cal.Clicks, 0);
    EXPECT_TRUE(Cal.Shows(2010, 5, 12));
}

TEST_F(UserMoveTest, DoubleClickOnlyFiresOnDblClick) {
    int DoubleClicks = 0;
    Cal.OnDblClick = [&](TObject*) { ++DoubleClicks; };
    const TPoint P = Cal.Centre(2, 4);
    Cal.MouseDown(mbLeft, ckSingle, P.X, P.Y);
    Cal.MouseUp(mbLeft, P.X, P.Y);
    // The second press lands on another day on purpose: if its release picked or clicked, Day
    // would be 20 and Clicks 2.
    const TPoint Q = Cal.Centre(4, 4);
    Cal.MouseDown(mbLeft, ckDouble, Q.X, Q.Y);
    Cal.MouseUp(mbLeft, Q.X, Q.Y);
    EXPECT_EQ(DoubleClicks, 1);
    EXPECT_EQ(Cal.Clicks, 1);
    EXPECT_TRUE(Cal.Shows(2010, 5, 18));
}

TEST_F(UserMoveTest, RightButtonMovesNothing) {
    // 18 May is a day the left button could pick, so the button alone explains why nothing
    // happens.
    Cal.MouseDown(mbRight, ckSingle, Cal.Centre(2, 4).X, Cal.Centre(2, 4).Y);
    Cal.MouseUp(mbRight, Cal.Centre(2, 4).X, Cal.Centre(2, 4).Y);
    EXPECT_EQ(Cal.Clicks, 0);
    EXPECT_TRUE(Cal.Shows(2010, 5, 12));
}

// Another button's release in the middle of a left drag neither clicks nor ends the drag.
TEST_F(UserMoveTest, OnlyTheLeftReleaseEndsALeftDrag) {
    const TPoint P = Cal.Centre(2, 4), Q = Cal.Centre(3, 4); // 18 and 19 May
    Cal.MouseDown(mbLeft, ckSingle, P.X, P.Y);
    // These releases come over the 18th, which could be picked, yet Day must stay at 12.
    for (TMouseButton Other : {mbRight, mbMiddle}) {
        Cal.MouseUp(Other, P.X, P.Y);
        EXPECT_EQ(Cal.Clicks, 0) << int(Other);
        EXPECT_EQ(Cal.Day(), 12) << int(Other);
    }
    // The drag is still alive, so the current cell follows to the 19th.
    Cal.MouseMove(ssLeft, Q.X, Q.Y);
    EXPECT_EQ((TPoint{Cal.Col(), Cal.Row()}), (TPoint{3, 4}));
    Cal.MouseUp(mbLeft, Q.X, Q.Y);
    EXPECT_TRUE(Cal.Shows(2010, 5, 19));
    EXPECT_EQ(Cal.Clicks, 1);
}

TEST_F(UserMoveTest, Keys) {
    const struct {
        const char* What;
        int FromDay;
        TKey Key;
        TShiftState Shift;
        int ToDay;
        // 1 when the key led to another cell, even an empty one that was then refused; 0 when the
        // clamp left it where it was. Left from day 1 at (6, 1) reaches the empty (5, 1) and
        // clicks; Up stops at row 1 and does not.
        int Clicks;
    } Cases[] = {
        {"Right", 12, vkRight, 0, 13, 1},
        {"Left", 12, vkLeft, 0, 11, 1},
        {"Up", 12, vkUp, 0, 5, 1},
        {"Down", 12, vkDown, 0, 19, 1},
        {"Home", 12, vkHome, 0, 9, 1},
        {"End", 12, vkEnd, 0, 15, 1},
        {"Page Up to day 1", 29, vkPrior, 0, 1, 1},
        {"Page Down to day 31", 3, vkNext, 0, 31, 1},
        {"Page Up onto an empty cell", 19, vkPrior, 0, 19, 1},
        {"Page Down onto an empty cell", 12, vkNext, 0, 12, 1},
        {"Ctrl+Home: an empty cell", 12, vkHome, ssCtrl, 12, 1},
        {"Ctrl+End: an empty cell", 12, vkEnd, ssCtrl, 12, 1},
        {"Left at column 0 clamps to itself", 9, vkLeft, 0, 9, 0},
        {"Up from day 1 clamps to itself", 1, vkUp, 0, 1, 0},
        {"Left from day 1 onto an empty cell", 1, vkLeft, 0, 1, 1},
        {"Down from day 31 clamps to itself", 31, vkDown, 0, 31, 0},
        {"Right from day 31 onto an empty cell", 31, vkRight, 0, 31, 1},
    };
    for (const auto& C : Cases) {
        Cal.Show(2010, 5, C.FromDay);
        Cal.Clicks = 0;
        // The key counts as handled even if the move is refused or clamped.
        EXPECT_TRUE(Cal.PressKey(C.Key, C.Shift));
        EXPECT_EQ(Cal.Day(), C.ToDay) << C.What;
        // Day alone would not show a current cell left behind on an empty cell; its text must be
        // the day's number.
        EXPECT_EQ(Cal.GetCellText(Cal.Col(), Cal.Row()), std::to_string(C.ToDay)) << C.What;
        EXPECT_EQ(Cal.Clicks, C.Clicks) << C.What;
        // Not reset in the loop, so showing another day of the same month must not raise it
        // either.
        EXPECT_EQ(Cal.Changes, 0) << C.What;
    }
}

TEST_F(UserMoveTest, Wheel) {
    Cal.MouseWheelDown();
    EXPECT_EQ(Cal.Day(), 19);
    Cal.MouseWheelUp();
    // From the 19th, two steps of one week give 12 and then 5.
    Cal.MouseWheelUp();
    EXPECT_EQ(Cal.Day(), 5);
    EXPECT_EQ(Cal.Clicks, 3);
    Cal.MouseWheelUp(); // row 1 holds only day 1: refused, clicked
    EXPECT_EQ(Cal.Day(), 5);
    EXPECT_EQ(Cal.Clicks, 4);
    Cal.Show(2010, 5, 1);
    Cal.MouseWheelUp(); // already on row 1: nothing
    EXPECT_EQ(Cal.Clicks, 4);
}

TEST_F(UserMoveTest, ReadOnlyStopsTheUserButNotTheProgram) {
    Cal.SetReadOnly(true);
    Cal.Click(2, 4);
    EXPECT_TRUE(Cal.PressKey(vkRight, 0));
    Cal.MouseWheelDown();
    EXPECT_TRUE(Cal.Shows(2010, 5, 12));
    EXPECT_EQ((TPoint{Cal.Col(), Cal.Row()}), (TPoint{3, 3}));
    // One each for the click, the key and the wheel: read-only blocks the pick but not the report.
    EXPECT_EQ(Cal.Clicks, 3);
    Cal.NextMonth();
    EXPECT_TRUE(Cal.Shows(2010, 6, 12));
    EXPECT_EQ(Cal.GetCellText(Cal.Col(), Cal.Row()), "12");
    Cal.SetDay(20);
    EXPECT_EQ(Cal.GetCellText(Cal.Col(), Cal.Row()), "20");
}

// A page is the rows that fit wholly: a row cut off at the bottom does not count.
TEST_F(UserMoveTest, PageSizeFollowsTheRowsThatFit) {
    const struct {
        const char* What;
        // A row takes 31 pixels and the last one needs only 30. The day names and rows 1 to 4 thus
        // need 4 * 31 + 30 = 154; a page of 3 then leads from the 2nd to 2 + 3 * 7 = 23.
        int Height;
        int ToDay; // Page Down from 2 May at (0, 2)
    } Cases[] = {
        {"rows 1 to 4 fit: a page of 3", 4 * 31 + 30, 23},
        {"row 5 partly visible: still 3", 4 * 31 + 30 + 16, 23},
        {"row 5 fits but for one pixel: still 3", 5 * 31 + 29, 23},
        {"rows 1 to 5 fit: a page of 4", 5 * 31 + 30, 30},
    };
    // Without a border the heights above are used up by rows alone, so one pixel can decide.
    Cal.SetBorderStyle(bsNone);
    for (const auto& C : Cases) {
        Cal.SetBounds(211, C.Height);
        Cal.Show(2010, 5, 2);
        EXPECT_TRUE(Cal.PressKey(vkNext));
        EXPECT_EQ(Cal.Day(), C.ToDay) << C.What;
    }
}

// OnClick comes last: the handler finds the picked day written, the flag cleared and the
// current cell on the day.
TEST_F(UserMoveTest, OnClickSeesThePickedDay) {
    const struct {
        const char* What;
        std::function<void(TCalendarProbe&)> Move;
        int Day;
    } Cases[] = {
        {"a click on the 18th", [](auto& C) { C.Click(2, 4); }, 18},
        {"Right", [](auto& C) { C.PressKey(vkRight); }, 13},
        {"the wheel", [](auto& C) { C.MouseWheelDown(); }, 19},
    };
    for (const auto& C : Cases) {
        // The previous case's pick cleared the flag, so it is set again; otherwise the check in
        // the handler would prove nothing.
        Cal.SetUseCurrentDate(true);
        Cal.Show(2010, 5, 12);
        int Calls = 0;
        // Set anew on each pass, because it refers to that pass's Calls and C.
        Cal.OnClick = [&](TObject*) {
            ++Calls;
            EXPECT_EQ(Cal.Day(), C.Day) << C.What;
            EXPECT_FALSE(Cal.UseCurrentDate()) << C.What;
            EXPECT_EQ(Cal.GetCellText(Cal.Col(), Cal.Row()), std::to_string(C.Day)) << C.What;
            EXPECT_FALSE(Cal.InUpdate) << C.What;
        };
        C.Move(Cal);
        // Shows that the handler ran, and once only; its checks would pass unnoticed if it were
        // never called.
        EXPECT_EQ(Calls, 1) << C.What;
    }
}

} // namespace
