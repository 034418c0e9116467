// The notification icon against a recorder standing in for the shell: a balloon asked for
// before the icon is shown waits for it, also through a refusal and the taskbar's
// re-creation, and one asked for an icon no longer wanted is dropped. And the system's
// functions that are taken when first needed: the shell's, and the session's notices.

#include "ui/win32/TrayIcon.h"
#include "tests/win32/WindowTestSupport.h"
#include "ui/win32/SystemLibrary.h"
#include "ui/win32/Utf.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// One request to the shell: "add", "delete", or "balloon <title>|<text>".
struct TShellLog {
    std::vector<std::string> Calls;
    bool Refuse = false;
    bool operator()(DWORD Message, NOTIFYICONDATAW& Data) {
        if (Message == NIM_ADD) {
            Calls.push_back("add");
            return !Refuse;
        }
        if (Message == NIM_DELETE) {
            Calls.push_back("delete");
        } else {
            EXPECT_EQ(Message, static_cast<DWORD>(NIM_MODIFY));
            EXPECT_EQ(Data.uFlags, static_cast<UINT>(NIF_INFO));
            EXPECT_EQ(Data.dwInfoFlags, static_cast<DWORD>(NIIF_WARNING));
            Calls.push_back("balloon " + Narrow(Data.szInfoTitle) + "|" + Narrow(Data.szInfo));
        }
        return true;
    }
};

class TrayIconTest : public ::testing::Test {
protected:
    void SetUp() override {
        Window = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                 nullptr, nullptr);
        ASSERT_TRUE(Window);
        Icon.Notify = [this](DWORD Message, NOTIFYICONDATAW& Data) { return Log(Message, Data); };
    }
    void TearDown() override {
        Icon.Remove();
        DestroyWindow(Window);
    }
    void Add() { Icon.Add(Window, WM_USER + 1, MAKEINTRESOURCEW(1), "Velmo"); }

    HWND Window = nullptr;
    TShellLog Log;
    TTrayIcon Icon;
};

TEST_F(TrayIconTest, ABalloonAskedBeforeTheIconIsShownOnceItIsAdded) {
    Icon.ShowBalloon("first", "dropped for the later one");
    Icon.ShowBalloon("見出し", "2行目: 99/99=x");
    EXPECT_TRUE(Log.Calls.empty());
    Add();
    Icon.ShowBalloon("after", "at once");
    EXPECT_EQ(Log.Calls, (std::vector<std::string>{"add", "balloon 見出し|2行目: 99/99=x",
                                                   "balloon after|at once"}));
}

TEST_F(TrayIconTest, ABalloonWaitsThroughARefusalAndIsDroppedWithTheIcon) {
    Log.Refuse = true;
    Add();
    Icon.ShowBalloon("title", "text");
    EXPECT_FALSE(Icon.Added());
    Log.Refuse = false;
    ASSERT_TRUE(Icon.FollowTaskbar(RegisterWindowMessageW(L"TaskbarCreated")));
    EXPECT_EQ(Log.Calls, (std::vector<std::string>{"add", "add", "balloon title|text"}));

    // A balloon asked while the shell refuses, for an icon then removed, is never shown.
    Log.Calls.clear();
    Icon.Remove();
    Log.Refuse = true;
    Add();
    Icon.ShowBalloon("title", "gone");
    Icon.Remove();
    Log.Refuse = false;
    Add();
    EXPECT_EQ(Log.Calls, (std::vector<std::string>{"delete", "add", "add"}));
}

TEST(SystemLibraryTest, FunctionsAreTakenFromTheSystemFolderWhenAsked) {
    EXPECT_EQ(SystemProcedure(L"shell32.dll", "Shell_NotifyIconW"),
              GetProcAddress(LoadLibraryW(L"shell32.dll"), "Shell_NotifyIconW"));
    EXPECT_EQ(SystemProcedure(L"shell32.dll", "NoSuchFunction"), nullptr);
    EXPECT_EQ(SystemProcedure(L"no-such-library.dll", "Shell_NotifyIconW"), nullptr);
    // A file that is not there: the shell's error code, as from ShellExecuteW itself.
    const auto Result = reinterpret_cast<INT_PTR>(ShellExecuteLate(
        nullptr, L"open", L"C:\\no-such-folder\\none.txt", nullptr, nullptr, SW_SHOWNORMAL));
    EXPECT_GT(Result, 0);
    EXPECT_LE(Result, 32);
    wchar_t System[MAX_PATH];
    ASSERT_GT(GetSystemDirectoryW(System, MAX_PATH), 0u);
    const std::wstring Cmd = std::wstring(System) + L"\\cmd.exe";
    EXPECT_GT(reinterpret_cast<INT_PTR>(
                  ShellExecuteLate(nullptr, L"open", Cmd.c_str(), L"/c exit", nullptr, SW_HIDE)),
              32);
    const HWND Window = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                        nullptr, nullptr);
    ASSERT_TRUE(Window);
    EXPECT_TRUE(RegisterSessionNotices(Window));
    UnregisterSessionNotices(Window);
    DestroyWindow(Window);
}

// Through the shell itself: the icon exists once added (the shell takes a change to it)
// and is gone once removed.
TEST(TrayIconShellTest, TheShellHoldsTheIconWhileItIsAdded) {
    const HWND Window = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                        nullptr, nullptr);
    ASSERT_TRUE(Window);
    const auto Exists = [&] {
        NOTIFYICONDATAW Data{};
        Data.cbSize = NOTIFYICONDATAW_V1_SIZE;
        Data.hWnd = Window;
        Data.uFlags = NIF_TIP;
        return Shell_NotifyIconW(NIM_MODIFY, &Data) != FALSE;
    };
    {
        TTrayIcon Icon;
        Icon.Add(Window, WM_USER + 1, MAKEINTRESOURCEW(1), "Velmo");
        EXPECT_TRUE(Icon.Added());
        EXPECT_TRUE(Exists());
        Icon.Remove();
        EXPECT_FALSE(Exists());
    }
    DestroyWindow(Window);
}

} // namespace
