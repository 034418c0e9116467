// The calendar window driven in-process: its settings file, the today mark following the
// clock, and errors reaching the error display while the loop goes on.

#include "app/velmo_form.h"
#include "tests/unit/FixedToday.h"
#include "tests/win32/DibSurface.h"
#include "tests/win32/WindowTestSupport.h"
#include "ui/win32/Application.h"
#include "ui/win32/Utf.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

class VelmoFormTest : public ::testing::Test {
protected:
    VelmoFormTest() {
        Application.SetTitle("Velmo");
        Application.Initialize();
        wchar_t Temp[MAX_PATH + 1];
        Folder = fs::path(std::wstring(Temp, GetTempPathW(MAX_PATH + 1, Temp))) /
                 (L"velmo-form-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
                  std::to_wstring(GetTickCount64()));
        fs::create_directories(Folder);
        Ini = Folder / L"velmo.ini";
    }
    ~VelmoFormTest() override {
        if (Form && Form->Handle()) Form->Close();
        Form.reset();
        // Closing the main form asked the loop to end; no later message box may see that.
        MSG Msg;
        while (PeekMessageW(&Msg, nullptr, 0, 0, PM_REMOVE)) {}
        std::error_code Ignored;
        fs::remove_all(Folder, Ignored);
    }
    void WriteIni(const std::string& Text) { std::ofstream(Ini, std::ios::binary) << Text; }
    std::string ReadIni() {
        std::stringstream Text;
        Text << std::ifstream(Ini, std::ios::binary).rdbuf();
        return Text.str();
    }
    // Prepare sees the form before its creation starts, as a test's own hooks must.
    TVelmoForm& Create(const std::function<void(TVelmoForm&)>& Prepare = {}) {
        Form = std::make_unique<TVelmoForm>();
        const std::u8string Path = Ini.u8string();
        Form->SettingsFile.assign(Path.begin(), Path.end());
        if (Prepare) Prepare(*Form);
        Form->CreateForm();
        return *Form;
    }
    bool TopMost() const { return GetWindowLongW(Form->Handle(), GWL_EXSTYLE) & WS_EX_TOPMOST; }

    fs::path Folder, Ini;
    std::unique_ptr<TVelmoForm> Form;
    const int ScreenW = GetSystemMetrics(SM_CXSCREEN);
    const int ScreenH = GetSystemMetrics(SM_CYSCREEN);
};

TEST_F(VelmoFormTest, WithNoFileTheWindowIsCentredWithBothOptionsOff) {
    TVelmoForm& F = Create();
    EXPECT_EQ(F.Width(), 215);
    EXPECT_EQ(F.Height(), 215);
    EXPECT_EQ(F.Left(), (ScreenW - 215) / 2);
    EXPECT_EQ(F.Top(), (ScreenH - 215) / 2);
    EXPECT_FALSE(F.Action_StayOnTop.Checked);
    EXPECT_FALSE(F.Action_IntoDisplay.Checked);
    EXPECT_FALSE(TopMost());
    F.Close();
    const std::string Text = ReadIni();
    for (const char* Line :
         {"[Form]", "Left=", "Top=", "[Setting]", "StayOnTop=0", "IntoDisplay=0"})
        EXPECT_NE(Text.find(Line), std::string::npos) << Line << " in\n" << Text;
}

TEST_F(VelmoFormTest, StoredValuesAreReadBack) {
    const struct {
        const char* File;
        int Left, Top; // INT_MIN: the default
        bool StayOnTop, IntoDisplay;
    } Cases[] = {
        {"[Form]\nLeft=-20\nTop=-30\n", -20, -30, false, false},
        {"[Form]\nLeft=abc\nTop=100\n", INT_MIN, 100, false, false},
        {"[Form]\nLeft=$10\nTop=0x10\n", 16, 16, false, false},
        {"[Setting]\nStayOnTop=2\nIntoDisplay=no\n", INT_MIN, INT_MIN, true, false},
        {"[Setting]\nStayOnTop=\n", INT_MIN, INT_MIN, false, false},
        // Keep-on-screen corrects a stored position only when it is on.
        {"[Form]\nLeft=-50\nTop=5000\n[Setting]\nIntoDisplay=1\n", 0, -1, false, true},
        {"[Form]\nLeft=-50\nTop=5000\n[Setting]\nIntoDisplay=0\n", -50, 5000, false, false},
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
        F.Close();
        Form.reset();
        MSG Msg;
        while (PeekMessageW(&Msg, nullptr, 0, 0, PM_REMOVE)) {}
    }
}

// The window is made once the settings are read, where they put it and with their z-order,
// and nothing moves it or changes its z-order before it is first shown: under Wine a window
// moved between its making and its first show may be mapped in one place and known in
// another.
TEST_F(VelmoFormTest, TheWindowIsMadeWhereItStands) {
    const struct {
        const char* File;
        int Left, Top;
        bool StayOnTop, IntoDisplay;
    } Cases[] = {
        {"", (ScreenW - 215) / 2, (ScreenH - 215) / 2, false, false},
        {"[Form]\nLeft=100\nTop=120\n", 100, 120, false, false},
        {"[Form]\nLeft=100\nTop=120\n[Setting]\nStayOnTop=1\n", 100, 120, true, false},
        {"[Form]\nLeft=-50\nTop=5000\n[Setting]\nIntoDisplay=1\n", 0, ScreenH - 215, false, true},
    };
    for (const auto& C : Cases) {
        WriteIni(C.File);
        struct {
            bool Made = false, Shown = false;
            RECT Place{};                                // as the window was made
            DWORD ExStyle = 0;                           // asked for at its making
            bool StayOnTop = false, IntoDisplay = false; // the options as it was made
            std::string Changes; // what changed the window before its first show
            RECT ShownAt{};
        } Seen;
        TVelmoForm& F = Create([&](TVelmoForm& Made) {
            Made.OnMessage = [&, Inner = Made.OnMessage](UINT Msg, WPARAM W, LPARAM L,
                                                         LRESULT& Result) {
                const HWND Window = Made.Handle();
                if (Msg == WM_CREATE) {
                    Seen.Made = true;
                    GetWindowRect(Window, &Seen.Place);
                    Seen.ExStyle = reinterpret_cast<const CREATESTRUCTW*>(L)->dwExStyle;
                    Seen.StayOnTop = Made.Action_StayOnTop.Checked;
                    Seen.IntoDisplay = Made.Action_IntoDisplay.Checked;
                } else if (Msg == WM_WINDOWPOSCHANGED && Seen.Made && !Seen.Shown) {
                    const auto& Pos = *reinterpret_cast<const WINDOWPOS*>(L);
                    const UINT Kept = SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER;
                    if (Pos.flags & SWP_SHOWWINDOW) {
                        Seen.Shown = true;
                        GetWindowRect(Window, &Seen.ShownAt);
                    } else if ((Pos.flags & Kept) != Kept) {
                        Seen.Changes += "flags " + std::to_string(Pos.flags) + " to " +
                                        std::to_string(Pos.x) + "," + std::to_string(Pos.y) + "; ";
                    }
                }
                return Inner(Msg, W, L, Result);
            };
        });
        ASSERT_TRUE(Seen.Made) << C.File;
        const RECT Expected{C.Left, C.Top, C.Left + 215, C.Top + 215};
        const auto Text = [](const RECT& R) {
            return std::to_string(R.left) + "," + std::to_string(R.top) + " " +
                   std::to_string(R.right) + "," + std::to_string(R.bottom);
        };
        EXPECT_EQ(Text(Seen.Place), Text(Expected)) << C.File;
        EXPECT_EQ((Seen.ExStyle & WS_EX_TOPMOST) != 0, C.StayOnTop) << C.File;
        EXPECT_EQ(Seen.StayOnTop, C.StayOnTop) << C.File;
        EXPECT_EQ(Seen.IntoDisplay, C.IntoDisplay) << C.File;
        EXPECT_FALSE(F.Visible()) << C.File; // the loop shows it
        EXPECT_EQ(TopMost(), C.StayOnTop) << C.File;
        F.Show();
        ASSERT_TRUE(Seen.Shown) << C.File;
        EXPECT_EQ(Seen.Changes, "") << C.File;
        EXPECT_EQ(Text(Seen.ShownAt), Text(Expected)) << C.File;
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
    const auto Shown = std::chrono::steady_clock::now();
    EXPECT_GE(Shown - Moved, std::chrono::milliseconds(490));
    EXPECT_EQ(HintText(), "海の日");
    ASSERT_TRUE(PumpUntil([&] { return !HintShown(); }, 8000));
    EXPECT_GE(std::chrono::steady_clock::now() - Shown, std::chrono::milliseconds(2490));
    Application.CancelHint();
    // A weekday: no hint however long the cursor rests.
    PostMessageW(Grid, WM_MOUSEMOVE, 0, MAKELPARAM(2 * 30 + 15, 3 * 25 + 12));
    EXPECT_FALSE(PumpUntil(HintShown, 1200));
}

} // namespace
