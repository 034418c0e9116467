// Before any client asks, the program loads no COM library and sends no event. A program of
// its own, since nothing that an earlier test in the same process loaded may spoil it.

#include "tests/win32/accessible/AccessibleFixture.h"

namespace {

int ClientEvents = 0;
void CALLBACK CountClientEvent(HWINEVENTHOOK, DWORD, HWND, LONG Object, LONG Child, DWORD, DWORD) {
    if (Object == OBJID_CLIENT && Child != CHILDID_SELF) ++ClientEvents;
}

// The program alone loads no COM library and sends no event, whatever the user does; once a
// client asks, the same moves are heard.
TEST_F(AccessibleTest, NothingIsLoadedOrSentUntilAClientAsks) {
    const wchar_t* Libraries[] = {L"oleacc.dll", L"oleaut32.dll", L"ole32.dll", L"combase.dll"};
    // Wine's input method support brings ole32 (and combase) into every program that shows
    // a window: where a bare window does that, those two say nothing about this program.
    const HWND Bare = CreateWindowExW(0, L"STATIC", L"", WS_POPUP | WS_VISIBLE, 0, 0, 10, 10,
                                      nullptr, nullptr, nullptr, nullptr);
    PumpUntil([] { return false; }, 50);
    DestroyWindow(Bare);
    const size_t Checked = GetModuleHandleW(L"ole32.dll") ? 2 : std::size(Libraries);
    FixedToday Today(2026, 12, 15);
    TVelmoForm& F = Create();
    ClientEvents = 0;
    const HWINEVENTHOOK Hook =
        SetWinEventHook(EVENT_OBJECT_REORDER, EVENT_OBJECT_NAMECHANGE, GetModuleHandleW(nullptr),
                        &CountClientEvent, GetCurrentProcessId(), 0, WINEVENT_INCONTEXT);
    ASSERT_TRUE(Hook);
    SendMessageW(Grid, WM_KEYDOWN, VK_RIGHT, 0);
    F.Action_NextMonth.Execute();
    PumpUntil([] { return false; }, 200);
    const int Heard = ClientEvents;
    for (size_t I = 0; I < Checked; ++I)
        EXPECT_FALSE(GetModuleHandleW(Libraries[I]))
            << Narrow(Libraries[I]) << " loaded before a client";
    EXPECT_EQ(Heard, 0) << "client-area events sent while nobody listened";

    // A client asks: now COM is there, and the same moves are heard.
    const LRESULT Answer = SendMessageW(F.Handle(), WM_GETOBJECT, 0, OBJID_CLIENT);
    EXPECT_GT(Answer, 0);
    EXPECT_TRUE(GetModuleHandleW(L"oleacc.dll"));
    EXPECT_TRUE(GetModuleHandleW(L"oleaut32.dll"));
    TReference<IAccessible> Root(Client.FromAnswer(Answer, 0));
    ASSERT_TRUE(Root);
    SendMessageW(Grid, WM_KEYDOWN, VK_LEFT, 0); // from 16 January 2027, a Saturday
    PumpUntil([] { return ClientEvents >= 2; }, 2000);
    EXPECT_GE(ClientEvents, 2) << "the focus and the selection of the new cell";
    UnhookWinEvent(Hook);
}

} // namespace
