// Where the window comes back when no monitor shows its header whole: at start, when the displays
// change and when the icon shows it, whatever keep-on-screen says. The monitors are the
// test's own: a primary with a taskbar below, and a second one to its right that may go.

#include "app/velmo_form.h"
#include "tests/win32/VelmoFormFixture.h"
#include "ui/win32/Application.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

namespace {

struct TMonitor {
    TRect Area, Work;
};

const TMonitor Primary{{0, 0, 1024, 768}, {0, 0, 1024, 738}};
const TMonitor Second{{1024, 0, 2048, 768}, {1024, 0, 2048, 768}};

// As MonitorFromRect with MONITOR_DEFAULTTONEAREST: the monitor that holds most of the
// rectangle, or else the closest one.
TRect NearestWork(const std::vector<TMonitor>& Monitors, const TRect& R) {
    const TMonitor* Best = nullptr;
    long long BestArea = 0, BestDistance = LLONG_MAX;
    for (const TMonitor& M : Monitors) {
        const long long W = std::min(R.Right, M.Area.Right) - std::max(R.Left, M.Area.Left);
        const long long H = std::min(R.Bottom, M.Area.Bottom) - std::max(R.Top, M.Area.Top);
        if (W > 0 && H > 0 && W * H > BestArea) Best = &M, BestArea = W * H;
    }
    for (const TMonitor& M : Monitors) {
        if (BestArea > 0) break;
        const long long Dx = std::max({0, M.Area.Left - R.Right, R.Left - M.Area.Right});
        const long long Dy = std::max({0, M.Area.Top - R.Bottom, R.Top - M.Area.Bottom});
        if (Dx * Dx + Dy * Dy < BestDistance) Best = &M, BestDistance = Dx * Dx + Dy * Dy;
    }
    return Best->Work;
}

class VelmoFormPlaceTest : public TVelmoFormFixture {
protected:
    TVelmoForm& CreateOn(const std::string& Ini) {
        WriteIni(Ini);
        return Create([this](TVelmoForm& F) {
            F.NearestWorkArea = [this](const TRect& R) { return NearestWork(Monitors, R); };
        });
    }
    std::string Place() const {
        return std::to_string(Form->Left()) + "," + std::to_string(Form->Top());
    }
    void Restart() {
        Form->Close();
        Form.reset();
        MSG Msg;
        while (PeekMessageW(&Msg, nullptr, 0, 0, PM_REMOVE)) {}
    }
    std::vector<TMonitor> Monitors{Primary};
};

// The header is the top 32 pixels of the 215 x 215 window, 2 pixels in.
TEST_F(VelmoFormPlaceTest, AStoredPlaceOnNoMonitorComesOntoTheNearest) {
    const struct {
        const char* Ini;
        bool SecondToo;
        const char* Place;
        const char* Why;
    } Cases[] = {
        {"Left=3000\nTop=2000\n", false, "809,523", "far beyond: the primary's work area"},
        {"Left=3000\nTop=2000\n", true, "1833,553", "far beyond: the second's, below right"},
        {"Left=-500\nTop=100\n", false, "0,100", "beyond the left edge: in along it only"},
        {"Left=100\nTop=-32\n", false, "100,0", "the header just above the top"},
        {"Left=100\nTop=736\n", false, "100,523", "the header on the taskbar"},
        {"Left=-100\nTop=100\n", false, "0,100", "the header partly on it"},
        {"Left=100\nTop=-31\n", false, "100,0", "a row of the header on it"},
        {"Left=900\nTop=700\n", false, "809,523", "the header's top left on it"},
        {"Left=1003\nTop=717\n", false, "809,523", "a 21-pixel corner on it"},
        {"Left=1002\nTop=100\n", false, "809,100", "a 22-pixel strip on it"},
        {"Left=100\nTop=735\n", false, "100,523", "a 1-pixel header row on the work area"},
        {"Left=1010\nTop=100\n", true, "1024,100", "across two monitors: onto the nearest"},
        {"Left=809\nTop=523\n", false, "809,523", "wholly on it: stays"},
        {"Left=-2\nTop=100\n", false, "-2,100", "the header's left edge on the work area's"},
        {"Left=100\nTop=-2\n", false, "100,-2", "its top edge on the work area's"},
        {"Left=811\nTop=100\n", false, "811,100", "its right edge on the work area's"},
        {"Left=100\nTop=706\n", false, "100,706", "its bottom edge on the work area's"},
        {"Left=1500\nTop=100\n", true, "1500,100", "on the second monitor: stays"},
        {"Left=1500\nTop=100\n", false, "809,100", "the second monitor gone"},
        {"Left=1500\nTop=100\n[Setting]\nIntoDisplay=0\n", false, "809,100", "keep-on-screen off"},
    };
    for (const auto& C : Cases) {
        Monitors =
            C.SecondToo ? std::vector<TMonitor>{Primary, Second} : std::vector<TMonitor>{Primary};
        TVelmoForm& F = CreateOn(std::string("[Form]\n") + C.Ini);
        EXPECT_EQ(Place(), C.Place) << C.Why;
        // Made there, and kept there at close.
        RECT R;
        GetWindowRect(F.Handle(), &R);
        EXPECT_EQ(std::to_string(R.left) + "," + std::to_string(R.top), C.Place) << C.Why;
        F.Close();
        const std::string Ini = ReadIni();
        const std::string Stored = C.Place;
        EXPECT_NE(Ini.find("Left=" + Stored.substr(0, Stored.find(','))), std::string::npos)
            << C.Why << "\n"
            << Ini;
        Restart();
    }
    // A work area smaller than the window: its top left corner goes onto it, the rest hangs
    // over its right and bottom edges.
    Monitors = {{{0, 0, 100, 100}, {0, 0, 100, 100}}};
    CreateOn("[Form]\nLeft=3000\nTop=2000\n[Setting]\nIntoDisplay=0\n");
    EXPECT_EQ(Place(), "0,0");
}

// On the second monitor, which then goes: a change of the displays brings the window onto
// the primary; so does a left click on the icon for a hidden window, without any notice
// of the change; a window on a monitor that stays never moves.
TEST_F(VelmoFormPlaceTest, AWindowOnAMonitorThatWentAwayComesBack) {
    Monitors = {Primary, Second};
    TVelmoForm& F = CreateOn("[Form]\nLeft=1500\nTop=100\n");
    F.Show();
    SendMessageW(F.Handle(), WM_DISPLAYCHANGE, 32, MAKELPARAM(2048, 768));
    EXPECT_EQ(Place(), "1500,100");
    Monitors = {Primary};
    SendMessageW(F.Handle(), WM_DISPLAYCHANGE, 32, MAKELPARAM(1024, 768));
    EXPECT_EQ(Place(), "809,100");

    Monitors = {Primary, Second};
    F.SetPosition(1600, 200);
    F.Action_Hide.Execute();
    Monitors = {Primary};
    SendMessageW(F.Handle(), TVelmoForm::WM_TRAYICON, 0, WM_LBUTTONDOWN);
    EXPECT_TRUE(F.Visible());
    EXPECT_EQ(Place(), "809,200");
    SendMessageW(F.Handle(), TVelmoForm::WM_TRAYICON, 0, WM_LBUTTONDOWN);
    EXPECT_EQ(Place(), "809,200");
}

// Keep-on-screen still governs the primary screen first, each edge on its own; the work
// area follows it.
TEST_F(VelmoFormPlaceTest, KeepOnScreenComesFirst) {
    const struct {
        const char* Stored;
        int Left, Top;
    } Cases[] = {
        {"Left=3000\nTop=2000\n", ScreenW - 215, ScreenH - 215},
        {"Left=-50\nTop=100\n", 0, 100},
        {"Left=100\nTop=-50\n", 100, 0},
        {"Left=-50\nTop=-60\n", 0, 0},
    };
    for (const auto& C : Cases) {
        TVelmoForm& F = CreateOn(std::string("[Form]\n") + C.Stored + "[Setting]\nIntoDisplay=1\n");
        EXPECT_EQ(Place(), std::to_string(C.Left) + "," + std::to_string(C.Top)) << C.Stored;
        EXPECT_TRUE(F.Action_IntoDisplay.Checked);
        Restart();
    }
}

// A right click on the header opens the window's menu; its letter T then shows today.
TEST_F(VelmoFormPlaceTest, ARightClickOnTheHeaderOpensTheMenu) {
    TVelmoForm& F = CreateOn("");
    F.Show();
    F.Calendar.SetDate(MakeDate(2030, 1, 1));
    PostMessageW(F.Handle(), WM_CHAR, L't', 0); // read by the menu's own loop
    SendMessageW(F.Handle(), WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(160, 10));
    SendMessageW(F.Handle(), WM_RBUTTONUP, 0, MAKELPARAM(160, 10));
    uint16_t Y, M, D;
    SplitDate(Today(), Y, M, D);
    EXPECT_EQ(F.Calendar.Year() * 100 + F.Calendar.Month(), Y * 100 + M);
}

} // namespace
