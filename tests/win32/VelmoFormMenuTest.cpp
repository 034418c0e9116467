// The popup menu as it grows: the items of the original menu in their order, our own options
// grouped, a letter of its own for each item of each menu, and letters typed into an open
// submenu acting there.

#include "app/velmo_form.h"
#include "tests/win32/VelmoFormFixture.h"
#include "ui/Mnemonics.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

class VelmoFormMenuTest : public TVelmoFormFixture {
protected:
    static std::string Names(const std::vector<TMenuItem>& Items) {
        std::string Text;
        for (const TMenuItem& I : Items) {
            Text += I.Name;
            if (!I.Items.empty()) Text.append("[").append(Names(I.Items)).append("]");
            Text += " ";
        }
        return Text;
    }
};

TEST_F(VelmoFormMenuTest, TheItemsInTheirPlacesEachWithALetterOfItsOwn) {
    TVelmoForm& F = Create();
    EXPECT_EQ(Names(F.MainPopup.Items),
              "PM_GoToday PM_CopyDate N8 PM_NextMonth PM_PrevMonth PM_NextYear PM_PrevYear N1 "
              "PM_Show PM_Hide N20 PM_StayOnTop PM_IntoDisplay "
              "PM_View[PM_CurrentLaw PM_StartOfWeek PM_JapaneseEra PM_Rokuyo PM_WeekNumbers ] "
              "PM_EditHolidays PM_StartWithWindows "
              "PM_SetDate N3 PM_About N2 PM_Exit ");
    EXPECT_EQ(MenuItem(F, "PM_View")->Caption, "表示(&D)");

    // Show and hide share N: one of them is always greyed (VelmoFormKeysTest).
    const auto Letters = [](const std::vector<TMenuItem>& Items) {
        std::map<char, std::string> Seen;
        std::string Clashes;
        for (const TMenuItem& I : Items) {
            if (!I.Action && I.Items.empty()) continue;
            const std::string Caption = I.Action ? I.Action->Caption : I.Caption;
            const char Letter = MnemonicOf(Caption);
            if (Letter == 0) {
                // The month and year steps have none in the original menu.
                if (I.Name.find("Month") == std::string::npos &&
                    I.Name.find("Year") == std::string::npos)
                    Clashes += I.Name + " has no letter; ";
                continue;
            }
            if (Seen.count(Letter) && !(Letter == 'N' && Seen[Letter] == "PM_Show"))
                Clashes += Seen[Letter] + " and " + I.Name + " share " + Letter + "; ";
            Seen[Letter] = I.Name;
        }
        return Clashes;
    };
    EXPECT_EQ(Letters(F.MainPopup.Items), "");
    EXPECT_EQ(Letters(ViewItems(F)), "");
}

// Through the real menu: D opens the submenu, whose letters act on its own items; the N that
// show and hide share at the top level is no letter there.
TEST_F(VelmoFormMenuTest, LettersTypedIntoTheSubmenuActThere) {
    TVelmoForm& F = Create();
    F.Show();
    for (const wchar_t Letter : {L'd', L'n', L'l'})
        PostMessageW(F.Handle(), WM_CHAR, Letter, 0);
    F.MainPopup.Popup(F.Left() + 20, F.Top() + 60);
    EXPECT_TRUE(F.Action_CurrentLaw.Checked);
    EXPECT_TRUE(F.Visible());
    for (const wchar_t Letter : {L'd', L'w'})
        PostMessageW(F.Handle(), WM_CHAR, Letter, 0);
    F.MainPopup.Popup(F.Left() + 20, F.Top() + 60);
    EXPECT_TRUE(F.Action_StartOfWeek.Checked);
    EXPECT_EQ(F.Calendar.GetCellText(0, 0), "Mon");
}

// The date and time settings start by the full path of rundll32.exe in the system folder,
// or, where the folder has no timedate.cpl, as the system's own settings page.
TEST_F(VelmoFormMenuTest, TheDateSettingsStartFromTheSystemFolder) {
    wchar_t System[MAX_PATH];
    const UINT Length = GetSystemDirectoryW(System, MAX_PATH);
    ASSERT_GT(Length, 0u);
    const std::wstring Folder(System, Length);
    const std::wstring Panel = Folder + L"\\timedate.cpl";
    const bool HadPanel = GetFileAttributesW(Panel.c_str()) != INVALID_FILE_ATTRIBUTES;
    std::vector<std::pair<std::wstring, std::wstring>> Calls;
    TVelmoForm& F = Create([&](TVelmoForm& Made) {
        Made.ShellOpen = [&](const std::wstring& File, const std::wstring& Arguments) {
            Calls.emplace_back(File, Arguments);
            return true;
        };
    });
    // With the panel and without it, whichever the prefix has first.
    for (const bool WithPanel : {HadPanel, !HadPanel}) {
        SCOPED_TRACE(WithPanel ? "timedate.cpl" : "no timedate.cpl");
        if (WithPanel != HadPanel) {
            ASSERT_TRUE(WithPanel ? CloseHandle(CreateFileW(Panel.c_str(), GENERIC_WRITE, 0,
                                                            nullptr, CREATE_NEW, 0, nullptr))
                                  : MoveFileW(Panel.c_str(), (Panel + L".away").c_str()));
        }
        Calls.clear();
        F.Action_SetDate.Execute();
        if (WithPanel != HadPanel) {
            ASSERT_TRUE(WithPanel ? DeleteFileW(Panel.c_str())
                                  : MoveFileW((Panel + L".away").c_str(), Panel.c_str()));
        }
        const auto Expected =
            WithPanel ? std::pair{Folder + L"\\rundll32.exe",
                                  std::wstring(L"shell32.dll,Control_RunDLL timedate.cpl")}
                      : std::pair{std::wstring(L"ms-settings:dateandtime"), std::wstring()};
        EXPECT_EQ(Calls, (std::vector{Expected}));
    }
}

} // namespace
