// The current day copied as text in-process: Ctrl+C in the grid and the menu item put it on
// the clipboard in the user's short date format; a clipboard that another window holds is
// reported and nothing hangs.

#include "app/velmo_form.h"
#include "tests/unit/FixedToday.h"
#include "tests/win32/VelmoFormFixture.h"
#include "tests/win32/WindowTestSupport.h"
#include "ui/win32/Application.h"
#include "ui/win32/Utf.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>

namespace {

class VelmoFormCopyTest : public TVelmoFormFixture {
protected:
    VelmoFormCopyTest() {
        wchar_t Format[80] = {};
        GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SSHORTDATE, Format, 80);
        SavedFormat = Format;
    }
    ~VelmoFormCopyTest() override {
        SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SSHORTDATE, SavedFormat.c_str());
        SetCtrlAlt(false, false);
    }
    HWND GridWindow() const {
        return FindWindowExW(Form->Handle(), nullptr, L"VelmoGrid", nullptr);
    }
    // Ctrl and Alt as GetKeyState reads them on this thread.
    static void SetCtrlAlt(bool Ctrl, bool Alt) {
        BYTE Keys[256];
        GetKeyboardState(Keys);
        Keys[VK_CONTROL] = Ctrl ? 0x80 : 0;
        Keys[VK_MENU] = Alt ? 0x80 : 0;
        SetKeyboardState(Keys);
    }
    void PressC(bool Ctrl, bool Alt = false) {
        SetCtrlAlt(Ctrl, Alt);
        SendMessageW(GridWindow(), WM_KEYDOWN, 'C', 0);
        SetCtrlAlt(false, false);
    }
    static std::string ClipboardText() {
        if (!OpenClipboard(nullptr)) return "(not open)";
        std::string Text = "(no text)";
        if (const HANDLE Data = GetClipboardData(CF_UNICODETEXT)) {
            if (const auto* Chars = static_cast<const wchar_t*>(GlobalLock(Data))) {
                Text = Narrow(Chars);
                GlobalUnlock(Data);
            }
        }
        CloseClipboard();
        return Text;
    }
    static void PutOnClipboard(const std::wstring& Text) {
        ASSERT_TRUE(OpenClipboard(nullptr));
        EmptyClipboard();
        const HGLOBAL Memory = GlobalAlloc(GMEM_MOVEABLE, (Text.size() + 1) * sizeof(wchar_t));
        lstrcpyW(static_cast<wchar_t*>(GlobalLock(Memory)), Text.c_str());
        GlobalUnlock(Memory);
        SetClipboardData(CF_UNICODETEXT, Memory);
        CloseClipboard();
    }
    void ShowDay(int Y, int M, int D) { Form->Calendar.SetDate(MakeDate(Y, M, D)); }

    std::wstring SavedFormat;
};

// The day shown as current, not today, in whatever short format the user has chosen; a C
// without Ctrl, or with AltGr (Ctrl+Alt), is no copy.
TEST_F(VelmoFormCopyTest, CtrlCAndTheMenuItemCopyTheCurrentDayInTheUsersFormat) {
    FixedToday Day(2026, 12, 16);
    TVelmoForm& F = Create();
    F.Show();
    const auto Item = MenuItem(F, "PM_CopyDate");
    ASSERT_NE(Item, F.MainPopup.Items.end());
    EXPECT_EQ(Item->Action, &F.Action_CopyDate);
    EXPECT_EQ(std::prev(Item)->Name, "PM_GoToday");
    EXPECT_EQ(F.Action_CopyDate.Caption, "日付をコピー(&C)");

    const struct {
        const wchar_t* Format;
        int Y, M, D;
        const char* Copied;
    } Cases[] = {
        {L"yyyy/MM/dd", 2024, 2, 29, "2024/02/29"},
        {L"d.M.yyyy", 2031, 7, 5, "5.7.2031"},
        {L"MM-dd-yy", 1970, 1, 1, "01-01-70"},
    };
    for (const auto& C : Cases) {
        ASSERT_TRUE(SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SSHORTDATE, C.Format));
        ShowDay(C.Y, C.M, C.D);
        PutOnClipboard(L"before");
        PressC(false);
        PressC(true, true);
        EXPECT_EQ(ClipboardText(), "before") << C.Copied;
        PressC(true);
        EXPECT_EQ(ClipboardText(), C.Copied);

        // The same through the menu's letter, typed into the open menu.
        PutOnClipboard(L"before");
        PostMessageW(F.Handle(), WM_CHAR, L'c', 0);
        F.MainPopup.Popup(F.Left() + 20, F.Top() + 60);
        EXPECT_EQ(ClipboardText(), C.Copied);
    }
}

// Ctrl+C is a key of the grid's: the day it copied is marked, as after any key the grid
// takes. A C that copies nothing leaves the grid as the mouse left it.
TEST_F(VelmoFormCopyTest, CtrlCMarksTheCopiedDay) {
    Create().Show();
    const auto Hidden = [this] {
        return (SendMessageW(GridWindow(), WM_QUERYUISTATE, 0, 0) & UISF_HIDEFOCUS) != 0;
    };
    SendMessageW(GridWindow(), WM_CHANGEUISTATE, MAKEWPARAM(UIS_SET, UISF_HIDEFOCUS), 0);
    PressC(false);
    PressC(true, true);
    EXPECT_TRUE(Hidden());
    PressC(true);
    EXPECT_FALSE(Hidden());
}

// Another window holds the clipboard open throughout: the copy gives up after a short while
// and the error box says why; the clipboard keeps what it had.
TEST_F(VelmoFormCopyTest, AClipboardHeldElsewhereIsReportedWithoutHanging) {
    FixedToday Day(2026, 12, 16);
    TVelmoForm& F = Create();
    F.Show();
    PutOnClipboard(L"before");
    const HANDLE Held = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    const HANDLE Done = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    std::thread Holder([&] {
        const HWND Window = CreateWindowExW(0, L"STATIC", L"holder", 0, 0, 0, 0, 0, HWND_MESSAGE,
                                            nullptr, nullptr, nullptr);
        const bool Opened = OpenClipboard(Window);
        SetEvent(Held);
        if (Opened) {
            WaitForSingleObject(Done, 30000);
            CloseClipboard();
        }
        DestroyWindow(Window);
    });
    WaitForSingleObject(Held, 30000);
    {
        TMessageBoxWatcher Watcher(L"Velmo");
        PressC(true); // returns once the watcher has closed the box
        EXPECT_TRUE(Watcher.Seen());
        EXPECT_EQ(Narrow(Watcher.Text()),
                  "クリップボードは他のプログラムが使用中のため、コピーできませんでした。");
        EXPECT_TRUE(Watcher.HasIcon());
    }
    SetEvent(Done);
    Holder.join();
    CloseHandle(Held);
    CloseHandle(Done);
    EXPECT_EQ(ClipboardText(), "before");
    // Once the holder lets go, the copy works again.
    ASSERT_TRUE(SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SSHORTDATE, L"yyyy/MM/dd"));
    PressC(true);
    EXPECT_EQ(ClipboardText(), "2026/12/16");
}

} // namespace
