// The calendar window driven in-process by the mouse and the keys: keys and the wheel reach
// the grid, a gesture that another window interrupts, and hints on real timers.

#include "app/velmo_form.h"
#include "tests/unit/FixedToday.h"
#include "tests/win32/VelmoFormFixture.h"
#include "tests/win32/WindowTestSupport.h"
#include "ui/win32/Application.h"
#include "ui/win32/Utf.h"

#include <gtest/gtest.h>

namespace {

class VelmoFormInputTest : public TVelmoFormFixture {};

// The middle of a cell in the grid's client coordinates (cells of 30 x 25 at 96 dpi).
LPARAM CellPoint(int Col, int Row) {
    return MAKELPARAM(Col * 30 + 15, Row * 25 + 12);
}

// The grid is the one control that takes keys: they reach it from the first show on, also
// when the system gives the focus to the window itself, as every activation does; so does
// the wheel.
TEST_F(VelmoFormInputTest, KeysAndTheWheelReachTheGrid) {
    FixedToday Day(2019, 7, 1); // a Monday: the current cell is (1, 1)
    TVelmoForm& F = Create();
    F.Show();
    // The system activates a shown window in its own time; under Wine that is when the X
    // server says so.
    ASSERT_TRUE(PumpUntil([&] {
        const HWND Focus = GetFocus();
        return Focus && (Focus == F.Handle() || IsChild(F.Handle(), Focus));
    }));
    SendMessageW(GetFocus(), WM_KEYDOWN, VK_RIGHT, 0);
    EXPECT_EQ(F.Calendar.Col(), 2);
    SetFocus(F.Handle()); // what activating the window again does
    SendMessageW(GetFocus(), WM_KEYDOWN, VK_DOWN, 0);
    EXPECT_EQ(F.Calendar.Row(), 2);
    SendMessageW(GetFocus(), WM_MOUSEWHEEL, MAKEWPARAM(0, -WHEEL_DELTA), 0);
    EXPECT_EQ(F.Calendar.Row(), 3);
}

// A press and drag over the days moves the current cell and clicks at the release; when
// another window takes the mouse first, the gesture ends there with no click, the current
// cell goes back to the day, and moves without the button no longer move it.
TEST_F(VelmoFormInputTest, AGestureEndsWhenAnotherWindowTakesTheMouse) {
    FixedToday Day(2019, 7, 1);
    TVelmoForm& F = Create();
    const HWND Grid = FindWindowExW(F.Handle(), nullptr, L"VelmoGrid", nullptr);
    ASSERT_TRUE(Grid);
    F.Show();
    int Clicks = 0;
    F.Calendar.OnClick = [&](TObject*) { ++Clicks; };
    const auto CellIs = [&](int Col, int Row) {
        return F.Calendar.Col() == Col && F.Calendar.Row() == Row;
    };

    SendMessageW(Grid, WM_LBUTTONDOWN, MK_LBUTTON, CellPoint(2, 2));
    SendMessageW(Grid, WM_MOUSEMOVE, MK_LBUTTON, CellPoint(3, 2));
    EXPECT_TRUE(CellIs(3, 2));
    SendMessageW(Grid, WM_LBUTTONUP, 0, CellPoint(3, 2));
    EXPECT_EQ(Clicks, 1);
    EXPECT_NE(GetCapture(), Grid);

    SendMessageW(Grid, WM_LBUTTONDOWN, MK_LBUTTON, CellPoint(4, 2));
    EXPECT_EQ(GetCapture(), Grid);
    ReleaseCapture(); // as when another window takes the mouse
    SendMessageW(Grid, WM_MOUSEMOVE, 0, CellPoint(5, 3));
    SendMessageW(Grid, WM_LBUTTONUP, 0, CellPoint(5, 3));
    EXPECT_TRUE(CellIs(3, 2)); // back on the day of the last click
    EXPECT_EQ(Clicks, 1);
}

// The hint machinery on real timers: a hint never comes before 500 ms of rest nor goes
// before 2500 ms, and resting over a holiday shows its name.
TEST_F(VelmoFormInputTest, HintsFollowTheCursorOnRealTimers) {
    FixedToday Day(2019, 7, 1); // 20 July 2019, "海の日", is a Saturday at (6, 3)
    TVelmoForm& F = Create();
    F.SetPosition(100, 100);
    F.Show();
    PumpUntil([] { return false; }, 200);
    auto HintWindow = [] { return FindWindowW(L"VelmoHint", nullptr); };
    auto HintShown = [&] { return HintWindow() && IsWindowVisible(HintWindow()); };
    auto HintText = [&] {
        wchar_t Text[64] = {};
        GetWindowTextW(HintWindow(), Text, 64);
        return Narrow(Text);
    };
    const HWND Grid = FindWindowExW(F.Handle(), nullptr, L"VelmoGrid", nullptr);
    POINT Cell{6 * 30 + 15, 3 * 25 + 12};
    ClientToScreen(Grid, &Cell);
    SetCursorPos(Cell.x, Cell.y);
    const auto Moved = std::chrono::steady_clock::now();
    PostMessageW(Grid, WM_MOUSEMOVE, 0, MAKELPARAM(6 * 30 + 15, 3 * 25 + 12));
    ASSERT_TRUE(PumpUntil(HintShown, 5000));
    EXPECT_GE(std::chrono::steady_clock::now() - Moved, std::chrono::milliseconds(490));
    EXPECT_EQ(HintText(), "海の日");
    ASSERT_TRUE(PumpUntil([&] { return !HintShown(); }, 8000));
    // Counted from the move, which came before the show: a late look at the show on a busy
    // machine cannot make the hint seem to go early.
    EXPECT_GE(std::chrono::steady_clock::now() - Moved, std::chrono::milliseconds(490 + 2490));
    Application.CancelHint();
    // The cursor itself moves too, as a hand moves it: Wine may send a move of its own from
    // where the cursor stands.
    const auto MoveTo = [&](HWND Window, int X, int Y) {
        POINT Screen{X, Y};
        ClientToScreen(Window, &Screen);
        SetCursorPos(Screen.x, Screen.y);
        PostMessageW(Window, WM_MOUSEMOVE, 0, MAKELPARAM(X, Y));
    };
    // A weekday: no hint however long the cursor rests.
    MoveTo(Grid, 2 * 30 + 15, 3 * 25 + 12);
    EXPECT_FALSE(PumpUntil(HintShown, 1200));

    // In from the header through the day name above the holiday, as a hand mostly comes: the
    // day name's refused hint, and the header's leave notice arriving after the move onto
    // the holiday, leave the holiday's hint alone.
    MoveTo(F.Handle(), 160, 20); // the header's background
    MoveTo(Grid, 6 * 30 + 15, 12);
    EXPECT_FALSE(PumpUntil(HintShown, 700));
    MoveTo(Grid, 6 * 30 + 15, 3 * 25 + 12);
    PumpUntil([] { return false; }, 150); // the moves are in, the rest has begun
    SendMessageW(F.Handle(), WM_MOUSELEAVE, 0, 0);
    ASSERT_TRUE(PumpUntil(HintShown, 3000));
    EXPECT_EQ(HintText(), "海の日");

    // An arrow that shows another month takes away the hint of a day that goes with it.
    F.Calendar.SetDate(MakeDate(2019, 7, 31));
    ASSERT_TRUE(HintShown());
    SendMessageW(Grid, WM_KEYDOWN, VK_RIGHT, 0);
    EXPECT_FALSE(HintShown());
}

} // namespace
