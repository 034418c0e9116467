// What the system does to the calendar window, driven in-process: a minimise, after which
// the window counts as hidden until the icon restores it.

#include "tests/win32/VelmoFormFixture.h"

#include <functional>
#include <vector>

namespace {

class VelmoFormSystemTest : public TVelmoFormFixture {};

// The system may minimise the window (show desktop, a minimise request). It then counts as
// hidden: the menu offers "カレンダーを表示(&N)" and greys "カレンダーを隠す(&N)", and a left
// press on the icon restores it where it stood, as a show does.
TEST_F(VelmoFormSystemTest, AMinimisedWindowCountsAsHiddenAndTheIconRestoresIt) {
    TVelmoForm& F = Create();
    F.SetPosition(100, 120);
    F.Show();
    const std::function<void()> Minimise[] = {
        [&] { ShowWindow(F.Handle(), SW_MINIMIZE); },
        [&] { SendMessageW(F.Handle(), WM_SYSCOMMAND, SC_MINIMIZE, 0); },
    };
    for (size_t I = 0; I < std::size(Minimise); ++I) {
        Minimise[I]();
        ASSERT_TRUE(IsIconic(F.Handle())) << I;
        Application.UpdateActions();
        EXPECT_TRUE(F.Action_Show.Enabled) << I;
        EXPECT_FALSE(F.Action_Hide.Enabled) << I;
        ShowWindow(Application.Handle(), SW_SHOWNA); // as the system may do
        SendMessageW(F.Handle(), TVelmoForm::WM_TRAYICON, 0, WM_LBUTTONDOWN);
        EXPECT_FALSE(IsIconic(F.Handle())) << I;
        EXPECT_TRUE(IsWindowVisible(F.Handle())) << I;
        EXPECT_FALSE(IsWindowVisible(Application.Handle())) << I;
        EXPECT_EQ(std::vector<int>({F.Left(), F.Top(), F.Width(), F.Height()}),
                  std::vector<int>({100, 120, 215, 215}))
            << I;
        Application.UpdateActions();
        EXPECT_FALSE(F.Action_Show.Enabled) << I;
        EXPECT_TRUE(F.Action_Hide.Enabled) << I;
    }
}

} // namespace
