// The calendar window as a screen reader finds it: the labels, the buttons and the grid
// that AccessibleObjectFromWindow gives, their places at any DPI, the table of one month's
// days, and the buttons' default action.

#include "tests/win32/accessible/AccessibleFixture.h"

#include <filesystem>
#include <fstream>

namespace {

TEST_F(AccessibleTest, TheFormShowsItsLabelsButtonsAndGrid) {
    FixedToday Today(2026, 12, 15);
    TVelmoForm& F = Create();
    TReference<IAccessible> Root(Client.Window(F.Handle()));
    ASSERT_TRUE(Root);
    const HWND W = F.Handle();
    EXPECT_EQ(Client.Role(Root.Get(), CHILDID_SELF), ROLE_SYSTEM_CLIENT);
    EXPECT_EQ(Client.Name(Root.Get(), CHILDID_SELF), "Velmo");
    EXPECT_TRUE(SameRect(OnScreen(W, 0, 0, 215, 215), Client.Location(Root.Get(), CHILDID_SELF)));
    LONG Count = 0;
    EXPECT_EQ(Root->get_accChildCount(&Count), S_OK);
    EXPECT_EQ(Count, 7);
    const TRect& Year = F.Label_Year.BoundsRect(); // its width follows the text
    const struct {
        long Id, Role;
        const char* Name;
        long State;
        RECT Place; // at 96 dpi in the window's client area; the header starts at 2, 2
        const char* Action;
    } Children[] = {
        {1, ROLE_SYSTEM_STATICTEXT, "2026年", ReadOnly, {14, 9, Year.Right, 27}, ""},
        {2, ROLE_SYSTEM_PUSHBUTTON, "前の月へ", 0, {60, 8, 80, 28}, "押す"},
        {3, ROLE_SYSTEM_STATICTEXT, "12月", ReadOnly, {83, 9, 128, 27}, ""},
        {4, ROLE_SYSTEM_PUSHBUTTON, "次の月へ", 0, {132, 8, 152, 28}, "押す"},
        {5, ROLE_SYSTEM_PUSHBUTTON, "隠す", 0, {168, 8, 188, 28}, "押す"},
        {6, ROLE_SYSTEM_PUSHBUTTON, "終了", 0, {189, 8, 209, 28}, "押す"},
        {7, ROLE_SYSTEM_TABLE, "2026年12月", Focusable, {2, 36, 213, 213}, ""},
    };
    for (const auto& C : Children) {
        EXPECT_EQ(Client.Role(Root.Get(), C.Id), C.Role) << C.Name;
        EXPECT_EQ(Client.Name(Root.Get(), C.Id), C.Name) << C.Id;
        EXPECT_EQ(Client.State(Root.Get(), C.Id), C.State) << C.Name;
        const RECT& P = C.Place;
        EXPECT_TRUE(SameRect(OnScreen(W, P.left, P.top, P.right - P.left, P.bottom - P.top),
                             Client.Location(Root.Get(), C.Id)))
            << C.Name;
        EXPECT_EQ(Client.DefaultAction(Root.Get(), C.Id), C.Action) << C.Name;
    }
    // The grid is an object of its own, whose parent is the client area.
    TReference<IAccessible> Table(TableOf(Root.Get()));
    ASSERT_TRUE(Table);
    EXPECT_EQ(Client.Role(Table.Get(), CHILDID_SELF), ROLE_SYSTEM_TABLE);
    IDispatch* Parent = nullptr;
    EXPECT_EQ(Table->get_accParent(&Parent), S_OK);
    EXPECT_EQ(Parent, static_cast<IDispatch*>(Root.Get()));
    if (Parent) Parent->Release();
    IDispatch* Simple = nullptr;
    EXPECT_EQ(Root->get_accChild(Client.Child(2), &Simple), S_FALSE);
    EXPECT_EQ(Root->get_accChild(Client.Child(8), &Simple), E_INVALIDARG);

    // Hidden: every element is invisible, and "隠す" is unavailable and does nothing.
    F.Hide();
    F.ActionList.UpdateActions();
    EXPECT_EQ(Client.State(Root.Get(), 5), Unavailable | Invisible);
    EXPECT_EQ(Client.State(Root.Get(), 4), Invisible);
    EXPECT_EQ(Root->accDoDefaultAction(Client.Child(5)), E_FAIL);
}

// At 144 dpi every place is one and a half times as far and as large: edges scale, so
// neighbours still meet.
TEST_F(AccessibleTest, PlacesFollowTheWindowsDpi) {
    FixedToday Today(2026, 12, 15); // the 15th is a Tuesday at (2, 3)
    TVelmoForm& F = Create();
    const RECT Suggested{100, 80, 100 + 323, 80 + 323};
    SendMessageW(F.Handle(), WM_DPICHANGED, MAKEWPARAM(144, 144),
                 reinterpret_cast<LPARAM>(&Suggested));
    TReference<IAccessible> Root(Client.Window(F.Handle()));
    ASSERT_TRUE(Root);
    TReference<IAccessible> Table(TableOf(Root.Get()));
    ASSERT_TRUE(Table);
    const HWND W = F.Handle();
    EXPECT_TRUE(SameRect(OnScreen(W, 90, 12, 30, 30), Client.Location(Root.Get(), 2)));
    EXPECT_TRUE(SameRect(OnScreen(W, 284, 12, 30, 30), Client.Location(Root.Get(), 6)));
    EXPECT_TRUE(SameRect(OnScreen(W, 3, 54, 317, 266), Client.Location(Root.Get(), 7)));
    // Cells of 45 x 38 pixels.
    EXPECT_TRUE(SameRect(OnScreen(Grid, 90, 114, 45, 38), Client.Location(Table.Get(), 22)));
    POINT Middle{112, 133};
    ClientToScreen(Grid, &Middle);
    VARIANT Hit{};
    EXPECT_EQ(Table->accHitTest(Middle.x, Middle.y, &Hit), S_OK);
    EXPECT_EQ(Hit.vt == VT_I4 ? Hit.lVal : -1, 22);
}

TEST_F(AccessibleTest, TheGridIsATableOfTheMonthsDays) {
    FixedToday Today(2026, 12, 15); // December 2026 starts on a Tuesday
    Create();
    TReference<IAccessible> Root(Client.Window(Form->Handle()));
    ASSERT_TRUE(Root);
    TReference<IAccessible> Table(TableOf(Root.Get()));
    ASSERT_TRUE(Table);
    LONG Count = 0;
    Table->get_accChildCount(&Count);
    EXPECT_EQ(Count, 7 + 31) << "the day names and the days; empty cells are no children";
    const struct {
        long Id, Role;
        const char* Name;
        long State;
        int Col, Row;
    } Cells[] = {
        {1, ROLE_SYSTEM_COLUMNHEADER, "日曜日", ReadOnly, 0, 0},
        {7, ROLE_SYSTEM_COLUMNHEADER, "土曜日", ReadOnly, 6, 0},
        {8, ROLE_SYSTEM_CELL, "2026年12月1日 火曜日", Day, 2, 1},
        {22, ROLE_SYSTEM_CELL, "2026年12月15日 火曜日 今日", Current, 2, 3},
        {30, ROLE_SYSTEM_CELL, "2026年12月23日 水曜日 天皇誕生日", Day, 3, 4},
        {38, ROLE_SYSTEM_CELL, "2026年12月31日 木曜日", Day, 4, 5},
    };
    for (const auto& C : Cells) {
        EXPECT_EQ(Client.Role(Table.Get(), C.Id), C.Role) << C.Name;
        EXPECT_EQ(Client.Name(Table.Get(), C.Id), C.Name) << C.Id;
        EXPECT_EQ(Client.State(Table.Get(), C.Id), C.State) << C.Name;
        EXPECT_TRUE(SameRect(OnScreen(Grid, C.Col * 30, C.Row * 25, 30, 25),
                             Client.Location(Table.Get(), C.Id)))
            << C.Name;
    }
    VARIANT Focus{}, Selection{};
    EXPECT_EQ(Table->get_accFocus(&Focus), S_OK);
    EXPECT_EQ(Focus.vt == VT_I4 ? Focus.lVal : -1, 22);
    EXPECT_EQ(Table->get_accSelection(&Selection), S_OK);
    EXPECT_EQ(Selection.vt == VT_I4 ? Selection.lVal : -1, 22);
    // Without the focus the current cell stays selected, no longer focused.
    SetFocus(nullptr);
    EXPECT_EQ(Client.State(Table.Get(), 22), Current & ~STATE_SYSTEM_FOCUSED);
    EXPECT_EQ(Table->get_accFocus(&Focus), S_FALSE);
    EXPECT_EQ(Focus.vt, VT_EMPTY);

    // Moving through the table: by order, and by place among the cells that hold a day.
    const struct {
        long From, Direction, To; // To -1: nothing there
    } Moves[] = {
        {22, NAVDIR_RIGHT, 23},      {22, NAVDIR_LEFT, 21},     {22, NAVDIR_UP, 15},
        {22, NAVDIR_DOWN, 29},       {8, NAVDIR_UP, 3},         {8, NAVDIR_LEFT, -1},
        {36, NAVDIR_DOWN, -1},       {38, NAVDIR_NEXT, -1},     {22, NAVDIR_PREVIOUS, 21},
        {7, NAVDIR_NEXT, 8},         {0, NAVDIR_FIRSTCHILD, 1}, {0, NAVDIR_LASTCHILD, 38},
        {22, NAVDIR_FIRSTCHILD, -1},
    };
    for (const auto& M : Moves) {
        VARIANT End{};
        const HRESULT Result = Table->accNavigate(M.Direction, Client.Child(M.From), &End);
        EXPECT_EQ(Result, M.To == -1 ? S_FALSE : S_OK) << M.From << " " << M.Direction;
        EXPECT_EQ(End.vt == VT_I4 ? End.lVal : -1, M.To) << M.From << " " << M.Direction;
    }
    VARIANT End{};
    EXPECT_EQ(Table->accNavigate(NAVDIR_NEXT, Client.Child(39), &End), E_INVALIDARG);

    // Points: the 23rd's cell, an empty cell, and outside the window.
    const auto HitAt = [&](IAccessible* Object, HWND Window, int X, int Y) {
        POINT P{X, Y};
        ClientToScreen(Window, &P);
        VARIANT Hit{};
        const HRESULT Result = Object->accHitTest(P.x, P.y, &Hit);
        if (Hit.vt == VT_DISPATCH) {
            Hit.pdispVal->Release();
            return std::string("table");
        }
        return Result == S_OK && Hit.vt == VT_I4 ? std::to_string(Hit.lVal) : "none";
    };
    EXPECT_EQ(HitAt(Table.Get(), Grid, 3 * 30 + 15, 4 * 25 + 12), "30");
    EXPECT_EQ(HitAt(Table.Get(), Grid, 15, 25 + 12), "0"); // empty: the table itself
    EXPECT_EQ(HitAt(Table.Get(), Grid, -50, 10), "none");
    EXPECT_EQ(HitAt(Root.Get(), Form->Handle(), 2 + 3 * 30 + 15, 36 + 4 * 25 + 12), "table");
    EXPECT_EQ(HitAt(Root.Get(), Form->Handle(), 140, 16), "4");
    EXPECT_EQ(HitAt(Root.Get(), Form->Handle(), 160, 20), "0"); // the header's background
}

// With the week numbers on, each row of days starts with its week number as the row's
// header: read, placed on the strip, reached from the row's first day and by a point.
TEST_F(AccessibleTest, WeekNumbersAreTheRowsHeaders) {
    FixedToday Today(2026, 12, 15);
    {
        std::ofstream(std::filesystem::path(Settings), std::ios::binary)
            << "[Setting]\r\nWeekNumbers=1\r\n";
    }
    Create();
    TReference<IAccessible> Root(Client.Window(Form->Handle()));
    ASSERT_TRUE(Root);
    TReference<IAccessible> Table(TableOf(Root.Get()));
    ASSERT_TRUE(Table);
    LONG Count = 0;
    Table->get_accChildCount(&Count);
    EXPECT_EQ(Count, 7 + 5 + 31) << "the day names, five week numbers and the days";
    const struct {
        long Id, Role;
        const char* Name;
        int Row;
    } Headers[] = {
        {8, ROLE_SYSTEM_ROWHEADER, "第49週", 1},
        {14, ROLE_SYSTEM_ROWHEADER, "第50週", 2}, // after the five days of row 1
        {38, ROLE_SYSTEM_ROWHEADER, "第53週", 5},
        {9, ROLE_SYSTEM_CELL, "2026年12月1日 火曜日", 1},
    };
    for (const auto& H : Headers) {
        EXPECT_EQ(Client.Role(Table.Get(), H.Id), H.Role) << H.Name;
        EXPECT_EQ(Client.Name(Table.Get(), H.Id), H.Name) << H.Id;
    }
    EXPECT_EQ(Client.State(Table.Get(), 8), ReadOnly);
    EXPECT_TRUE(SameRect(OnScreen(Grid, 0, 25, 16, 25), Client.Location(Table.Get(), 8)));
    EXPECT_TRUE(SameRect(OnScreen(Grid, 16 + 2 * 30, 25, 30, 25), Client.Location(Table.Get(), 9)));
    const struct {
        long From, Direction, To;
    } Moves[] = {
        {15, NAVDIR_LEFT, 14},
        {14, NAVDIR_RIGHT, 15},
        {8, NAVDIR_LEFT, -1},
        {14, NAVDIR_UP, 8},
    };
    for (const auto& M : Moves) {
        VARIANT End{};
        Table->accNavigate(M.Direction, Client.Child(M.From), &End);
        EXPECT_EQ(End.vt == VT_I4 ? End.lVal : -1, M.To) << M.From << " " << M.Direction;
    }
    POINT P{8, 2 * 25 + 12};
    ClientToScreen(Grid, &P);
    VARIANT Hit{};
    EXPECT_EQ(Table->accHitTest(P.x, P.y, &Hit), S_OK);
    EXPECT_EQ(Hit.vt == VT_I4 ? Hit.lVal : -1, 14);
}

TEST_F(AccessibleTest, ButtonsPressAsAClickDoes) {
    FixedToday Today(2026, 12, 15);
    TVelmoForm& F = Create();
    TReference<IAccessible> Root(Client.Window(F.Handle()));
    ASSERT_TRUE(Root);
    EXPECT_EQ(Root->accDoDefaultAction(Client.Child(4)), S_OK); // "次の月へ"
    EXPECT_EQ(F.Calendar.Year(), 2027);
    EXPECT_EQ(F.Calendar.Month(), 1);
    EXPECT_EQ(Client.Name(Root.Get(), 1), "2027年");
    EXPECT_EQ(Client.Name(Root.Get(), 3), "1月");
    TReference<IAccessible> Table(TableOf(Root.Get()));
    ASSERT_TRUE(Table);
    EXPECT_EQ(Client.Name(Table.Get(), 8), "2027年1月1日 金曜日 元旦");
    EXPECT_EQ(Client.Name(Table.Get(), 7 + 15), "2027年1月15日 金曜日");

    EXPECT_EQ(Root->accDoDefaultAction(Client.Child(2)), S_OK); // "前の月へ"
    EXPECT_EQ(F.Calendar.Month(), 12);
    // A label has no action; the year stays.
    EXPECT_EQ(Root->accDoDefaultAction(Client.Child(1)), DISP_E_MEMBERNOTFOUND);
    EXPECT_EQ(F.Calendar.Year(), 2026);
    // "終了" closes the window; the object then says so, and touches nothing that went.
    EXPECT_EQ(Root->accDoDefaultAction(Client.Child(6)), S_OK);
    EXPECT_FALSE(F.Handle());
    EXPECT_EQ(Client.Role(Root.Get(), CHILDID_SELF), -1);
}

} // namespace
