// The 六曜 under each day and the week numbers beside each row: the options, their keys in
// velmo.ini, the window's size and pixels with each combination at 96 and 144 dpi, and what
// the hints and a screen reader say.

#include "tests/unit/FixedToday.h"
#include "tests/win32/DibSurface.h"
#include "tests/win32/VelmoFormFixture.h"
#include "tests/win32/WindowTestSupport.h"

#include <vector>

namespace {

int At(int Value, UINT Dpi) {
    return MulDiv(Value, static_cast<int>(Dpi), 96);
}

// December 2026 from Sunday: the 1st is a Tuesday at (2, 1), the 20th a Sunday at (0, 4),
// the 23rd (天皇誕生日) a Wednesday at (3, 4), the 31st a Thursday at (4, 5).
class VelmoFormKoyomiTest : public TVelmoFormFixture {
protected:
    TVelmoForm& CreateShown(const std::string& Settings = "") {
        WriteIni(Settings);
        TVelmoForm& F = Create();
        F.Show();
        Grid = FindWindowExW(F.Handle(), nullptr, L"VelmoGrid", nullptr);
        return F;
    }
    void SetDpi(UINT Dpi) {
        TVelmoForm& F = *Form;
        RECT Suggested{F.Left(), F.Top(), F.Left() + At(F.Width() * 96 / F.Dpi(), Dpi),
                       F.Top() + At(F.Height() * 96 / F.Dpi(), Dpi)};
        SendMessageW(F.Handle(), WM_DPICHANGED, MAKEWPARAM(Dpi, Dpi),
                     reinterpret_cast<LPARAM>(&Suggested));
        ASSERT_EQ(F.Dpi(), Dpi);
    }
    void SetOptions(bool Rokuyo, bool Weeks) {
        if (Form->Action_Rokuyo.Checked != Rokuyo) Form->Action_Rokuyo.Execute();
        if (Form->Action_WeekNumbers.Checked != Weeks) Form->Action_WeekNumbers.Execute();
    }
    // The form's and the grid's pixels as they paint now, one after the other.
    std::vector<COLORREF> Pixels(RECT* GridClient = nullptr) {
        RECT FormClient, Client;
        GetClientRect(Form->Handle(), &FormClient);
        GetClientRect(Grid, &Client);
        if (GridClient) *GridClient = Client;
        TDibSurface FormSurface(FormClient.right, FormClient.bottom);
        TDibSurface GridSurface(Client.right, Client.bottom);
        SendMessageW(Form->Handle(), WM_PRINTCLIENT, reinterpret_cast<WPARAM>(FormSurface.DC()),
                     PRF_CLIENT);
        SendMessageW(Grid, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(GridSurface.DC()), PRF_CLIENT);
        std::vector<COLORREF> All;
        for (int Y = 0; Y < FormClient.bottom; ++Y)
            for (int X = 0; X < FormClient.right; ++X)
                All.push_back(FormSurface.Pixel(X, Y));
        for (int Y = 0; Y < Client.bottom; ++Y)
            for (int X = 0; X < Client.right; ++X)
                All.push_back(GridSurface.Pixel(X, Y));
        return All;
    }
    // Pixels of Color in a rectangle of the grid.
    int CountInGrid(const TRect& Area, COLORREF Color) {
        RECT Client;
        GetClientRect(Grid, &Client);
        TDibSurface Surface(Client.right, Client.bottom);
        SendMessageW(Grid, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(Surface.DC()), PRF_CLIENT);
        return Surface.CountIn(Area, Color);
    }
    std::string HintAt(int X, int Y) {
        THintInfo Info{&Form->Calendar, {X, Y}, {}};
        std::string Hint;
        bool CanShow = true;
        Application.OnShowHint()(Hint, CanShow, Info);
        return CanShow ? Hint : "(none)";
    }
    std::string HintOver(int Col, int Row) {
        TRect R;
        Form->Calendar.GetCellRect(Col, Row, R);
        return HintAt((R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2);
    }

    FixedToday Today{2026, 12, 16};
    HWND Grid = nullptr;
};

TEST_F(VelmoFormKoyomiTest, EachOptionGrowsTheWindowByWhatItAdds) {
    TVelmoForm& F = CreateShown();
    for (const UINT Dpi : {96u, 144u}) {
        SetDpi(Dpi);
        for (const bool Rokuyo : {false, true})
            for (const bool Weeks : {false, true}) {
                SetOptions(Rokuyo, Weeks);
                const std::string Where = "at " + std::to_string(Dpi) + " dpi, 六曜 " +
                                          std::to_string(Rokuyo) + ", weeks " +
                                          std::to_string(Weeks);
                const int W = Weeks ? 16 : 0, H = Rokuyo ? 48 : 0;
                EXPECT_EQ(F.Width(), At(215 + W, Dpi)) << Where;
                EXPECT_EQ(F.Height(), At(215 + H, Dpi)) << Where;
                RECT Client;
                GetClientRect(Grid, &Client);
                EXPECT_EQ(Client.right, At(213 + W, Dpi) - At(2, Dpi)) << Where;
                EXPECT_EQ(Client.bottom, At(213 + H, Dpi) - At(36, Dpi)) << Where;
                // The day cells keep their size; the day names keep their height.
                TRect Day, Name;
                F.Calendar.GetCellRect(6, 6, Day);
                F.Calendar.GetCellRect(0, 0, Name);
                EXPECT_EQ(Day.Width(), At(30, Dpi)) << Where;
                EXPECT_EQ(Day.Height(), At(Rokuyo ? 33 : 25, Dpi)) << Where;
                EXPECT_EQ(Name, (TRect{At(W, Dpi), 0, At(W, Dpi) + At(30, Dpi), At(25, Dpi)}))
                    << Where;
                EXPECT_LE(Day.Bottom, Client.bottom) << Where;
                EXPECT_LE(Day.Right, Client.right) << Where;
                // The panels widen and lengthen with the window; the buttons and the month
                // keep their places over the day columns and at the right edge.
                const auto Box = [Dpi](int L, int T, int R, int B) {
                    return TRect{At(L, Dpi), At(T, Dpi), At(R, Dpi), At(B, Dpi)};
                };
                const struct {
                    const TControl* Control;
                    TRect Expected;
                } Places[] = {
                    {&F.Panel_Form, Box(0, 0, 215 + W, 215 + H)},
                    {&F.Panel_Top, Box(2, 2, 213 + W, 32)},
                    {&F.Bevel1, Box(2, 32, 213 + W, 36)},
                    {&F.Button_Prev, Box(60 + W, 8, 80 + W, 28)},
                    {&F.Label_Date, Box(83 + W, 9, 128 + W, 27)},
                    {&F.Button_Next, Box(132 + W, 8, 152 + W, 28)},
                    {&F.Button_Minimize, Box(168 + W, 8, 188 + W, 28)},
                    {&F.Button_Close, Box(189 + W, 8, 209 + W, 28)},
                    {&F.CalendarWindow, Box(2, 36, 213 + W, 213 + H)},
                };
                for (const auto& P : Places)
                    EXPECT_EQ(P.Control->BoundsRect(), P.Expected)
                        << P.Control->Name << " " << Where;
            }
    }
    SetOptions(false, false);
    SetDpi(96);
}

// With both options off every pixel is as before they were first turned on; on, the strip
// holds a number in each row of days and every day its 六曜 under its number.
TEST_F(VelmoFormKoyomiTest, PixelsComeAndGoWithTheOptions) {
    TVelmoForm& F = CreateShown();
    const std::vector<COLORREF> Before = Pixels();
    SetOptions(true, true);
    const COLORREF Face = GetSysColor(COLOR_BTNFACE);
    for (int Row = 0; Row < 7; ++Row) {
        const TRect Strip = F.Calendar.RowHeaderRect(Row);
        const int Ink = Strip.Width() * Strip.Height() - CountInGrid(Strip, Face);
        if (Row == 0 || Row == 6)
            EXPECT_EQ(Ink, 0) << Row;
        else
            EXPECT_GT(Ink, 0) << Row;
    }
    // The note line of the 20th, a Sunday, in the Sunday colour; nothing there without it.
    TRect Sunday;
    F.Calendar.GetCellRect(0, 4, Sunday);
    const TRect NoteLine{Sunday.Left, Sunday.Bottom - 12, Sunday.Right, Sunday.Bottom};
    const COLORREF Maroon = RGB(0x80, 0, 0);
    EXPECT_GT(CountInGrid(NoteLine, Maroon), 10);
    TRect Wednesday;
    F.Calendar.GetCellRect(3, 4, Wednesday);
    EXPECT_GT(
        CountInGrid({Wednesday.Left, Wednesday.Bottom - 12, Wednesday.Right, Wednesday.Bottom},
                    RGB(0xFF, 0, 0)),
        10)
        << "the holiday's 六曜 in the holiday colour";
    SetOptions(false, true);
    SetOptions(false, false);
    EXPECT_TRUE(Before == Pixels()) << "the window does not look as it did";
}

TEST_F(VelmoFormKoyomiTest, HintsAndNamesSayWhatTheOptionsAdd) {
    TVelmoForm& F = CreateShown();
    const struct {
        bool Era, Rokuyo;
        int Col, Row;
        const char* Hint;
        const char* Name;
    } Cases[] = {
        // Off: only days off have a hint, as always.
        {false, false, 3, 4, "天皇誕生日", "2026年12月23日 水曜日 天皇誕生日"},
        {false, false, 3, 3, "(none)", "2026年12月16日 水曜日 今日"},
        {false, true, 3, 4, "天皇誕生日　先勝（旧11月15日）",
         "2026年12月23日 水曜日 天皇誕生日 先勝（旧11月15日）"},
        {false, true, 3, 3, "赤口（旧11月8日）", "2026年12月16日 水曜日 赤口（旧11月8日） 今日"},
        {true, false, 3, 3, "令和8年12月16日", "2026年12月16日 水曜日 令和8年12月16日 今日"},
        {true, true, 3, 4, "令和8年12月23日　天皇誕生日　先勝（旧11月15日）",
         "2026年12月23日 水曜日 令和8年12月23日 天皇誕生日 先勝（旧11月15日）"},
        {true, true, 2, 1, "令和8年12月1日　友引（旧10月23日）",
         "2026年12月1日 火曜日 令和8年12月1日 友引（旧10月23日）"},
        // Empty cells and day names have neither.
        {true, true, 1, 1, "(none)", ""},
        {true, true, 0, 0, "(none)", "日曜日"},
    };
    for (const auto& C : Cases) {
        if (F.Action_JapaneseEra.Checked != C.Era) F.Action_JapaneseEra.Execute();
        SetOptions(C.Rokuyo, false);
        EXPECT_EQ(HintOver(C.Col, C.Row), C.Hint) << C.Col << "," << C.Row;
        EXPECT_EQ(F.CalendarWindow.OnCellName(C.Col, C.Row), C.Name) << C.Col << "," << C.Row;
    }
    // Each day of a month where the eras change is its own era's.
    F.Calendar.SetDate(MakeDate(1989, 1, 1)); // a Sunday: the 7th at (6, 1), the 8th at (0, 2)
    EXPECT_EQ(HintOver(6, 1).substr(0, std::string("昭和64年1月7日").size()), "昭和64年1月7日");
    EXPECT_EQ(HintOver(0, 2).substr(0, std::string("平成元年1月8日").size()), "平成元年1月8日");
}

TEST_F(VelmoFormKoyomiTest, WeekNumbersHaveHintsAndRowHeaderNames) {
    TVelmoForm& F = CreateShown("[Setting]\r\nWeekNumbers=1\r\nStartOfWeek=1\r\n");
    ASSERT_TRUE(F.Action_WeekNumbers.Checked);
    // From Monday: rows 1 to 5 are weeks 49 to 53; 28 December to 3 January is week 53.
    const TRect Strip = F.Calendar.RowHeaderRect(5);
    EXPECT_EQ(HintAt(Strip.Left + 2, Strip.Top + 2), "2026年12月28日～2027年1月3日");
    EXPECT_EQ(HintAt(2, F.Calendar.RowHeaderRect(3).Top + 2), "2026年12月14日～12月20日");
    EXPECT_EQ(HintAt(2, 2), "(none)"); // above the numbers, beside the day names
    EXPECT_EQ(F.CalendarWindow.OnCellName(-1, 3), "第51週");
    EXPECT_EQ(F.CalendarWindow.OnCellName(-1, 0), "");
    EXPECT_EQ(F.CalendarWindow.OnCellName(-1, 6), "");
    // The Sunday start shows the week of each row's Monday; the names follow the option.
    F.Action_StartOfWeek.Execute();
    EXPECT_EQ(F.CalendarWindow.OnCellName(-1, 1), "第49週");
    EXPECT_EQ(F.CalendarWindow.OnCellName(-1, 5), "第53週");
    F.Action_WeekNumbers.Execute();
    EXPECT_EQ(F.CalendarWindow.OnCellName(-1, 3), "");
    EXPECT_EQ(F.Calendar.RowHeaderWidth(), 0);
}

// Only 1 turns either on; the menu items sit in the view submenu and the keys are written
// at close; an edit of the file while the calendar runs resizes it at once.
TEST_F(VelmoFormKoyomiTest, OptionsFromTheMenuAndTheFile) {
    for (const char* Value : {"0", "2", "yes", ""}) {
        TVelmoForm& F = CreateShown(std::string("[Setting]\r\nRokuyo=") + Value +
                                    "\r\nWeekNumbers=" + Value + "\r\n");
        EXPECT_FALSE(F.Action_Rokuyo.Checked) << Value;
        EXPECT_FALSE(F.Action_WeekNumbers.Checked) << Value;
        EXPECT_EQ(F.Width(), 215) << Value;
        EXPECT_EQ(F.Height(), 215) << Value;
        Form.reset();
    }
    TVelmoForm& F = CreateShown("[Setting]\r\nRokuyo=1\r\n");
    EXPECT_TRUE(F.Action_Rokuyo.Checked);
    EXPECT_EQ(F.Height(), 263);
    const struct {
        const char* Name;
        TAction* Action;
        const char* Caption;
    } Items[] = {
        {"PM_Rokuyo", &F.Action_Rokuyo, "六曜を表示(&K)"},
        {"PM_WeekNumbers", &F.Action_WeekNumbers, "週番号を表示(&S)"},
    };
    for (const auto& I : Items) {
        const auto Item = MenuItem(ViewItems(F), I.Name);
        ASSERT_NE(Item, ViewItems(F).end()) << I.Name;
        EXPECT_EQ(Item->Action, I.Action);
        EXPECT_EQ(I.Action->Caption, I.Caption);
    }
    // The file edited while the calendar runs: the week numbers come, the 六曜 go.
    RunWhile([&] {
        Sleep(500);
        WriteIni("[Setting]\r\nRokuyo=0\r\nWeekNumbers=1\r\n");
        Sleep(1500);
    });
    EXPECT_TRUE(F.Action_WeekNumbers.Checked);
    EXPECT_FALSE(F.Action_Rokuyo.Checked);
    EXPECT_EQ(F.Width(), 231);
    EXPECT_EQ(F.Height(), 215);
    F.Action_Rokuyo.Execute();
    F.Close();
    const std::string Ini = ReadIni();
    EXPECT_NE(Ini.find("Rokuyo=1"), std::string::npos) << Ini;
    EXPECT_NE(Ini.find("WeekNumbers=1"), std::string::npos) << Ini;
}

// Grown at the screen's corner, the window keeps inside the screen where the user asks it
// to, and grows past the edge where not.
TEST_F(VelmoFormKoyomiTest, GrowingKeepsTheWindowOnTheScreenWhenAsked) {
    TVelmoForm& F = CreateShown();
    for (const bool Into : {true, false}) {
        if (F.Action_IntoDisplay.Checked != Into) F.Action_IntoDisplay.Execute();
        SetOptions(false, false);
        F.SetPosition(ScreenW - 215, ScreenH - 215);
        F.Action_Rokuyo.Execute();
        EXPECT_EQ(F.Top(), Into ? ScreenH - 263 : ScreenH - 215) << Into;
        F.Action_WeekNumbers.Execute();
        EXPECT_EQ(F.Left(), Into ? ScreenW - 231 : ScreenW - 215) << Into;
    }
}

// A hint over a day goes when an option moves the days.
TEST_F(VelmoFormKoyomiTest, AnOptionThatMovesTheDaysTakesAwayTheHint) {
    TVelmoForm& F = CreateShown();
    F.SetPosition(100, 100);
    const auto HintShown = [] {
        const HWND Hint = FindWindowW(L"VelmoHint", nullptr);
        return Hint && IsWindowVisible(Hint);
    };
    for (TAction* Option : {&F.Action_Rokuyo, &F.Action_WeekNumbers}) {
        TRect Holiday; // 23 December, 天皇誕生日, at (3, 4)
        F.Calendar.GetCellRect(3, 4, Holiday);
        POINT P{(Holiday.Left + Holiday.Right) / 2, (Holiday.Top + Holiday.Bottom) / 2};
        const LPARAM At = MAKELPARAM(P.x, P.y);
        ClientToScreen(Grid, &P);
        SetCursorPos(P.x, P.y);
        PostMessageW(Grid, WM_MOUSEMOVE, 0, At);
        ASSERT_TRUE(PumpUntil(HintShown, 5000)) << Option->Name;
        Option->Execute();
        EXPECT_FALSE(HintShown()) << Option->Name;
        Application.CancelHint();
    }
}

// The default place centres the window as the options make it.
TEST_F(VelmoFormKoyomiTest, TheDefaultPlaceCentresTheGrownWindow) {
    TVelmoForm& F = CreateShown("[Setting]\r\nRokuyo=1\r\nWeekNumbers=1\r\n");
    EXPECT_EQ(F.Left(), (ScreenW - 231) / 2);
    EXPECT_EQ(F.Top(), (ScreenH - 263) / 2);
}

// A window minimised by the system takes its new size when it is restored.
TEST_F(VelmoFormKoyomiTest, AMinimisedWindowIsRestoredAtItsNewSize) {
    TVelmoForm& F = CreateShown();
    F.SetPosition(120, 100);
    ShowWindow(F.Handle(), SW_MINIMIZE);
    ASSERT_TRUE(IsIconic(F.Handle()));
    SetOptions(true, true);
    EXPECT_TRUE(IsIconic(F.Handle()));
    EXPECT_EQ(F.Width(), 231);
    EXPECT_EQ(F.Height(), 263);
    F.BringToFront();
    ASSERT_FALSE(IsIconic(F.Handle()));
    RECT R;
    GetWindowRect(F.Handle(), &R);
    EXPECT_EQ(R.right - R.left, 231);
    EXPECT_EQ(R.bottom - R.top, 263);
    EXPECT_EQ(R.left, 120);
    EXPECT_EQ(R.top, 100);
    // Minimised and then hidden to the icon, it stays hidden.
    ShowWindow(F.Handle(), SW_MINIMIZE);
    F.Hide();
    SetOptions(false, false);
    EXPECT_FALSE(IsWindowVisible(F.Handle()));
    EXPECT_EQ(F.Width(), 215);
    EXPECT_EQ(F.Height(), 215);
}

// "令和10" fits before the month button at every DPI, in smaller type where it must; the
// western year keeps its type.
TEST_F(VelmoFormKoyomiTest, TheEraYearFitsBeforeTheMonthButton) {
    FixedToday Later(2028, 3, 1);
    TVelmoForm& F = CreateShown("[Setting]\r\nJapaneseEra=1\r\n");
    ASSERT_EQ(F.Label_Year.Caption(), "令和10");
    EXPECT_EQ(F.Label_Year.Font.Name, FormFont().Name) << "a face with the era's kanji";
    EXPECT_TRUE(F.Label_Year.Font.Bold);
    for (const UINT Dpi : {96u, 120u, 144u, 192u}) {
        SetDpi(Dpi);
        EXPECT_LE(F.Label_Year.BoundsRect().Right, F.Button_Prev.BoundsRect().Left) << Dpi;
        EXPECT_GE(F.Label_Year.Font.Height, -15) << Dpi;
        EXPECT_LE(F.Label_Year.Font.Height, -10) << Dpi;
    }
    F.Action_JapaneseEra.Execute();
    EXPECT_EQ(F.Label_Year.Caption(), "2028");
    EXPECT_EQ(F.Label_Year.Font.Height, -15);
    EXPECT_EQ(F.Label_Year.Font.Name, "Arial");
    EXPECT_TRUE(F.Label_Year.Font.Bold);
    SetDpi(96);
}

} // namespace
