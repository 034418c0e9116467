// What the system does to the calendar window, driven in-process: a new DPI, at which every
// text must still fit the control it is drawn in, and a minimise, after which the window
// counts as hidden until the icon restores it.

#include "tests/unit/FixedToday.h"
#include "tests/win32/VelmoFormFixture.h"
#include "ui/win32/Utf.h"

#include <functional>
#include <vector>

namespace {

class VelmoFormSystemTest : public TVelmoFormFixture {};

// The extent of Text in a control's font at Dpi, measured apart from the control.
SIZE TextExtent(const TFont& Font, const std::string& Text, UINT Dpi) {
    LOGFONTW Log{};
    Log.lfHeight = ScaleBy(Font.Height, Dpi);
    Log.lfWeight = Font.Bold ? FW_BOLD : FW_NORMAL;
    Log.lfCharSet = Font.Charset;
    const std::wstring Face = Widen(Font.Name);
    wcsncpy(Log.lfFaceName, Face.c_str(), LF_FACESIZE - 1);
    const TOwnedFont Made(CreateFontIndirectW(&Log));
    const TScreenDC DC(GetDC(nullptr));
    SIZE Extent{};
    const TSelection Selected(DC.Get(), Made.Get());
    const std::wstring Wide = Widen(Text);
    GetTextExtentPoint32W(DC.Get(), Wide.c_str(), static_cast<int>(Wide.size()), &Extent);
    return Extent;
}

// A font scaled by DPI does not widen its text by the same factor: the year label, whose
// width follows its text, is measured in the font it is drawn with, at the window's DPI,
// and again when the DPI changes. The month label and the buttons are large enough at
// every DPI, and the year never runs into "<".
TEST_F(VelmoFormSystemTest, EveryTextFitsItsControlAtEveryDpi) {
    FixedToday Day(2026, 12, 1); // wide digits in both labels
    TVelmoForm& F = Create();
    for (const UINT Dpi : {120u, 144u, 192u, 96u}) {
        const int Size = ScaleBy(215, Dpi);
        RECT Suggested{F.Left(), F.Top(), F.Left() + Size, F.Top() + Size};
        SendMessageW(F.Handle(), WM_DPICHANGED, MAKEWPARAM(Dpi, Dpi),
                     reinterpret_cast<LPARAM>(&Suggested));
        ASSERT_EQ(F.Dpi(), Dpi);
        EXPECT_EQ(F.Width(), Size) << Dpi;
        const struct {
            const TControl* Control;
            std::string Text;
        } Texts[] = {
            {&F.Label_Year, F.Label_Year.Caption()},
            {&F.Label_Date, F.Label_Date.Caption()},
            {&F.Button_Prev, F.Button_Prev.Caption},
            {&F.Button_Next, F.Button_Next.Caption},
            {&F.Button_Minimize, F.Button_Minimize.Caption},
            {&F.Button_Close, F.Button_Close.Caption},
        };
        for (const auto& T : Texts) {
            const SIZE Extent = TextExtent(T.Control->Font, T.Text, Dpi);
            const TRect& B = T.Control->BoundsRect();
            EXPECT_GE(B.Width(), Extent.cx) << T.Control->Name << " at " << Dpi << " dpi";
            EXPECT_GE(B.Height(), Extent.cy) << T.Control->Name << " at " << Dpi << " dpi";
        }
        EXPECT_EQ(F.Label_Year.Caption(), "2026");
        EXPECT_LE(F.Label_Year.BoundsRect().Right, F.Button_Prev.BoundsRect().Left) << Dpi;
    }
}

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
        // Its place is where it will be restored to, also in the settings kept meanwhile.
        EXPECT_EQ(std::vector<int>({F.Left(), F.Top(), F.Width(), F.Height()}),
                  std::vector<int>({100, 120, 215, 215}))
            << I;
        SendMessageW(F.Handle(), WM_ENDSESSION, TRUE, 0);
        EXPECT_NE(ReadIni().find("Left=100"), std::string::npos) << ReadIni();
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
