// The calendar window driven in-process: its settings file, the holiday rules it follows,
// the today mark following the clock, and errors reaching the error display while the loop
// goes on.

#include "app/velmo_form.h"
#include "tests/unit/FixedToday.h"
#include "tests/win32/DibSurface.h"
#include "tests/win32/IniTestFolder.h"
#include "tests/win32/VelmoFormFixture.h"
#include "tests/win32/WindowTestSupport.h"
#include "ui/win32/Application.h"
#include "ui/win32/Utf.h"

#include <gtest/gtest.h>
#include <wtsapi32.h>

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
        // A header not wholly on the work area comes onto it (VelmoFormPlaceTest).
        {"[Form]\nLeft=-20\nTop=-30\n", 0, 0, false, false, false},
        {"[Form]\nLeft=abc\nTop=100\n", INT_MIN, 100, false, false, false},
        {"[Form]\nLeft=$10\nTop=0x10\n", 16, 16, false, false, false},
        {"[Setting]\nStayOnTop=2\nIntoDisplay=no\n", INT_MIN, INT_MIN, true, false, false},
        {"[Setting]\nStayOnTop=\n", INT_MIN, INT_MIN, false, false, false},
        // Keep-on-screen corrects a stored position only when it is on; a header that no
        // monitor shows comes back whatever it says (VelmoFormPlaceTest).
        {"[Form]\nLeft=-50\nTop=5000\n[Setting]\nIntoDisplay=1\n", 0, -1, false, true, false},
        {"[Form]\nLeft=-50\nTop=700\n[Setting]\nIntoDisplay=0\n", 0, -1, false, false, false},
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

// The holiday rules as a ticked option first in the submenu of what the calendar shows, the
// grid and the hints following the switch at once, and the choice kept across a restart.
TEST_F(VelmoFormTest, TodaysLawIsAnOptionKeptInTheFile) {
    FixedToday Day(2026, 8, 1); // 11 August 2026 is a Tuesday at (2, 3)
    TVelmoForm& F = Create();
    const auto& Items = ViewItems(F);
    const auto Item = MenuItem(Items, "PM_CurrentLaw");
    ASSERT_NE(Item, Items.end());
    EXPECT_EQ(Item->Action, &F.Action_CurrentLaw);
    EXPECT_EQ(Item, Items.begin()); // first of what the calendar shows
    EXPECT_EQ(std::next(Item)->Name, "PM_StartOfWeek");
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
    EXPECT_EQ(Narrow(Watcher.Text()), std::string(Path.begin(), Path.end()) +
                                          " に書き込めません\n" +
                                          SystemMessage(ERROR_ACCESS_DENIED));
    EXPECT_TRUE(Watcher.HasIcon());
    EXPECT_TRUE(fs::is_empty(Ini));
    fs::remove(Ini); // so that the close at the end can write
}

// The clock moving on asks the grid for a paint, and that paint marks the new day; the
// shown month never moves by itself. Each of the system's messages that the date may have
// moved with: midnight's timer, a time change, a change of the time zone (a setting change
// whose date differs), a resume from sleep (which the timer did not count) and an unlock.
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
    const struct {
        const char* What;
        UINT Msg;
        WPARAM WParam;
        const wchar_t* Area;
    } Moves[] = {
        {"time change", WM_TIMECHANGE, 0, nullptr},
        {"midnight", WM_TIMER, 1, nullptr},
        {"time zone", WM_SETTINGCHANGE, 0, nullptr},
        {"regional settings", WM_SETTINGCHANGE, 0, L"intl"},
        {"resume by itself", WM_POWERBROADCAST, PBT_APMRESUMEAUTOMATIC, nullptr},
        {"resume by the user", WM_POWERBROADCAST, PBT_APMRESUMESUSPEND, nullptr},
        {"unlock", WM_WTSSESSION_CHANGE, WTS_SESSION_UNLOCK, nullptr},
    };
    int Day = 14;
    for (const auto& M : Moves) {
        UpdateWindow(Grid);
        RECT Dirty;
        EXPECT_FALSE(GetUpdateRect(Grid, &Dirty, FALSE));
        FixedToday Next(2019, 7, Day + 1);
        SendMessageW(F.Handle(), M.Msg, M.WParam, reinterpret_cast<LPARAM>(M.Area));
        EXPECT_TRUE(GetUpdateRect(Grid, &Dirty, FALSE)) << M.What;
        EXPECT_EQ(MarkedShare(Day), 0.0) << M.What;
        EXPECT_GT(MarkedShare(Day + 1), 0.5) << M.What;
        ++Day;
    }
    EXPECT_TRUE(F.Calendar.Year() == 2019 && F.Calendar.Month() == 7); // the month stays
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

// The window is painted before the icon is added; a notice of the start (unreadable lines
// of the user's days) waits for the icon and is shown right after it.
TEST_F(VelmoFormTest, TheIconComesAfterTheFirstPaintWithTheStartsNotice) {
    WriteIni("[Holidays]\r\n99/99=x\r\n");
    std::vector<std::string> Calls;
    TVelmoForm& F = Create([&](TVelmoForm& Made) {
        Made.TrayIcon.Notify = [&](DWORD Message, NOTIFYICONDATAW& Data) {
            const HWND Grid = FindWindowExW(Made.Handle(), nullptr, L"VelmoGrid", nullptr);
            const bool Painted = IsWindowVisible(Made.Handle()) &&
                                 !GetUpdateRect(Made.Handle(), nullptr, FALSE) &&
                                 !GetUpdateRect(Grid, nullptr, FALSE);
            Calls.push_back(std::to_string(Message) + (Painted ? " painted " : " unpainted ") +
                            Narrow(Data.szInfo));
            return true;
        };
    });
    EXPECT_TRUE(Calls.empty());
    // The program's own loop, until it has nothing left of its start to do.
    PostThreadMessageW(GetCurrentThreadId(), WM_QUIT, 0, 0);
    Application.Run();
    EXPECT_EQ(Calls, (std::vector<std::string>{
                         std::to_string(NIM_ADD) + " painted ",
                         std::to_string(NIM_MODIFY) + " painted 2行目: 99/99=x",
                     }));
    EXPECT_TRUE(F.TrayIcon.Added());
    F.TrayIcon.Notify = [](DWORD, NOTIFYICONDATAW&) { return true; }; // Calls ends here
}

// The window asks for the session's lock and unlock after its first paint, and gives the
// registration back at the close only where it was made.
TEST_F(VelmoFormTest, TheSessionNoticesAreAskedForAfterThePaintAndGivenBack) {
    for (const bool Accepted : {true, false}) {
        SCOPED_TRACE(Accepted ? "registered" : "refused");
        std::vector<std::string> Calls;
        TVelmoForm& F = Create([&](TVelmoForm& Made) {
            Made.RegisterSession = [&, Window = &Made](HWND Asked) {
                Calls.push_back(std::string(Asked == Window->Handle() ? "register" : "other") +
                                (GetUpdateRect(Asked, nullptr, FALSE) ? " unpainted" : ""));
                return Accepted;
            };
            Made.UnregisterSession = [&, Window = &Made](HWND Asked) {
                Calls.push_back(Asked == Window->Handle() ? "unregister" : "other");
            };
        });
        PostThreadMessageW(GetCurrentThreadId(), WM_QUIT, 0, 0);
        Application.Run();
        EXPECT_EQ(Calls, std::vector<std::string>{"register"});
        F.Close();
        EXPECT_EQ(Calls, Accepted ? (std::vector<std::string>{"register", "unregister"})
                                  : std::vector<std::string>{"register"});
        Form.reset();
    }
    // Closed before its loop ran: nothing was asked for, so nothing is given back.
    bool Asked = false;
    TVelmoForm& F =
        Create([&](TVelmoForm& Made) { Made.UnregisterSession = [&](HWND) { Asked = true; }; });
    F.Close();
    EXPECT_FALSE(Asked);
}

} // namespace
