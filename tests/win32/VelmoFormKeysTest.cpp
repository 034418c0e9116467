// The calendar window driven by the keyboard in-process: the month calendar's keys at the
// edges of the month and of the year range, the current day marked once a key is used and
// not for the mouse, the letter shared by two menu items, and weeks from Monday as an option
// kept in the settings file.

#include "app/velmo_form.h"
#include "common/IniFile.h"
#include "tests/unit/FixedToday.h"
#include "tests/win32/DibSurface.h"
#include "tests/win32/VelmoFormFixture.h"
#include "tests/win32/WindowTestSupport.h"
#include "ui/win32/Application.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

class VelmoFormKeysTest : public TVelmoFormFixture {
protected:
    ~VelmoFormKeysTest() override {
        SetCtrl(false);
        SetCuesAlways(FALSE); // as Windows ships
    }
    // The system's setting of the keyboard cues: shown always, or once a key is used.
    static void SetCuesAlways(BOOL Always) {
        SystemParametersInfoW(SPI_SETKEYBOARDCUES, 0, reinterpret_cast<void*>(INT_PTR(Always)), 0);
    }
    HWND GridWindow() const {
        return FindWindowExW(Form->Handle(), nullptr, L"VelmoGrid", nullptr);
    }
    // Ctrl as GetKeyState reads it on this thread.
    static void SetCtrl(bool Down) {
        BYTE Keys[256];
        GetKeyboardState(Keys);
        Keys[VK_CONTROL] = Down ? 0x80 : 0;
        SetKeyboardState(Keys);
    }
    void Press(WPARAM Key, bool Ctrl = false) {
        SetCtrl(Ctrl);
        SendMessageW(GridWindow(), WM_KEYDOWN, Key, 0);
        SetCtrl(false);
    }
    std::string Shown() const {
        const TGridCalendar& C = Form->Calendar;
        return std::to_string(C.Year()) + "-" + std::to_string(C.Month()) + "-" +
               std::to_string(C.Day());
    }
    // The grid as the window paints it now.
    void PaintGrid(TDibSurface& Surface) {
        SendMessageW(GridWindow(), WM_PRINTCLIENT, reinterpret_cast<WPARAM>(Surface.DC()),
                     PRF_CLIENT);
    }
    static int Differing(const TDibSurface& A, const TDibSurface& B, const TRect& Area) {
        int Count = 0;
        for (int Y = Area.Top; Y < Area.Bottom; ++Y)
            for (int X = Area.Left; X < Area.Right; ++X)
                Count += A.Pixel(X, Y) != B.Pixel(X, Y);
        return Count;
    }
};

// The keys reach the grid's window: a key of each kind, within the month, into another one
// and at the years' limits, moves the current day (the rule's own table of dates is in the
// native tests), and the header names its month, the holiday table holds that month, and
// the grid's name for screen readers follows. At a limit nothing moves.
TEST_F(VelmoFormKeysTest, TheMonthCalendarsKeysAtTheEdges) {
    FixedToday Day(2026, 12, 15);
    TVelmoForm& F = Create();
    F.Show();
    const struct {
        int Y, M, D;
        WPARAM Key;
        bool Ctrl;
        const char* Lands;
    } Cases[] = {
        {2026, 12, 15, VK_NEXT, false, "2027-1-15"},
        {2026, 1, 31, VK_NEXT, false, "2026-2-28"},
        {2035, 12, 10, VK_NEXT, false, "2035-12-10"}, // the upper limit
        {2024, 2, 29, VK_NEXT, true, "2025-2-28"},
        {2026, 12, 15, VK_PRIOR, true, "2025-12-15"},
        {1970, 6, 10, VK_PRIOR, true, "1970-6-10"},
        {2026, 12, 15, VK_HOME, false, "2026-12-1"},
        {2026, 12, 15, VK_END, false, "2026-12-31"},
        {2026, 12, 19, VK_RIGHT, false, "2026-12-20"}, // a Saturday: on into the next row
        {2026, 12, 31, VK_RIGHT, false, "2027-1-1"},
        {2026, 12, 3, VK_UP, false, "2026-11-26"},
        {1970, 1, 1, VK_LEFT, false, "1970-1-1"},
    };
    for (const auto& C : Cases) {
        F.Calendar.SetDate(MakeDate(C.Y, C.M, C.D));
        const std::string Why = std::to_string(C.Y) + "-" + std::to_string(C.M) + "-" +
                                std::to_string(C.D) + " key " + std::to_string(C.Key) +
                                (C.Ctrl ? " with Ctrl" : "");
        Press(C.Key, C.Ctrl);
        EXPECT_EQ(Shown(), C.Lands) << Why;
        const int Year = F.Calendar.Year(), Month = F.Calendar.Month();
        EXPECT_EQ(F.Label_Year.Caption(), std::to_string(Year)) << Why;
        char TwoDigits[8];
        std::snprintf(TwoDigits, sizeof TwoDigits, "%.2d", Month);
        EXPECT_EQ(F.Label_Date.Caption(), TwoDigits) << Why;
        EXPECT_EQ(F.CalendarWindow.AccessibleName(),
                  std::to_string(Year) + "年" + std::to_string(Month) + "月")
            << Why;
        // The table holds the shown month: New Year's Day marks only in January.
        bool NewYear = false;
        F.CalendarCheckHoliday(NewYear, Year, Month, 1);
        EXPECT_EQ(NewYear, Month == 1) << Why;
        // The grid's current cell stands on the day.
        EXPECT_EQ(F.Calendar.GetCellText(F.Calendar.Col(), F.Calendar.Row()),
                  std::to_string(F.Calendar.Day()))
            << Why;
    }
}

// With the weeks from Monday the keys follow the columns: Home and End still go to the
// month's first and last day, and Right from a Sunday (now the last column) goes on.
TEST_F(VelmoFormKeysTest, TheKeysFollowAMondayStart) {
    FixedToday Day(2026, 12, 15);
    WriteIni("[Setting]\nStartOfWeek=1\n");
    TVelmoForm& F = Create();
    F.Show();
    F.Calendar.SetDate(MakeDate(2026, 12, 13)); // a Sunday
    EXPECT_EQ(F.Calendar.Col(), 6);
    Press(VK_RIGHT);
    EXPECT_EQ(Shown(), "2026-12-14");
    EXPECT_EQ(F.Calendar.Col(), 0);
    Press(VK_HOME);
    EXPECT_EQ(Shown(), "2026-12-1");
    EXPECT_EQ(F.Calendar.Col(), 1); // 1 December 2026 is a Tuesday
}

// A mouse user sees the grid as ever: a click on the current day changes no pixel. Once a
// key moves the day (and back), the day is framed in its text colour, and stays so; the
// frame also shows where the system asks for keyboard cues always.
TEST_F(VelmoFormKeysTest, TheCurrentDayIsMarkedAfterAKeyAndNotAfterAClick) {
    FixedToday Day(2019, 7, 10); // a Wednesday at (3, 2); today's cell is grey
    SetCuesAlways(FALSE);        // as Windows ships
    TVelmoForm& F = Create();
    F.Show();
    const HWND Grid = GridWindow();
    RECT Client;
    GetClientRect(Grid, &Client);
    TDibSurface Before(Client.right, Client.bottom), Clicked(Client.right, Client.bottom),
        Keyed(Client.right, Client.bottom);
    PaintGrid(Before);
    const LPARAM Cell = MAKELPARAM(3 * 30 + 15, 2 * 25 + 12);
    SendMessageW(Grid, WM_LBUTTONDOWN, MK_LBUTTON, Cell);
    SendMessageW(Grid, WM_LBUTTONUP, 0, Cell);
    ASSERT_EQ(GetFocus(), Grid);
    PaintGrid(Clicked);
    EXPECT_EQ(Differing(Before, Clicked, Before.Bounds()), 0);

    UpdateWindow(Grid);
    Press(VK_RIGHT);
    Press(VK_LEFT);
    ASSERT_EQ(Shown(), "2019-7-10");
    RECT Dirty;
    EXPECT_TRUE(GetUpdateRect(Grid, &Dirty, FALSE)); // the window repaints the mark
    PaintGrid(Keyed);
    const TRect Today = F.Calendar.CellRect(3, 2);
    EXPECT_EQ(Differing(Before, Keyed, Before.Bounds()), Differing(Before, Keyed, Today));
    // A frame one pixel inside the cell, in the current day's text colour (black).
    const TRect Frame = Today.Inflated(-1, -1);
    const int Perimeter = 2 * (Frame.Width() + Frame.Height()) - 4;
    EXPECT_EQ(Keyed.CountIn(Frame, RGB(0, 0, 0)) -
                  Keyed.CountIn(Frame.Inflated(-1, -1), RGB(0, 0, 0)),
              Perimeter);
    EXPECT_EQ(Keyed.Pixel(Today.Left, Today.Top), RGB(128, 128, 128)); // the cell's own rim
    // A click leaves the mark.
    SendMessageW(Grid, WM_LBUTTONDOWN, MK_LBUTTON, Cell);
    SendMessageW(Grid, WM_LBUTTONUP, 0, Cell);
    PaintGrid(Clicked);
    EXPECT_EQ(Differing(Keyed, Clicked, Keyed.Bounds()), 0);

    F.Close();
    Form.reset();
    SetCuesAlways(TRUE);
    TVelmoForm& Always = Create();
    Always.Show();
    SendMessageW(GridWindow(), WM_LBUTTONDOWN, MK_LBUTTON, Cell);
    SendMessageW(GridWindow(), WM_LBUTTONUP, 0, Cell);
    PaintGrid(Clicked);
    EXPECT_EQ(Differing(Keyed, Clicked, Keyed.Bounds()), 0);

    // Turned on while the window runs: the mark comes at the system's notice.
    Always.Close();
    Form.reset();
    SetCuesAlways(FALSE);
    TVelmoForm& Later = Create();
    Later.Show();
    SendMessageW(GridWindow(), WM_LBUTTONDOWN, MK_LBUTTON, Cell);
    SendMessageW(GridWindow(), WM_LBUTTONUP, 0, Cell);
    PaintGrid(Clicked);
    EXPECT_EQ(Differing(Before, Clicked, Before.Bounds()), 0);
    SetCuesAlways(TRUE);
    SendMessageW(Later.Handle(), WM_SETTINGCHANGE, SPI_SETKEYBOARDCUES, 0);
    PaintGrid(Clicked);
    EXPECT_EQ(Differing(Keyed, Clicked, Keyed.Bounds()), 0);
}

// UIS_INITIALIZE takes the state of the last input, which here is the system's setting:
// cues hidden as after the mouse, or shown where the system shows them always.
TEST_F(VelmoFormKeysTest, InitializingTheCuesFollowsTheSystemsSetting) {
    TVelmoForm& F = Create();
    F.Show();
    const HWND Grid = GridWindow();
    for (const BOOL Always : {FALSE, TRUE}) {
        SetCuesAlways(Always);
        // From the other state, so that a change shows.
        SendMessageW(Grid, WM_CHANGEUISTATE,
                     MAKEWPARAM(Always ? UIS_SET : UIS_CLEAR, UISF_HIDEFOCUS), 0);
        ASSERT_EQ(SendMessageW(Grid, WM_QUERYUISTATE, 0, 0) & UISF_HIDEFOCUS,
                  Always ? UISF_HIDEFOCUS : 0);
        SendMessageW(Grid, WM_CHANGEUISTATE, MAKEWPARAM(UIS_INITIALIZE, UISF_HIDEFOCUS), 0);
        EXPECT_EQ(SendMessageW(Grid, WM_QUERYUISTATE, 0, 0) & UISF_HIDEFOCUS,
                  Always ? 0 : UISF_HIDEFOCUS)
            << "cues always: " << Always;
    }
}

// Only the system's notice of the keyboard-cue setting, to the top-level window, shows the
// cues, and only when the setting is now "always"; the grid repaints its current day then
// and only then. A change asked of either window is answered 0, as the system's own windows answer
// it.
TEST_F(VelmoFormKeysTest, TheCuesShowAtTheNoticeOfTheirSettingOnly) {
    TVelmoForm& F = Create();
    F.Show();
    const HWND Grid = GridWindow();
    EXPECT_EQ(SendMessageW(Grid, WM_CHANGEUISTATE, MAKEWPARAM(UIS_SET, UISF_HIDEFOCUS), 0), 0);
    const struct {
        BOOL Always;
        bool ToGrid;
        WPARAM Setting;
        bool Shown;
    } Steps[] = {
        {TRUE, false, SPI_SETDESKWALLPAPER, false}, // another setting
        {FALSE, false, SPI_SETKEYBOARDCUES, false},
        {TRUE, true, SPI_SETKEYBOARDCUES, false}, // a child hears no notice of its own
        {TRUE, false, SPI_SETKEYBOARDCUES, true},
    };
    for (const auto& S : Steps) {
        SetCuesAlways(S.Always);
        UpdateWindow(Grid);
        SendMessageW(S.ToGrid ? Grid : F.Handle(), WM_SETTINGCHANGE, S.Setting, 0);
        const std::string Why = std::to_string(S.Setting) + (S.ToGrid ? " to the grid" : "") +
                                " always " + std::to_string(S.Always);
        EXPECT_EQ((SendMessageW(Grid, WM_QUERYUISTATE, 0, 0) & UISF_HIDEFOCUS) == 0, S.Shown)
            << Why;
        RECT Dirty;
        EXPECT_EQ(GetUpdateRect(Grid, &Dirty, FALSE) != FALSE, S.Shown) << Why;
    }
    EXPECT_EQ(SendMessageW(F.Handle(), WM_CHANGEUISTATE, MAKEWPARAM(UIS_SET, UISF_HIDEFOCUS), 0),
              0);
}

// Show and hide share the letter N, one of them greyed: with the window shown N hides it,
// from the icon's menu with the window hidden N shows it.
TEST_F(VelmoFormKeysTest, TheLetterNActsOnTheItemThatCanAct) {
    TVelmoForm& F = Create();
    F.Show();
    PostMessageW(F.Handle(), WM_CHAR, L'n', 0); // read by the menu's own loop
    F.MainPopup.Popup(F.Left() + 20, F.Top() + 60);
    EXPECT_FALSE(F.Visible());
    PostMessageW(F.Handle(), WM_CHAR, L'N', 0);
    F.MainPopup.Popup(100, 100, poNotificationIcon);
    EXPECT_TRUE(F.Visible());
    // A letter of one item alone is the menu's: "&T" goes to today.
    F.Calendar.SetDate(MakeDate(2030, 1, 1));
    PostMessageW(F.Handle(), WM_CHAR, L't', 0);
    F.MainPopup.Popup(F.Left() + 20, F.Top() + 60);
    uint16_t Y, M, D;
    SplitDate(Today(), Y, M, D);
    EXPECT_EQ(F.Calendar.Year() * 100 + F.Calendar.Month(), Y * 100 + M);
}

// "月曜日から始める(&W)", a ticked option after today's law: the weeks start on Monday, the
// day stays, and the choice is kept as StartOfWeek (1 Monday; any other value Sunday).
TEST_F(VelmoFormKeysTest, AMondayStartIsAnOptionKeptInTheFile) {
    FixedToday Day(2026, 12, 15);
    const struct {
        const char* Stored;
        bool Monday;
    } Cases[] = {
        {"", false},    {"1", true},   {"0", false}, {"2", false},
        {"abc", false}, {"-1", false}, {"$1", true}, {"0x1", true},
    };
    for (const auto& C : Cases) {
        WriteIni(std::string("[Setting]\nStartOfWeek=") + C.Stored + "\n");
        TVelmoForm& F = Create();
        EXPECT_EQ(F.Action_StartOfWeek.Checked, C.Monday) << C.Stored;
        EXPECT_EQ(F.Calendar.StartOfWeek(), C.Monday ? 1 : 0) << C.Stored;
        EXPECT_EQ(F.Calendar.GetCellText(0, 0), C.Monday ? "Mon" : "Sun") << C.Stored;
        F.Close();
        // The file reads as the window was, whether the close wrote the key or found it so.
        const std::u8string Path = Ini.u8string();
        EXPECT_EQ(TIniFile(std::string(Path.begin(), Path.end()))
                          .ReadInteger("Setting", "StartOfWeek", 0) == 1,
                  C.Monday)
            << C.Stored << ":\n"
            << ReadIni();
        Form.reset();
        MSG Msg;
        while (PeekMessageW(&Msg, nullptr, 0, 0, PM_REMOVE)) {}
    }

    WriteIni("");
    TVelmoForm& F = Create();
    const auto& Items = ViewItems(F);
    const auto Item = MenuItem(Items, "PM_StartOfWeek");
    ASSERT_NE(Item, Items.end());
    EXPECT_EQ(Item->Action, &F.Action_StartOfWeek);
    EXPECT_EQ(std::prev(Item)->Name, "PM_CurrentLaw");
    EXPECT_EQ(F.Action_StartOfWeek.Caption, "月曜日から始める(&W)");
    EXPECT_EQ(F.Action_StartOfWeek.Category, "Option");
    F.Show();
    F.Action_StartOfWeek.Execute();
    EXPECT_TRUE(F.Action_StartOfWeek.Checked);
    EXPECT_EQ(F.Calendar.GetCellText(0, 0), "Mon");
    EXPECT_EQ(F.Calendar.GetCellText(F.Calendar.Col(), F.Calendar.Row()), "15"); // the day stays
    EXPECT_EQ(F.Calendar.Col(), 1);                                              // a Tuesday
    F.Action_StartOfWeek.Execute();
    EXPECT_EQ(F.Calendar.GetCellText(0, 0), "Sun");
    F.Action_StartOfWeek.Execute();
    F.Close();
    const std::string Text = ReadIni();
    EXPECT_NE(Text.find("StartOfWeek=1"), std::string::npos) << Text;
    EXPECT_LT(Text.find("CurrentLaw="), Text.find("StartOfWeek=")) << Text;
}

} // namespace
