// A hint is never wider than the work area of its monitor: a long own day's name is cut
// with "…" on the screen, and the window's text stays whole for tools that read it.

#include "ui/win32/HintWindow.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(HintWidthTest, ALongNameIsCutToTheWorkArea) {
    MONITORINFO Monitor{};
    Monitor.cbSize = sizeof(Monitor);
    GetMonitorInfoW(MonitorFromPoint({300, 300}, MONITOR_DEFAULTTONEAREST), &Monitor);
    const LONG WorkWidth = Monitor.rcWork.right - Monitor.rcWork.left;
    std::string Long;
    while (Long.size() < 3000)
        Long += "年末年始休暇・";
    for (const std::string& Text : {std::string("海の日"), Long}) {
        THintWindow Hint;
        Hint.ShowText(Text, {300, 300});
        RECT R;
        GetWindowRect(Hint.Handle(), &R);
        EXPECT_LE(R.right - R.left, WorkWidth) << Text.size();
        EXPECT_GE(R.left, Monitor.rcMonitor.left) << Text.size();
        EXPECT_LE(R.right, Monitor.rcMonitor.right) << Text.size();
        EXPECT_GT(R.right - R.left, 20) << Text.size();
        wchar_t Title[4096];
        GetWindowTextW(Hint.Handle(), Title, 4096);
        EXPECT_EQ(std::wstring(Title), Hint.Text());
        EXPECT_EQ(Hint.Text().size(), Text == Long ? Long.size() / 3 : 3u);
    }
}

} // namespace
