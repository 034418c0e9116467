// The calendar window driven in-process: its settings file, the holiday rules it follows,
// the today mark following the clock, and errors reaching the error display while the loop
// goes on.

#include "app/velmo_form.h"
#include "tests/unit/FixedToday.h"
#include "tests/win32/DibSurface.h"
#include "tests/win32/VelmoFormFixture.h"
#include "tests/win32/WindowTestSupport.h"
#include "ui/win32/Application.h"
#include "ui/win32/Utf.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

class VelmoFormTest : public TVelmoFormFixture {};

TEST_F(VelmoFormTest, WithNoFileTheWindowIsCentredWithBothOptionsOff) {
    TVelmoForm& F = Create();
    EXPECT_EQ(F.Width(), 215);
    EXPECT_EQ(F.Height(), 215);
    EXPECT_EQ(F.Left(), (ScreenW - 215) / 2);
    EXPECT_EQ(F.Top(), (ScreenH - 215) / 2);
    EXPECT_FALSE(F.Action_StayOnTop.Checked);
    EXPECT_FALSE(F.Action_IntoDisplay.Checked);
    EXPECT_FALSE(F.Action_CurrentLaw.Checked);
    EXPECT_FALSE(TopMost());
    EXPECT_TRUE(MarksHoliday(2026, 12, 23)); // the original rules
    F.Close();
    const std::string Text = ReadIni();
    for (const char* Line :
         {"[Form]", "Left=", "Top=", "[Setting]", "StayOnTop=0", "IntoDisplay=0", "CurrentLaw=0"})
        EXPECT_NE(Text.find(Line), std::string::npos) << Line << " in\n" << Text;
    EXPECT_LT(Text.find("IntoDisplay="), Text.find("CurrentLaw=")) << Text;
}

TEST_F(VelmoFormTest, StoredValuesAreReadBack) {
    const struct {
        const char* File;
        int Left, Top; // INT_MIN: the default
        bool StayOnTop, IntoDisplay, CurrentLaw;
    } Cases[] = {
        {"[Form]\nLeft=-20\nTop=-30\n", -20, -30, false, false, false},
        {"[Form]\nLeft=abc\nTop=100\n", INT_MIN, 100, false, false, false},
        {"[Form]\nLeft=$10\nTop=0x10\n", 16, 16, false, false, false},
        {"[Setting]\nStayOnTop=2\nIntoDisplay=no\n", INT_MIN, INT_MIN, true, false, false},
        {"[Setting]\nStayOnTop=\n", INT_MIN, INT_MIN, false, false, false},
        // Keep-on-screen corrects a stored position only when it is on.
        {"[Form]\nLeft=-50\nTop=5000\n[Setting]\nIntoDisplay=1\n", 0, -1, false, true, false},
        {"[Form]\nLeft=-50\nTop=5000\n[Setting]\nIntoDisplay=0\n", -50, 5000, false, false, false},
        // The holiday rules read like the other options and leave them alone.
        {"[Setting]\nCurrentLaw=abc\nStayOnTop=1\n", INT_MIN, INT_MIN, true, false, false},
        {"[Setting]\nCurrentLaw=2\n", INT_MIN, INT_MIN, false, false, true},
        {"[Setting]\nCurrentLaw=\nIntoDisplay=1\n", INT_MIN, INT_MIN, false, true, false},
        {"[Setting]\nCurrentLaw=$1\n", INT_MIN, INT_MIN, false, false, true},
        {"[Setting]\nCurrentLaw=0\n", INT_MIN, INT_MIN, false, false, false},
    };
    for (const auto& C : Cases) {
        WriteIni(C.File);
        TVelmoForm& F = Create();
        const int Left = C.Left == INT_MIN ? (ScreenW - 215) / 2 : C.Left;
        const int Top = C.Top == INT_MIN ? (ScreenH - 215) / 2
                        : C.Top == -1    ? ScreenH - 215
                                         : C.Top;
        EXPECT_EQ(F.Left(), Left) << C.File;
        EXPECT_EQ(F.Top(), Top) << C.File;
        EXPECT_EQ(F.Action_StayOnTop.Checked, C.StayOnTop) << C.File;
        EXPECT_EQ(TopMost(), C.StayOnTop) << C.File;
        EXPECT_EQ(F.Action_IntoDisplay.Checked, C.IntoDisplay) << C.File;
        EXPECT_EQ(F.Action_CurrentLaw.Checked, C.CurrentLaw) << C.File;
        // The table follows the stored rules from the start: 11 August is 山の日 today.
        EXPECT_EQ(MarksHoliday(2026, 8, 11), C.CurrentLaw) << C.File;
        EXPECT_EQ(MarksHoliday(2026, 12, 23), !C.CurrentLaw) << C.File;
        F.Close();
        Form.reset();
        MSG Msg;
        while (PeekMessageW(&Msg, nullptr, 0, 0, PM_REMOVE)) {}
    }
}

TEST_F(VelmoFormTest, CloseWritesTheFourKeysAndKeepsTheUsersLines) {
    WriteIni("; my note\n[Mine]\nKey=Value\n[Form]\nLeft=1\nExtra=keep\n");
    TVelmoForm& F = Create();
    F.SetPosition(-7, 33);
    F.Action_StayOnTop.Execute();
    F.Action_IntoDisplay.Execute();
    EXPECT_TRUE(TopMost());
    EXPECT_EQ(F.Left(), 0); // turning keep-on-screen on moves the window in at once
    F.Close();
    const std::string Text = ReadIni();
    for (const char* Line : {"; my note", "[Mine]", "Key=Value", "Extra=keep", "Left=0", "Top=33",
                             "StayOnTop=1", "IntoDisplay=1"})
        EXPECT_NE(Text.find(Line), std::string::npos) << Line << " in\n" << Text;
}

// The holiday rules as a ticked option: the menu item after keep-on-screen, the grid and the
// hints following the switch at once, and the choice kept across a restart.
TEST_F(VelmoFormTest, TodaysLawIsAnOptionKeptInTheFile) {
    FixedToday Day(2026, 8, 1); // 11 August 2026 is a Tuesday at (2, 3)
    TVelmoForm& F = Create();
    const auto& Items = F.MainPopup.Items;
    const auto Item = std::find_if(Items.begin(), Items.end(),
                                   [](const TMenuItem& I) { return I.Name == "PM_CurrentLaw"; });
    ASSERT_NE(Item, Items.end());
    EXPECT_EQ(Item->Action, &F.Action_CurrentLaw);
    EXPECT_EQ(std::prev(Item)->Name, "PM_IntoDisplay");
    EXPECT_EQ(std::next(Item)->Name, "PM_SetDate");
    EXPECT_EQ(F.Action_CurrentLaw.Caption, "現行の祝日法で表示(&L)");
    EXPECT_EQ(F.Action_CurrentLaw.Category, "Option");
    EXPECT_EQ(F.Action_CurrentLaw.Hint, "");

    const HWND Grid = FindWindowExW(F.Handle(), nullptr, L"VelmoGrid", nullptr);
    ASSERT_TRUE(Grid);
    F.Show();
    // The hint that the hook gives over 11 August.
    const auto HintOver11th = [&] {
        THintInfo Info{&F.Calendar, {2 * 30 + 15, 3 * 25 + 12}, {}};
        std::string Hint;
        bool CanShow = true;
        Application.OnShowHint()(Hint, CanShow, Info);
        return CanShow ? Hint : "(none)";
    };
    EXPECT_EQ(HintOver11th(), "(none)");
    UpdateWindow(Grid);
    F.Action_CurrentLaw.Execute();
    EXPECT_TRUE(F.Action_CurrentLaw.Checked);
    RECT Dirty;
    EXPECT_TRUE(GetUpdateRect(Grid, &Dirty, FALSE)); // the grid repaints with the new rules
    EXPECT_EQ(HintOver11th(), "山の日");
    EXPECT_TRUE(F.Calendar.Year() == 2026 && F.Calendar.Month() == 8); // the month stays
    F.Close();
    EXPECT_NE(ReadIni().find("CurrentLaw=1"), std::string::npos) << ReadIni();

    Form.reset();
    MSG Msg;
    while (PeekMessageW(&Msg, nullptr, 0, 0, PM_REMOVE)) {}
    TVelmoForm& Again = Create();
    EXPECT_TRUE(Again.Action_CurrentLaw.Checked);
    EXPECT_TRUE(MarksHoliday(2026, 8, 11));
    Again.Action_CurrentLaw.Execute();
    EXPECT_FALSE(Again.Action_CurrentLaw.Checked);
    EXPECT_TRUE(MarksHoliday(2026, 12, 23));
    Again.Close();
    EXPECT_NE(ReadIni().find("CurrentLaw=0"), std::string::npos) << ReadIni();
}

TEST_F(VelmoFormTest, SessionEndWritesTheSettings) {
    TVelmoForm& F = Create();
    F.SetPosition(123, 45);
    SendMessageW(F.Handle(), WM_ENDSESSION, TRUE, 0);
    EXPECT_NE(ReadIni().find("Left=123"), std::string::npos) << ReadIni();
    fs::remove(Ini);
    SendMessageW(F.Handle(), WM_ENDSESSION, FALSE, 0); // the session goes on: nothing written
    EXPECT_FALSE(fs::exists(Ini));
}

TEST_F(VelmoFormTest, FailedWriteReachesTheErrorDisplay) {
    fs::create_directory(Ini); // a folder where the file should be: every write fails
    TVelmoForm& F = Create();
    TMessageBoxWatcher Watcher(L"Velmo");
    SendMessageW(F.Handle(), WM_ENDSESSION, TRUE, 0);
    ASSERT_TRUE(PumpUntil([&] { return Watcher.Seen(); }));
    const std::u8string Path = Ini.u8string();
    EXPECT_EQ(Narrow(Watcher.Text()), std::string(Path.begin(), Path.end()) + " に書き込めません");
    EXPECT_TRUE(Watcher.HasIcon());
    EXPECT_TRUE(fs::is_empty(Ini));
    fs::remove(Ini); // so that the close at the end can write
}

// The clock moving on asks the grid for a paint, and that paint marks the new day; the
// shown month never moves by itself.
TEST_F(VelmoFormTest, TodayMarkFollowsTheClock) {
    FixedToday Day14(2019, 7, 14);
    TVelmoForm& F = Create();
    const HWND Grid = FindWindowExW(F.Handle(), nullptr, L"VelmoGrid", nullptr);
    ASSERT_TRUE(Grid);
    F.Show(); // a hidden window has nothing to repaint
    RECT Client;
    GetClientRect(Grid, &Client);
    TDibSurface Surface(Client.right, Client.bottom);
    // How much of a day's cell has today's background in what the grid paints now.
    const auto MarkedShare = [&](int Day) {
        SendMessageW(Grid, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(Surface.DC()), PRF_CLIENT);
        for (int Row = 1; Row < F.Calendar.RowCount(); ++Row)
            for (int Col = 0; Col < F.Calendar.ColCount(); ++Col)
                if (F.Calendar.GetCellText(Col, Row) == std::to_string(Day)) {
                    TRect Cell;
                    F.Calendar.GetCellRect(Col, Row, Cell);
                    return double(Surface.CountIn(Cell, RGB(128, 128, 128))) /
                           ((Cell.Right - Cell.Left) * (Cell.Bottom - Cell.Top));
                }
        return -1.0;
    };
    EXPECT_GT(MarkedShare(14), 0.5);
    EXPECT_EQ(MarkedShare(15), 0.0);
    for (UINT Msg : {UINT(WM_TIMECHANGE), UINT(WM_TIMER)}) {
        UpdateWindow(Grid);
        RECT Dirty;
        EXPECT_FALSE(GetUpdateRect(Grid, &Dirty, FALSE));
        FixedToday Day15(2019, 7, 15);
        SendMessageW(F.Handle(), Msg, Msg == WM_TIMER ? 1 : 0, 0);
        EXPECT_TRUE(GetUpdateRect(Grid, &Dirty, FALSE)) << Msg;
        EXPECT_EQ(MarkedShare(14), 0.0) << Msg;
        EXPECT_GT(MarkedShare(15), 0.5) << Msg;
    }
    EXPECT_TRUE(F.Calendar.Year() == 2019 && F.Calendar.Month() == 7); // the month stays
}

// The middle of a cell in the grid's client coordinates (cells of 30 x 25 at 96 dpi).
LPARAM CellPoint(int Col, int Row) {
    return MAKELPARAM(Col * 30 + 15, Row * 25 + 12);
}

// The grid is the one control that takes keys: they reach it from the first show on, also
// when the system gives the focus to the window itself, as every activation does; so does
// the wheel.
TEST_F(VelmoFormTest, KeysAndTheWheelReachTheGrid) {
    FixedToday Day(2019, 7, 1); // a Monday: the current cell is (1, 1)
    TVelmoForm& F = Create();
    F.Show();
    PumpUntil([] { return false; }, 100);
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
TEST_F(VelmoFormTest, AGestureEndsWhenAnotherWindowTakesTheMouse) {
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

// Every show hides the application's own window again, however the window was shown.
TEST_F(VelmoFormTest, EveryShowKeepsTheProgramOffTheTaskbar) {
    TVelmoForm& F = Create();
    F.Show();
    const std::function<void()> Shows[] = {
        [&] { F.Action_Show.Execute(); },
        [&] { SendMessageW(F.Handle(), TVelmoForm::WM_TRAYICON, 0, WM_LBUTTONDOWN); },
    };
    for (const auto& Show : Shows) {
        ShowWindow(Application.Handle(), SW_SHOWNA); // as the system may do
        F.Hide();
        Show();
        EXPECT_TRUE(F.Visible());
        EXPECT_FALSE(IsWindowVisible(Application.Handle()));
    }
}

TEST_F(VelmoFormTest, AnErrorInAHandlerIsShownAndTheLoopGoesOn) {
    TVelmoForm& F = Create();
    int Handled = 0;
    F.Action_About.OnExecute = [&](TObject*) {
        ++Handled;
        throw std::runtime_error("壊れました");
    };
    F.OnMessage = [&](UINT Msg, WPARAM, LPARAM, LRESULT&) {
        if (Msg != WM_APP) return false;
        F.Action_About.Execute();
        return true;
    };
    TMessageBoxWatcher Watcher(L"Velmo");
    PostMessageW(F.Handle(), WM_APP, 0, 0);
    ASSERT_TRUE(PumpUntil([&] { return Watcher.Seen(); }));
    EXPECT_EQ(Narrow(Watcher.Text()), "壊れました");
    EXPECT_TRUE(Watcher.HasIcon());
    PostMessageW(F.Handle(), WM_APP, 0, 0);
    TMessageBoxWatcher Again(L"Velmo");
    EXPECT_TRUE(PumpUntil([&] { return Again.Seen(); }));
    EXPECT_EQ(Handled, 2);
}

} // namespace

namespace {

// The hint machinery on real timers: a hint never comes before 500 ms of rest nor goes
// before 2500 ms, and resting over a holiday shows its name.
TEST_F(VelmoFormTest, HintsFollowTheCursorOnRealTimers) {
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
    // A weekday: no hint however long the cursor rests.
    PostMessageW(Grid, WM_MOUSEMOVE, 0, MAKELPARAM(2 * 30 + 15, 3 * 25 + 12));
    EXPECT_FALSE(PumpUntil(HintShown, 1200));

    // In from the header through the day name above the holiday, as a hand mostly comes: the
    // day name's refused hint, and the header's leave notice arriving after the move onto
    // the holiday, leave the holiday's hint alone.
    const auto MoveTo = [&](HWND Window, int X, int Y) {
        POINT Screen{X, Y};
        ClientToScreen(Window, &Screen);
        SetCursorPos(Screen.x, Screen.y);
        PostMessageW(Window, WM_MOUSEMOVE, 0, MAKELPARAM(X, Y));
    };
    MoveTo(F.Handle(), 160, 20); // the header's background
    MoveTo(Grid, 6 * 30 + 15, 12);
    EXPECT_FALSE(PumpUntil(HintShown, 700));
    MoveTo(Grid, 6 * 30 + 15, 3 * 25 + 12);
    PumpUntil([] { return false; }, 150); // the moves are in, the rest has begun
    SendMessageW(F.Handle(), WM_MOUSELEAVE, 0, 0);
    ASSERT_TRUE(PumpUntil(HintShown, 3000));
    EXPECT_EQ(HintText(), "海の日");
}

} // namespace
