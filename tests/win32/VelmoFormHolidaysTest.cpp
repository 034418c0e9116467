// The user's own days off in the calendar window: coloured, named in the hint and for a
// screen reader under both sets of rules, read from a file in any encoding an editor
// writes, read again when the file changes while the loop waits on nothing else, unreadable
// lines told once, and the menu item that opens the file with the section in it.

#include "app/velmo_form.h"
#include "tests/unit/FixedToday.h"
#include "tests/win32/DibSurface.h"
#include "tests/win32/VelmoFormFixture.h"
#include "tests/win32/WindowTestSupport.h"
#include "ui/win32/Application.h"
#include "ui/win32/Utf.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

namespace {

constexpr COLORREF Red = RGB(255, 0, 0);

class VelmoFormHolidaysTest : public TVelmoFormFixture {
protected:
    // The cell of a day of the shown month.
    std::pair<int, int> CellOf(int Day) {
        for (int Row = 1; Row < Form->Calendar.RowCount(); ++Row)
            for (int Col = 0; Col < Form->Calendar.ColCount(); ++Col)
                if (Form->Calendar.GetCellText(Col, Row) == std::to_string(Day)) return {Col, Row};
        ADD_FAILURE() << "no cell for day " << Day;
        return {0, 1};
    }
    // What the hint hook gives over the middle of the day's cell; "(none)" for no hint.
    std::string HintOver(int Day) {
        const auto [Col, Row] = CellOf(Day);
        THintInfo Info{&Form->Calendar, {Col * 30 + 15, Row * 25 + 12}, {}};
        std::string Hint;
        bool CanShow = true;
        Application.OnShowHint()(Hint, CanShow, Info);
        return CanShow ? Hint : "(none)";
    }
    std::string AccessibleName(int Day) {
        const auto [Col, Row] = CellOf(Day);
        return Form->CalendarWindow.OnCellName(Col, Row);
    }
    // Pixels of the holiday colour in the day's cell as the grid paints it now.
    int RedPixels(int Day) {
        const HWND Grid = FindWindowExW(Form->Handle(), nullptr, L"VelmoGrid", nullptr);
        RECT Client;
        GetClientRect(Grid, &Client);
        TDibSurface Surface(Client.right, Client.bottom);
        SendMessageW(Grid, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(Surface.DC()), PRF_CLIENT);
        const auto [Col, Row] = CellOf(Day);
        TRect Cell;
        Form->Calendar.GetCellRect(Col, Row, Cell);
        return Surface.CountIn(Cell, Red);
    }
    // The program's own loop runs while another thread does Edit, and two seconds more.
    void RunWhile(const std::function<void()>& Edit) {
        const DWORD UiThread = GetCurrentThreadId();
        std::thread Editor([&] {
            Sleep(200);
            Edit();
            Sleep(2000);
            PostThreadMessageW(UiThread, WM_QUIT, 0, 0);
        });
        Application.Run();
        Editor.join();
    }
};

// December 2026 under the original rules and today's law: a range over the year's end, a
// day without a name, a day on a national holiday, and January with both names.
TEST_F(VelmoFormHolidaysTest, TheUsersDaysAreRedAndNamed) {
    FixedToday Day(2026, 12, 15);
    WriteIni("[Setting]\r\nStayOnTop=0\r\n[Holidays]\r\n; a comment\r\n12/29-1/3=年末年始休暇\r\n"
             "2026/12/8=\r\n12/23=会社の休み\r\n");
    TVelmoForm& F = Create();
    F.Show();
    const struct {
        int Day;
        const char* Hint; // also the accessible name's last part; "" for none
    } Cases[] = {
        {8, "休日"},
        {9, ""},
        {23, "天皇誕生日・会社の休み"},
        {28, ""},
        {29, "年末年始休暇"},
        {31, "年末年始休暇"},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Day);
        const bool Named = *C.Hint != '\0';
        EXPECT_EQ(HintOver(C.Day), Named ? C.Hint : "(none)");
        const std::string Name = AccessibleName(C.Day);
        EXPECT_EQ(Name.ends_with(std::string(" ") + C.Hint), Named) << Name;
        EXPECT_EQ(RedPixels(C.Day) > 0, Named);
    }
    EXPECT_EQ(AccessibleName(8), "2026年12月8日 火曜日 休日");

    F.Action_NextMonth.Execute();
    EXPECT_EQ(HintOver(1), "元旦・年末年始休暇");
    EXPECT_EQ(AccessibleName(1), "2027年1月1日 金曜日 元旦・年末年始休暇");
    EXPECT_EQ(HintOver(3), "年末年始休暇");
    EXPECT_EQ(HintOver(4), "(none)");
    F.Action_CurrentLaw.Execute();
    EXPECT_EQ(HintOver(1), "元日・年末年始休暇");
    EXPECT_GT(RedPixels(2), 0);
    F.Action_PrevMonth.Execute();
    EXPECT_EQ(HintOver(23), "会社の休み");
    EXPECT_GT(RedPixels(23), 0);
}

// Names come out right whatever encoding the file was saved in.
TEST_F(VelmoFormHolidaysTest, NamesReadInAnyEncoding) {
    FixedToday Day(2026, 5, 15);
    const std::string Utf8 = "[Holidays]\r\n5/1=創立記念日\r\n";
    std::wstring Wide = Widen(Utf8);
    std::string Utf16LE = "\xFF\xFE", Utf16BE = "\xFE\xFF";
    for (const wchar_t C : Wide) {
        Utf16LE += {char(C & 0xFF), char(C >> 8)};
        Utf16BE += {char(C >> 8), char(C & 0xFF)};
    }
    const struct {
        const char* What;
        std::string Bytes;
    } Files[] = {
        {"UTF-8", Utf8},
        {"UTF-8 with a byte-order mark", "\xEF\xBB\xBF" + Utf8},
        {"UTF-16LE", Utf16LE},
        {"UTF-16BE", Utf16BE},
        {"UTF-8, LF", "[Holidays]\n5/1=創立記念日\n"},
    };
    for (const auto& File : Files) {
        SCOPED_TRACE(File.What);
        WriteIni(File.Bytes);
        Create();
        EXPECT_EQ(HintOver(1), "創立記念日");
        Form->Close();
        Form.reset();
        MSG Msg;
        while (PeekMessageW(&Msg, nullptr, 0, 0, PM_REMOVE)) {}
    }
}

// An edit to the file shows within two seconds, through the program's own loop; while the
// file stays as it is the loop receives nothing and the window thread uses no CPU.
TEST_F(VelmoFormHolidaysTest, EditsShowWithoutRestartAndNothingRunsMeanwhile) {
    FixedToday Day(2026, 12, 15);
    // The window away from the cursor: resting on it would start the hint's timer, and Wine
    // follows the cursor's leaving with a timer of its own.
    POINT Cursor;
    GetCursorPos(&Cursor);
    const int Left = Cursor.x < ScreenW / 2 ? ScreenW - 215 : 0;
    const int Top = Cursor.y < ScreenH / 2 ? ScreenH - 215 : 0;
    WriteIni("[Form]\r\nLeft=" + std::to_string(Left) + "\r\nTop=" + std::to_string(Top) +
             "\r\n[Holidays]\r\n2026/12/8=A\r\n");
    TVelmoForm& F = Create();
    ASSERT_EQ(HintOver(9), "(none)");

    static std::atomic<int> Retrieved{0}, Timers{0};
    const HHOOK Hook = SetWindowsHookExW(
        WH_GETMESSAGE,
        [](int Code, WPARAM W, LPARAM L) -> LRESULT {
            if (Code == HC_ACTION && W == PM_REMOVE) {
                ++Retrieved;
                if (reinterpret_cast<const MSG*>(L)->message == WM_TIMER) ++Timers;
            }
            return CallNextHookEx(nullptr, Code, W, L);
        },
        nullptr, GetCurrentThreadId());
    ASSERT_TRUE(Hook);
    HANDLE Ui = nullptr;
    DuplicateHandle(GetCurrentProcess(), GetCurrentThread(), GetCurrentProcess(), &Ui,
                    THREAD_QUERY_INFORMATION, FALSE, 0);
    const auto CpuMs = [Ui] {
        FILETIME Created, Ended, Kernel, User;
        GetThreadTimes(Ui, &Created, &Ended, &Kernel, &User);
        const auto Ms = [](FILETIME T) {
            return ((uint64_t(T.dwHighDateTime) << 32) | T.dwLowDateTime) / 10000;
        };
        return Ms(Kernel) + Ms(User);
    };
    // Every wake of the loop refreshes the actions when it runs dry.
    static std::atomic<int> Wakes{0};
    F.Action_Hide.OnUpdate = [Inner = F.Action_Hide.OnUpdate](TObject* Sender) {
        ++Wakes;
        Inner(Sender);
    };
    // A quiet second: no message, no timer, no wake of the loop, next to no CPU. Other
    // programs on a busy machine may wake the loop once in a while (a broadcast, a late
    // notice of the edit), so up to five seconds are watched and one of them must be quiet;
    // anything that polls or ticks faster than once a second wakes the loop in every one.
    int QuietMessages = -1, QuietTimers = -1, QuietWakes = -1, Watched = 0;
    uint64_t QuietCpu = 0;
    const DWORD UiThread = GetCurrentThreadId();
    const auto Edit = [&](const std::string& Lines) {
        WriteIni("[Form]\r\nLeft=" + std::to_string(Left) + "\r\nTop=" + std::to_string(Top) +
                 "\r\n[Holidays]\r\n" + Lines);
    };
    std::thread Editor([&] {
        // The window shows and settles; an edit is read and the loop settles again; then
        // quiet seconds are watched, and a second edit follows.
        Sleep(700);
        Edit("2026/12/8=A\r\n2026/12/9=B\r\n");
        // Settled: no wake for 600 ms (a busy machine may hand the change over late).
        Sleep(1000);
        for (int Tries = 0; Tries < 10; ++Tries) {
            const int Before = Wakes;
            Sleep(600);
            if (Wakes == Before) break;
        }
        for (; Watched < 5; ++Watched) {
            const int Messages = Retrieved, TimersBefore = Timers, WakesBefore = Wakes;
            const uint64_t Cpu = CpuMs();
            Sleep(1000);
            QuietMessages = Retrieved - Messages;
            QuietTimers = Timers - TimersBefore;
            QuietWakes = Wakes - WakesBefore;
            QuietCpu = CpuMs() - Cpu;
            if (QuietMessages == 0 && QuietTimers == 0 && QuietWakes == 0 && QuietCpu <= 20) break;
        }
        Edit("2026/12/8=A\r\n2026/12/9=B\r\n2026/12/10=C\r\n");
        Sleep(2000);
        PostThreadMessageW(UiThread, WM_QUIT, 0, 0);
    });
    Application.Run();
    Editor.join();
    UnhookWindowsHookEx(Hook);
    CloseHandle(Ui);

    // The last second watched: the quiet one, or the fifth if none was.
    EXPECT_LT(Watched, 5);
    EXPECT_EQ(QuietMessages, 0);
    EXPECT_EQ(QuietTimers, 0);
    EXPECT_EQ(QuietWakes, 0);
    EXPECT_LE(QuietCpu, 20u);
    EXPECT_EQ(HintOver(8), "A");
    EXPECT_EQ(HintOver(9), "B");
    EXPECT_EQ(HintOver(10), "C");
    EXPECT_TRUE(AccessibleName(10).ends_with(" C"));
    EXPECT_GT(RedPixels(10), 0);
    (void)F;
}

// Many editors save by writing a new file and renaming it over the old one.
TEST_F(VelmoFormHolidaysTest, ASaveByRenameShows) {
    FixedToday Day(2026, 12, 15);
    WriteIni("[Holidays]\r\n2026/12/8=A\r\n");
    Create();
    ASSERT_EQ(HintOver(9), "(none)");
    RunWhile([&] {
        const std::filesystem::path Saved = Folder / L"velmo.ini.tmp";
        std::ofstream(Saved, std::ios::binary) << "[Holidays]\r\n2026/12/9=B\r\n";
        // The new file's own writing is seen and read first; the rename is a change of its own.
        Sleep(1000);
        MoveFileExW(Saved.c_str(), Ini.c_str(), MOVEFILE_REPLACE_EXISTING);
    });
    EXPECT_EQ(HintOver(9), "B");
}

// Unreadable lines are told from the icon in one notice at the start, and an edit read
// through the loop tells a new unreadable line alone (which lines a notice names is the
// source's own rule, in the native tests).
TEST_F(VelmoFormHolidaysTest, UnreadableLinesAreToldOnce) {
    FixedToday Day(2026, 5, 15);
    WriteIni("[Holidays]\r\n99/99=x\r\n5/1=A\r\n2/30=\r\n");
    std::vector<std::pair<std::string, std::string>> Notices;
    Create([&](TVelmoForm& Made) {
        Made.ShowNotice = [&](const std::string& Title, const std::string& Text) {
            Notices.emplace_back(Title, Text);
        };
    });
    ASSERT_EQ(Notices.size(), 1u);
    EXPECT_EQ(Notices[0].first, "velmo.ini の [Holidays] に読めない行があります");
    EXPECT_EQ(Notices[0].second, "2行目: 99/99=x\n4行目: 2/30=");
    EXPECT_EQ(HintOver(1), "A");

    RunWhile([&] { WriteIni("[Holidays]\r\n99/99=x\r\n5/1=B\r\n13/1=y\r\n2/30=\r\n"); });
    EXPECT_EQ(HintOver(1), "B");
    ASSERT_EQ(Notices.size(), 2u);
    EXPECT_EQ(Notices[1].second, "4行目: 13/1=y");
}

// An editor that writes over the file in place, in pieces over a second: the folder's
// notices come while it writes, and a read then would find new lines run into old ones
// ("5//31=Old"), but the file is read once it has been quiet, so no half-written line is
// told and the final lines show. A round in which the busy machine held the writer back
// longer than the quiet time does not count; one of three must.
TEST_F(VelmoFormHolidaysTest, AFileWrittenInPiecesIsReadWhole) {
    FixedToday Day(2026, 5, 15);
    std::string Old = "[Holidays]\r\n";
    for (int Line = 0; Line < 8; ++Line)
        Old += "12/31=Old\r\n";
    WriteIni(Old);
    std::vector<std::string> Notices;
    Create([&](TVelmoForm& Made) {
        Made.ShowNotice = [&](const std::string&, const std::string& Text) {
            Notices.push_back(Text);
        };
    });
    const std::string Final = "[Holidays]\r\n5/1=B\r\n5/20=C\r\n5/21=D\r\n5/22=E\r\n";
    constexpr size_t Piece = 3;
    std::chrono::steady_clock::duration Longest{};
    int Rounds = 0;
    do {
        RunWhile([&] {
            WriteIni(Old);
            Sleep(2 * TFolderWatch::QuietTime);
            const HANDLE File = CreateFileW(Ini.c_str(), GENERIC_WRITE,
                                            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                            nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
            auto Last = std::chrono::steady_clock::now();
            Longest = {};
            for (size_t At = 0; At < Final.size(); At += Piece) {
                DWORD Done = 0;
                const auto Size = static_cast<DWORD>(std::min(Piece, Final.size() - At));
                WriteFile(File, Final.data() + At, Size, &Done, nullptr);
                const auto Now = std::chrono::steady_clock::now();
                Longest = std::max(Longest, Now - Last);
                Last = Now;
                Sleep(50);
            }
            SetEndOfFile(File);
            CloseHandle(File);
        });
    } while (++Rounds < 3 && Longest >= std::chrono::milliseconds(TFolderWatch::QuietTime - 50));
    EXPECT_LT(Longest, std::chrono::milliseconds(TFolderWatch::QuietTime - 50));
    EXPECT_TRUE(Notices.empty()) << Notices.front();
    for (const auto& [Date, Name] : {std::pair{1, "B"}, {20, "C"}, {21, "D"}, {22, "E"}})
        EXPECT_EQ(HintOver(Date), Name);
}

// "休日の設定を開く(&E)" follows the holiday rules' item; the editor opens the file by its
// full path and finds the section with its example in it, where there was none (the native
// tests have the source's table of files).
TEST_F(VelmoFormHolidaysTest, TheMenuItemOpensTheFileWithTheSection) {
    std::vector<std::string> Opened;
    std::string Found;
    const auto Prepare = [&](TVelmoForm& Made) {
        // What the editor finds when it opens.
        Made.OpenInEditor = [&](const std::string& Path) {
            Opened.push_back(Path);
            Found = ReadIni();
        };
    };
    TVelmoForm& F = Create(Prepare);
    const auto& Items = F.MainPopup.Items;
    const auto Item = MenuItem(F, "PM_EditHolidays");
    ASSERT_NE(Item, Items.end());
    EXPECT_EQ(Item->Action, &F.Action_EditHolidays);
    EXPECT_EQ(std::prev(Item)->Name, "PM_View"); // after what the calendar shows
    EXPECT_EQ(std::next(Item)->Name, "PM_StartWithWindows");
    EXPECT_EQ(F.Action_EditHolidays.Caption, "休日の設定を開く(&E)");
    F.Close();
    Form.reset();
    MSG Msg;
    while (PeekMessageW(&Msg, nullptr, 0, 0, PM_REMOVE)) {}

    const struct {
        const char* What;
        std::string Before, After;
        bool ReadOnly = false;
    } Cases[] = {
        {"no file", "", "[Holidays]\r\n; 12/29-1/3=年末年始休暇\r\n"},
        {"a section", "[Holidays]\r\n 5/1 = A \r\n[Form]\r\nLeft=1\r\n",
         "[Holidays]\r\n 5/1 = A \r\n[Form]\r\nLeft=1\r\n"},
        // Opened all the same, without the example, and without an error box.
        {"a read-only file without the section", "[Setting]\r\nStayOnTop=0\r\n",
         "[Setting]\r\nStayOnTop=0\r\n", true},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.What);
        std::filesystem::remove(Ini);
        if (!C.Before.empty()) WriteIni(C.Before);
        if (C.ReadOnly)
            std::filesystem::permissions(Ini, std::filesystem::perms::owner_write,
                                         std::filesystem::perm_options::remove);
        Opened.clear();
        TVelmoForm& Made = Create(Prepare);
        Made.Action_EditHolidays.Execute();
        EXPECT_EQ(Found, C.After);
        EXPECT_EQ(ReadIni(), C.After);
        const std::u8string Path = Ini.u8string();
        EXPECT_EQ(Opened, std::vector<std::string>{std::string(Path.begin(), Path.end())});
        Made.Action_EditHolidays.Execute(); // a second time adds nothing
        EXPECT_EQ(ReadIni(), C.After);
        std::filesystem::permissions(Ini, std::filesystem::perms::owner_write,
                                     std::filesystem::perm_options::add);
        Made.Close();
        Form.reset();
        while (PeekMessageW(&Msg, nullptr, 0, 0, PM_REMOVE)) {}
    }
}

// Where the shell has no program for .ini files the form's own opener starts Notepad from
// the system folder by its full path; where that fails too, a box says where the file is.
TEST_F(VelmoFormHolidaysTest, TheMenuItemFallsBackToNotepadAndThenToABox) {
    wchar_t System[MAX_PATH];
    const UINT Length = GetSystemDirectoryW(System, MAX_PATH);
    ASSERT_GT(Length, 0u);
    const std::wstring Notepad = std::wstring(System, Length) + L"\\notepad.exe";
    const std::wstring File = Ini.wstring();
    using TCall = std::pair<std::wstring, std::wstring>;
    const struct {
        const char* What;
        int Starts; // how many calls of the shell start something: the last ones
        std::vector<TCall> Calls;
        bool Told;
    } Cases[] = {
        {"the shell's program", 1, {{File, L""}}, false},
        {"Notepad", 1, {{File, L""}, {Notepad, L"\"" + File + L"\""}}, false},
        {"neither", 0, {{File, L""}, {Notepad, L"\"" + File + L"\""}}, true},
    };
    MSG Msg;
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.What);
        std::vector<TCall> Calls;
        std::vector<std::wstring> Told;
        TVelmoForm& Made = Create([&](TVelmoForm& F) {
            F.ShellOpen = [&](const std::wstring& Program, const std::wstring& Arguments) {
                Calls.emplace_back(Program, Arguments);
                return static_cast<int>(Calls.size()) > static_cast<int>(C.Calls.size()) - C.Starts;
            };
            F.TellUser = [&](const std::wstring& Text) { Told.push_back(Text); };
        });
        Made.Action_EditHolidays.Execute();
        EXPECT_EQ(Calls, C.Calls);
        ASSERT_EQ(Told.size(), C.Told ? 1u : 0u);
        if (C.Told) {
            EXPECT_NE(Told.front().find(L"\n" + File), std::wstring::npos) << Narrow(Told.front());
        }
        Made.Close();
        Form.reset();
        while (PeekMessageW(&Msg, nullptr, 0, 0, PM_REMOVE)) {}
    }
}

} // namespace
