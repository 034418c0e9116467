// The grid's window turns the focus, key, character and mouse-move messages into the grid's
// events, also where the form holds the focus and hands the keys on.

#include "ui/win32/GridWindow.h"
#include "calendar/GridCalendar.h"
#include "tests/unit/FixedToday.h"
#include "ui/win32/Application.h"
#include "ui/win32/Form.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// A form holding only a calendar of 30 x 25 cells without lines, as the main window has.
class GridWindowTest : public testing::Test {
protected:
    GridWindowTest() {
        Application.Initialize();
        Grid.SetGrid(&Cal);
        Cal.SetFixedGridLine(false);
        Cal.SetGridLine(false);
        Cal.SetDefaultRowHeight(25);
        Form.CreateForm();
        Form.Show();
        Window = FindWindowExW(Form.Handle(), nullptr, L"VelmoGrid", nullptr);
    }
    ~GridWindowTest() override {
        SetModifiers(0);
        Form.Close();
        MSG Msg;
        while (PeekMessageW(&Msg, nullptr, 0, 0, PM_REMOVE)) {}
    }
    // Sets the thread's Ctrl and Shift keys as down or up, as GetKeyState will read them.
    static void SetModifiers(TShiftState Shift) {
        BYTE Keys[256];
        GetKeyboardState(Keys);
        Keys[VK_CONTROL] = Shift & ssCtrl ? 0x80 : 0;
        Keys[VK_SHIFT] = Shift & ssShift ? 0x80 : 0;
        SetKeyboardState(Keys);
    }

    FixedToday Today{2019, 7, 1}; // a Monday: the current cell is (1, 1)
    TForm Form{L"VelmoGridWindowTest", 215, 215};
    TGridWindow Grid{&Form, 2, 2, 211, 177};
    TGridCalendar Cal{&Grid};
    HWND Window = nullptr;
    std::vector<std::string> Seen;
};

TEST_F(GridWindowTest, FocusComesAndGoesWithEnterAndExit) {
    ASSERT_TRUE(Window);
    Cal.OnEnter = [&](TObject*) { Seen.push_back(Grid.Focused() ? "enter" : "enter unfocused"); };
    Cal.OnExit = [&](TObject*) { Seen.push_back(Grid.Focused() ? "exit focused" : "exit"); };
    SetFocus(Form.Handle());
    Seen.clear();
    SetFocus(Window);
    SetFocus(Form.Handle());
    EXPECT_EQ(Seen, (std::vector<std::string>{"enter", "exit"}));
}

// A key handler that swallows a key stops the move; one that hands on another key moves by
// it; the shift state is the thread's. Keys sent to the form arrive the same way.
TEST_F(GridWindowTest, KeyHandlersRunBeforeTheGridMoves) {
    ASSERT_TRUE(Window);
    Cal.OnKeyDown = [&](TObject*, TKey& Key, TShiftState Shift) {
        Seen.push_back("down " + std::to_string(Key) + " " + std::to_string(Shift));
        if (Key == VK_RIGHT) Key = 0;
        if (Key == VK_RETURN) Key = VK_DOWN;
    };
    Cal.OnKeyPress = [&](TObject*, char16_t& Key) {
        Seen.push_back("press " + std::to_string(Key));
    };
    Cal.OnKeyUp = [&](TObject*, TKey& Key, TShiftState Shift) {
        Seen.push_back("up " + std::to_string(Key) + " " + std::to_string(Shift));
    };
    SetFocus(Window);
    SetModifiers(ssCtrl);
    SendMessageW(Window, WM_KEYDOWN, VK_RIGHT, 0);
    EXPECT_EQ((TPoint{Cal.Col(), Cal.Row()}), (TPoint{1, 1})) << "swallowed";
    SetModifiers(0);
    SendMessageW(Window, WM_KEYDOWN, VK_RETURN, 0);
    EXPECT_EQ((TPoint{Cal.Col(), Cal.Row()}), (TPoint{1, 2})) << "Return made Down";
    SendMessageW(Window, WM_CHAR, L'a', 0);
    SendMessageW(Window, WM_KEYUP, VK_RETURN, 0);
    SetFocus(Form.Handle()); // as after every activation
    SetModifiers(ssShift);
    SendMessageW(Form.Handle(), WM_KEYDOWN, VK_LEFT, 0);
    SendMessageW(Form.Handle(), WM_CHAR, L'b', 0);
    SendMessageW(Form.Handle(), WM_KEYUP, VK_LEFT, 0);
    EXPECT_EQ((TPoint{Cal.Col(), Cal.Row()}), (TPoint{0, 2}));
    const std::vector<std::string> Expected = {
        "down 39 4", "down 13 0", "press 97", "up 13 0", "down 37 1", "press 98", "up 37 1",
    };
    EXPECT_EQ(Seen, Expected);
}

TEST_F(GridWindowTest, MouseMovesAreToldWithTheirButtonsAndKeys) {
    ASSERT_TRUE(Window);
    Cal.OnMouseMove = [&](TObject*, TShiftState Shift, int X, int Y) {
        Seen.push_back(std::to_string(Shift) + " " + std::to_string(X) + "," + std::to_string(Y));
    };
    SendMessageW(Window, WM_MOUSEMOVE, MK_SHIFT, MAKELPARAM(45, 12));
    SendMessageW(Window, WM_MOUSEMOVE, MK_LBUTTON | MK_CONTROL, MAKELPARAM(75, 37));
    EXPECT_EQ(Seen, (std::vector<std::string>{"1 45,12", "12 75,37"}));
}

// A grid window whose object goes while its window holds the focus takes the window down
// itself: its grid hears that the focus went, as at any other loss of it.
TEST(GridWindowGoing, TellsItsGridThatTheFocusWent) {
    Application.Initialize();
    FixedToday Today{2019, 7, 1};
    std::vector<std::string> Seen;
    auto Form = std::make_unique<TForm>(L"VelmoGridWindowGoingTest", 215, 215);
    auto Grid = std::make_unique<TGridWindow>(Form.get(), 2, 2, 211, 177);
    TGridCalendar Cal{Grid.get()};
    Grid->SetGrid(&Cal);
    Form->CreateForm();
    Form->Show();
    SetFocus(Grid->Handle());
    ASSERT_EQ(GetFocus(), Grid->Handle());
    Cal.OnExit = [&](TObject*) { Seen.push_back("exit"); };
    Grid.reset();
    EXPECT_EQ(Seen, (std::vector<std::string>{"exit"}));
    // The form still lists the grid among its children: it goes before anything paints it.
    Form.reset();
    MSG Msg;
    while (PeekMessageW(&Msg, nullptr, 0, 0, PM_REMOVE)) {}
}

} // namespace
