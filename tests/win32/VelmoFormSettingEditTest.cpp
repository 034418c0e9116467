// [Setting] edited by hand while the calendar runs: applied as the menu would apply it,
// and kept at the close, which then has nothing of its own to write.

#include "tests/win32/VelmoFormFixture.h"
#include "tests/win32/WindowTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>

namespace {

class VelmoFormSettingEditTest : public TVelmoFormFixture {};

TEST_F(VelmoFormSettingEditTest, AnEditWhileRunningIsAppliedAndKept) {
    WriteIni("[Form]\r\nLeft=100\r\nTop=100\r\n[Setting]\r\nStayOnTop=0\r\nCurrentLaw=0\r\n");
    TVelmoForm& F = Create();
    ASSERT_FALSE(TopMost());
    const std::string Edited = "[Form]\r\nLeft=100\r\nTop=100\r\n[Setting]\r\nStayOnTop=1\r\n"
                               "CurrentLaw=1\r\nStartOfWeek=1\r\nIntoDisplay=2\r\n";
    RunWhile([&] {
        Sleep(500);
        WriteIni(Edited);
        Sleep(1500);
    });
    EXPECT_TRUE(F.Action_StartOfWeek.Checked);
    EXPECT_TRUE(F.Action_StayOnTop.Checked);
    EXPECT_TRUE(TopMost());
    EXPECT_TRUE(F.Action_CurrentLaw.Checked);
    EXPECT_TRUE(F.Action_IntoDisplay.Checked);
    EXPECT_EQ(F.Calendar.StartOfWeek(), 1);

    // An editor that saves by replacing the file may leave it for a moment without the
    // section: that is no edit.
    RunWhile([&] {
        Sleep(300);
        WriteIni("[Form]\r\nLeft=100\r\nTop=100\r\n");
        Sleep(1500);
    });
    EXPECT_TRUE(F.Action_StayOnTop.Checked);
    EXPECT_TRUE(F.Action_StartOfWeek.Checked);
    // The close has nothing of its own to write over the edit.
    WriteIni(Edited);
    F.Close();
    EXPECT_EQ(ReadIni(), Edited);
}

} // namespace
