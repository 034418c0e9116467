// The message loop's waits on kernel objects: a handle that can no longer be waited on (closed
// under the loop) ends its own wait, and the loop goes back to sleeping instead of spinning;
// the other waits go on.

#include "app/velmo_form.h"
#include "tests/win32/VelmoFormFixture.h"
#include "ui/win32/Application.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

class ApplicationWaitTest : public TVelmoFormFixture {};

TEST_F(ApplicationWaitTest, AHandleClosedUnderTheLoopDoesNotSpinIt) {
    TVelmoForm& F = Create();
    // Every wake of the loop refreshes the actions when it runs dry.
    static std::atomic<int> Wakes{0};
    F.Action_Hide.OnUpdate = [Inner = F.Action_Hide.OnUpdate](TObject* Sender) {
        ++Wakes;
        Inner(Sender);
    };
    const HANDLE Closed = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    const HANDLE Kept = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    std::atomic<int> KeptSignals{0};
    Application.AddWaitHandle(Closed, [] { ADD_FAILURE() << "a closed handle was signalled"; });
    Application.AddWaitHandle(Kept, [&] { ++KeptSignals; });
    const DWORD UiThread = GetCurrentThreadId();
    int WakesAfterClose = -1, Watched = 0;
    std::thread Other([&] {
        Sleep(500);
        CloseHandle(Closed);
        // A message wakes the loop, whose next wait then meets the closed handle.
        PostThreadMessageW(UiThread, WM_NULL, 0, 0);
        Sleep(300);
        // A spinning loop wakes thousands of times a second; a busy machine may wake a
        // sleeping one now and then, so one of up to five seconds must be quiet.
        for (; Watched < 5; ++Watched) {
            const int Before = Wakes;
            Sleep(1000);
            WakesAfterClose = Wakes - Before;
            if (WakesAfterClose <= 2) break;
        }
        SetEvent(Kept);
        Sleep(300);
        PostThreadMessageW(UiThread, WM_QUIT, 0, 0);
    });
    F.Show();
    Application.Run();
    Other.join();
    Application.RemoveWaitHandle(Kept);
    Application.RemoveWaitHandle(Closed);
    CloseHandle(Kept);
    EXPECT_LT(Watched, 5);
    EXPECT_LE(WakesAfterClose, 2);
    EXPECT_EQ(KeptSignals, 1); // the other wait goes on
}

} // namespace
