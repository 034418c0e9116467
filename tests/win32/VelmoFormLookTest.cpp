// The window's look as the system asks for it, with the system played by the test: Wine
// cannot switch high contrast on, so the flag, the app mode and the system colours are
// replaced. High contrast paints nothing but the scheme's pairs and tells Sundays, holidays
// and today by their shapes; a change of the setting repaints at once.

#include "app/velmo_form.h"
#include "tests/unit/FixedToday.h"
#include "tests/win32/DibSurface.h"
#include "tests/win32/VelmoFormFixture.h"
#include "tests/win32/WindowTestSupport.h"
#include "ui/win32/HintWindow.h"
#include "ui/win32/SystemLook.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

// A scheme whose pairs lie far apart, so that a colour of the light look, or any blend of a
// text with a background that is not its pair, falls outside every pair.
const std::map<int, COLORREF> Scheme = {
    {COLOR_WINDOW, RGB(0, 0, 0)},         {COLOR_WINDOWTEXT, RGB(0, 255, 0)},
    {COLOR_BTNFACE, RGB(64, 0, 64)},      {COLOR_BTNTEXT, RGB(255, 0, 255)},
    {COLOR_HIGHLIGHT, RGB(0, 0, 255)},    {COLOR_HIGHLIGHTTEXT, RGB(0, 255, 255)},
    {COLOR_INFOBK, RGB(255, 255, 0)},     {COLOR_INFOTEXT, RGB(0, 0, 0)},
    {COLOR_BTNHIGHLIGHT, RGB(0, 255, 0)}, {COLOR_BTNSHADOW, RGB(0, 255, 0)},
};
using TPairs = std::vector<std::pair<int, int>>;
const TPairs WindowPairs = {{COLOR_BTNFACE, COLOR_BTNTEXT},
                            {COLOR_WINDOW, COLOR_WINDOWTEXT},
                            {COLOR_HIGHLIGHT, COLOR_HIGHLIGHTTEXT}};

// A colour of the scheme, or a pixel of one of Pairs: each channel between the pair's two,
// as text smoothed onto its own background comes out.
bool OfTheScheme(COLORREF Pixel, const TPairs& Pairs = WindowPairs) {
    const auto Between = [](int V, int A, int B) {
        return V >= std::min(A, B) && V <= std::max(A, B);
    };
    return std::any_of(Scheme.begin(), Scheme.end(),
                       [&](const auto& Entry) { return Entry.second == Pixel; }) ||
           std::any_of(Pairs.begin(), Pairs.end(), [&](const auto& Pair) {
               const COLORREF A = Scheme.at(Pair.first), B = Scheme.at(Pair.second);
               return Between(GetRValue(Pixel), GetRValue(A), GetRValue(B)) &&
                      Between(GetGValue(Pixel), GetGValue(A), GetGValue(B)) &&
                      Between(GetBValue(Pixel), GetBValue(A), GetBValue(B));
           });
}

// The system as the test plays it; the real system colours come back at the end.
struct TPlayedSystem {
    TPlayedSystem() {
        SetSysColorSource([](int Index) {
            const auto Found = Scheme.find(Index);
            return Found != Scheme.end() ? Found->second : GetSysColor(Index);
        });
    }
    ~TPlayedSystem() { SetSysColorSource({}); }
    TSystemLook Look() {
        return {[this] { return HighContrast; }, [this] { return AppMode; }};
    }
    bool HighContrast = false;
    TAppMode AppMode = TAppMode::Light;
};

// May 2019 from Sunday: day 1 at (3, 1); 3 to 6 May are holidays, 5 May a Sunday at (0, 2);
// 12 May a Sunday at (0, 3); today, Wednesday 15 May at (3, 3), is the current day.
class VelmoFormLookTest : public TVelmoFormFixture {
protected:
    TVelmoForm& CreatePlayed() {
        TVelmoForm& F = Create([this](TVelmoForm& Form) { Form.SystemLook = System.Look(); });
        Grid = FindWindowExW(F.Handle(), nullptr, L"VelmoGrid", nullptr);
        F.Show();
        return F;
    }
    // What the form and its grid paint now.
    void Print() {
        SendMessageW(Form->Handle(), WM_PRINTCLIENT, reinterpret_cast<WPARAM>(FormSurface.DC()),
                     PRF_CLIENT);
        SendMessageW(Grid, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(GridSurface.DC()), PRF_CLIENT);
    }
    TRect Cell(int ACol, int ARow) const {
        TRect R;
        Form->Calendar.GetCellRect(ACol, ARow, R);
        return R;
    }
    // The longest run of Color along one row of Area.
    int LongestRun(const TRect& Area, COLORREF Color) const {
        int Longest = 0;
        for (int Y = Area.Top; Y < Area.Bottom; ++Y)
            for (int X = Area.Left, Run = 0; X < Area.Right; ++X) {
                Run = GridSurface.Pixel(X, Y) == Color ? Run + 1 : 0;
                Longest = std::max(Longest, Run);
            }
        return Longest;
    }
    // The width of the box holding every pixel of a cell that is not its background.
    int InkWidth(const TRect& Area, COLORREF Background) const {
        int Left = Area.Right, Right = Area.Left;
        for (int Y = Area.Top + 2; Y < Area.Bottom - 2; ++Y)
            for (int X = Area.Left + 2; X < Area.Right - 2; ++X)
                if (GridSurface.Pixel(X, Y) != Background) {
                    Left = std::min(Left, X);
                    Right = std::max(Right, X + 1);
                }
        return Right - Left;
    }

    FixedToday Today{2019, 5, 15};
    TPlayedSystem System;
    HWND Grid = nullptr;
    TDibSurface FormSurface{215, 215};
    TDibSurface GridSurface{211, 177};
};

TEST_F(VelmoFormLookTest, HighContrastPaintsOnlyTheSchemesPairs) {
    System.HighContrast = true;
    System.AppMode = TAppMode::Dark; // high contrast wins
    TVelmoForm& F = CreatePlayed();
    ASSERT_EQ(F.Look(), lkHighContrast);
    Print();
    const struct {
        const char* What;
        const TDibSurface& Surface;
        TRect Area;
    } Parts[] = {{"the header", FormSurface, {0, 0, 215, 36}},
                 {"the grid", GridSurface, {0, 0, 211, 177}}};
    for (const auto& Part : Parts) {
        int Outside = 0;
        for (int Y = Part.Area.Top; Y < Part.Area.Bottom; ++Y)
            for (int X = Part.Area.Left; X < Part.Area.Right; ++X)
                if (!OfTheScheme(Part.Surface.Pixel(X, Y)) && Outside++ < 5)
                    ADD_FAILURE() << Part.What << " at " << X << "," << Y << ": " << std::hex
                                  << Part.Surface.Pixel(X, Y);
        EXPECT_EQ(Outside, 0) << Part.What;
    }
    // Each part on its own pair: the header on the button face, the grid on the window, the
    // current day on the highlight.
    EXPECT_GT(FormSurface.CountIn({60, 2, 160, 30}, Scheme.at(COLOR_BTNFACE)), 1000);
    EXPECT_GT(FormSurface.CountIn({60, 2, 160, 30}, Scheme.at(COLOR_BTNTEXT)), 20);
    EXPECT_GT(GridSurface.CountIn(Cell(2, 3), Scheme.at(COLOR_WINDOW)), 500);
    EXPECT_GT(GridSurface.CountIn(Cell(2, 3), Scheme.at(COLOR_WINDOWTEXT)), 5);
    EXPECT_GT(GridSurface.CountIn(Cell(3, 3), Scheme.at(COLOR_HIGHLIGHT)), 300);
}

// Sundays and holidays are underlined: one row of text colour as wide as their number's ink.
// A weekday's number is not. Today, no longer the current day, is framed by the two outer
// rings of its cell.
TEST_F(VelmoFormLookTest, HighContrastTellsSundaysHolidaysAndTodayByShape) {
    System.HighContrast = true;
    CreatePlayed().Calendar.SetDay(20); // today is no longer the current day
    Print();
    const COLORREF Window = Scheme.at(COLOR_WINDOW), Text = Scheme.at(COLOR_WINDOWTEXT);
    const struct {
        int Col, Row;
        const char* What;
        bool Underlined;
    } Cases[] = {
        {0, 3, "Sunday 12", true},           {0, 2, "Sunday 5, a holiday", true},
        {1, 2, "Monday 6, a holiday", true}, {2, 3, "Tuesday 14", false},
        {4, 3, "Thursday 16", false},        {6, 3, "Saturday 18", false},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.What);
        const TRect R = Cell(Case.Col, Case.Row);
        const int Ink = InkWidth(R, Window);
        ASSERT_GT(Ink, 6);
        if (Case.Underlined)
            EXPECT_GE(LongestRun(R, Text), Ink - 1);
        else
            EXPECT_LT(LongestRun(R, Text), Ink - 2);
    }
    const TRect TodayCell = Cell(3, 3);
    const COLORREF TodayText = Scheme.at(COLOR_HIGHLIGHTTEXT);
    const TRect Inner = TodayCell.Inflated(-2, -2);
    EXPECT_EQ(GridSurface.CountIn(TodayCell, TodayText) - GridSurface.CountIn(Inner, TodayText),
              TodayCell.Width() * TodayCell.Height() - Inner.Width() * Inner.Height());
    const TRect Other = Cell(2, 3);
    EXPECT_EQ(GridSurface.Pixel(Other.Left, Other.Top), Window) << "no other cell is framed";
}

// The switch needs no restart: each message the system sends re-reads the setting it names
// and has the whole window painted again in the new look.
TEST_F(VelmoFormLookTest, SettingChangesRepaintAtOnce) {
    TVelmoForm& F = CreatePlayed();
    ASSERT_EQ(F.Look(), lkLight);
    const HWND W = F.Handle();
    const struct {
        const char* What;
        bool HighContrast;
        TAppMode Mode;
        UINT Msg;
        WPARAM WParam;
        const wchar_t* Area;
        TLook Look;
        COLORREF Face;
    } Steps[] = {
        {"high contrast on", true, TAppMode::Light, WM_SETTINGCHANGE, SPI_SETHIGHCONTRAST, nullptr,
         lkHighContrast, Scheme.at(COLOR_BTNFACE)},
        {"high contrast off, told by the colours", false, TAppMode::Light, WM_SYSCOLORCHANGE, 0,
         nullptr, lkLight, Scheme.at(COLOR_BTNFACE)},
        {"the dark app mode", false, TAppMode::Dark, WM_SETTINGCHANGE, 0, L"ImmersiveColorSet",
         lkDark, RGB(0x20, 0x20, 0x20)},
        {"high contrast over the dark mode", true, TAppMode::Dark, WM_SETTINGCHANGE,
         SPI_SETHIGHCONTRAST, nullptr, lkHighContrast, Scheme.at(COLOR_BTNFACE)},
        {"back to light", false, TAppMode::Light, WM_SETTINGCHANGE, 0, L"ImmersiveColorSet",
         lkLight, Scheme.at(COLOR_BTNFACE)},
        {"new system colours under the same settings", false, TAppMode::Light, WM_SYSCOLORCHANGE, 0,
         nullptr, lkLight, Scheme.at(COLOR_BTNFACE)},
    };
    for (const auto& Step : Steps) {
        SCOPED_TRACE(Step.What);
        UpdateWindow(W);
        UpdateWindow(Grid);
        System.HighContrast = Step.HighContrast;
        System.AppMode = Step.Mode;
        SendMessageW(W, Step.Msg, Step.WParam, reinterpret_cast<LPARAM>(Step.Area));
        EXPECT_EQ(F.Look(), Step.Look);
        RECT Dirty;
        EXPECT_TRUE(GetUpdateRect(W, &Dirty, FALSE));
        EXPECT_TRUE(GetUpdateRect(Grid, &Dirty, FALSE));
        Print();
        EXPECT_EQ(FormSurface.Pixel(160, 20), Step.Face) << std::hex << FormSurface.Pixel(160, 20);
        EXPECT_EQ(GridSurface.Pixel(Cell(2, 3).Left, Cell(2, 3).Top),
                  Step.Look == lkHighContrast ? Scheme.at(COLOR_WINDOW) : Step.Face);
    }
    // A change elsewhere leaves the look as it is.
    System.AppMode = TAppMode::Dark;
    SendMessageW(W, WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(L"intl"));
    EXPECT_EQ(F.Look(), lkLight);
}

// The year label is made again in other type when the DPI, the era or the options change
// its room: it keeps the look's colour, never the light look's black on a dark face.
TEST_F(VelmoFormLookTest, TheYearLabelKeepsTheLooksColourWhenItsTypeChanges) {
    System.AppMode = TAppMode::Dark;
    TVelmoForm& F = CreatePlayed();
    ASSERT_EQ(F.Look(), lkDark);
    const std::function<void()> Changes[] = {
        [&] { F.Action_JapaneseEra.Execute(); },
        [&] { F.Action_WeekNumbers.Execute(); },
        [&] {
            RECT Suggested{F.Left(), F.Top(), F.Left() + F.Width() * 3 / 2,
                           F.Top() + F.Height() * 3 / 2};
            SendMessageW(F.Handle(), WM_DPICHANGED, MAKEWPARAM(144, 144),
                         reinterpret_cast<LPARAM>(&Suggested));
        },
        [&] { F.Action_JapaneseEra.Execute(); },
    };
    for (size_t I = 0; I < std::size(Changes); ++I) {
        Changes[I]();
        EXPECT_EQ(F.Label_Year.Font.Color, DarkColors.FaceText) << I;
        EXPECT_EQ(F.Label_Date.Font.Color, DarkColors.FaceText) << I;
    }
}

// The slot of this program's import table through which its code calls Name of Dll.
void** ImportSlot(const char* Dll, const char* Name) {
    auto* Base = reinterpret_cast<BYTE*>(GetModuleHandleW(nullptr));
    const auto* Nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(
        Base + reinterpret_cast<const IMAGE_DOS_HEADER*>(Base)->e_lfanew);
    const IMAGE_DATA_DIRECTORY& Imports =
        Nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    for (auto* Import = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(Base + Imports.VirtualAddress);
         Import->Name; ++Import) {
        if (lstrcmpiA(reinterpret_cast<const char*>(Base + Import->Name), Dll) != 0) continue;
        auto* Names = reinterpret_cast<IMAGE_THUNK_DATA*>(Base + Import->OriginalFirstThunk);
        auto* Slots = reinterpret_cast<IMAGE_THUNK_DATA*>(Base + Import->FirstThunk);
        for (; Names->u1.AddressOfData; ++Names, ++Slots) {
            if (IMAGE_SNAP_BY_ORDINAL(Names->u1.Ordinal)) continue;
            const auto* ByName =
                reinterpret_cast<const IMAGE_IMPORT_BY_NAME*>(Base + Names->u1.AddressOfData);
            if (lstrcmpA(reinterpret_cast<const char*>(ByName->Name), Name) == 0)
                return reinterpret_cast<void**>(&Slots->u1.Function);
        }
    }
    return nullptr;
}

// The program's calls of Name of Dll go to Played while this lives.
class TPlayedImport {
public:
    TPlayedImport(const char* Dll, const char* Name, void* Played)
        : FSlot(ImportSlot(Dll, Name)), FReal(FSlot ? *FSlot : nullptr) {
        EXPECT_TRUE(FSlot) << Name;
        Set(Played);
    }
    ~TPlayedImport() { Set(FReal); }
    TPlayedImport(const TPlayedImport&) = delete;
    TPlayedImport& operator=(const TPlayedImport&) = delete;

private:
    void Set(void* Function) {
        if (!FSlot) return;
        DWORD Old;
        VirtualProtect(FSlot, sizeof(void*), PAGE_READWRITE, &Old);
        *FSlot = Function;
        VirtualProtect(FSlot, sizeof(void*), Old, &Old);
    }
    void** FSlot;
    void* FReal;
};

DWORD PlayedContrastFlags = 0;

BOOL WINAPI PlayedParametersInfo(UINT Action, UINT Size, void* Data, UINT) {
    auto* Contrast = static_cast<HIGHCONTRASTW*>(Data);
    if (Action != SPI_GETHIGHCONTRAST || Size != sizeof(HIGHCONTRASTW) ||
        Contrast->cbSize != sizeof(HIGHCONTRASTW))
        return FALSE;
    Contrast->dwFlags = PlayedContrastFlags;
    return TRUE;
}

// The flag read through SystemParametersInfoW itself, with the system's answer played in
// the program's import table: of all the flags, only the one that says "on" counts.
TEST(SystemLookTest, OnlyTheHighContrastOnFlagCounts) {
    const TPlayedImport Played("user32.dll", "SystemParametersInfoW",
                               reinterpret_cast<void*>(&PlayedParametersInfo));
    const struct {
        DWORD Flags;
        bool On;
    } Cases[] = {
        {HCF_HIGHCONTRASTON, true},
        {HCF_HIGHCONTRASTON | HCF_AVAILABLE | HCF_HOTKEYACTIVE, true},
        {HCF_AVAILABLE | HCF_HOTKEYACTIVE | HCF_CONFIRMHOTKEY | HCF_HOTKEYSOUND | HCF_INDICATOR |
             HCF_HOTKEYAVAILABLE,
         false},
        {0, false},
    };
    for (const auto& C : Cases) {
        PlayedContrastFlags = C.Flags;
        EXPECT_EQ(ReadHighContrast(), C.On) << std::hex << C.Flags;
    }
}

// The dark menus' numbered exports are trusted from Windows 10 1809 on only; the build is
// Windows' own, the one its registry names too.
TEST(DarkMenuTest, OnlyBuildsWhoseNumbersAreKnown) {
    for (const auto& [Build, Hold] : {std::pair<DWORD, bool>{0, false},
                                      {7601, false},
                                      {17134, false},
                                      {17762, false},
                                      {17763, true},
                                      {18362, true},
                                      {22631, true}})
        EXPECT_EQ(DarkMenuOrdinalsHold(Build), Hold) << Build;
    wchar_t Named[16] = L"";
    DWORD Size = sizeof(Named);
    ASSERT_EQ(RegGetValueW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion",
                           L"CurrentBuildNumber", RRF_RT_REG_SZ, nullptr, Named, &Size),
              ERROR_SUCCESS);
    EXPECT_EQ(WindowsBuild(), static_cast<DWORD>(_wtoi(Named)));
}

// What the played GetProcAddress answers: RtlGetVersion as the test says, and uxtheme's
// numbered exports for the dark menus as functions that write down their calls.
struct TPlayedExports {
    enum { Absent, Fails, Succeeds } Version = Absent;
    DWORD Build = 0;
    std::string Calls;
} Played;

LONG WINAPI PlayedRtlGetVersion(OSVERSIONINFOW* Info) {
    Info->dwBuildNumber = Played.Build;
    return Played.Version == TPlayedExports::Succeeds ? 0 : static_cast<LONG>(0xC0000001);
}
int WINAPI PlayedSetMode(int Mode) {
    Played.Calls += "mode " + std::to_string(Mode) + "; ";
    return 0;
}
BOOL WINAPI PlayedAllowWindow(HWND Window, BOOL Allow) {
    Played.Calls += std::string(Window ? "window " : "no window ") + std::to_string(Allow) + "; ";
    return TRUE;
}
void WINAPI PlayedFlush() {
    Played.Calls += "flush; ";
}

FARPROC WINAPI PlayedGetProcAddress(HMODULE Module, LPCSTR Name) {
    const auto Function = [](auto* F) {
        return reinterpret_cast<FARPROC>(reinterpret_cast<void*>(F));
    };
    if (IS_INTRESOURCE(Name) && Module && Module == GetModuleHandleW(L"uxtheme.dll")) {
        switch (LOWORD(reinterpret_cast<ULONG_PTR>(Name))) {
        case 133:
            return Function(&PlayedAllowWindow);
        case 135:
            return Function(&PlayedSetMode);
        case 136:
            return Function(&PlayedFlush);
        default:
            return nullptr;
        }
    }
    if (!IS_INTRESOURCE(Name) && lstrcmpA(Name, "RtlGetVersion") == 0)
        return Played.Version == TPlayedExports::Absent ? nullptr : Function(&PlayedRtlGetVersion);
    return GetProcAddress(Module, Name);
}

// The build is the system's own answer; where ntdll has none, or gives none, the registry's.
TEST(DarkMenuTest, TheBuildIsTheSystemsAnswerElseTheRegistrys) {
    wchar_t Named[16] = L"";
    DWORD Size = sizeof(Named);
    ASSERT_EQ(RegGetValueW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion",
                           L"CurrentBuildNumber", RRF_RT_REG_SZ, nullptr, Named, &Size),
              ERROR_SUCCESS);
    const DWORD Registry = static_cast<DWORD>(_wtoi(Named));
    ASSERT_NE(Registry, 22631u);
    const TPlayedImport Import("kernel32.dll", "GetProcAddress",
                               reinterpret_cast<void*>(&PlayedGetProcAddress));
    const struct {
        decltype(Played.Version) Version;
        DWORD Build;
    } Cases[] = {{TPlayedExports::Succeeds, 22631},
                 {TPlayedExports::Fails, Registry},
                 {TPlayedExports::Absent, Registry}};
    for (const auto& C : Cases) {
        Played.Version = C.Version;
        Played.Build = 22631;
        EXPECT_EQ(WindowsBuild(), C.Build) << C.Version;
    }
}

// The menus are asked dark or not through uxtheme's numbers, on a system whose build knows
// them: the process's mode, the owner's opt-in where there is an owner, and a flush of the
// menus drawn before. The build is read once in a process, so the test runs in one of its own.
TEST(DarkMenuDeathTest, TheNumberedExportsAreCalledInTurn) {
    EXPECT_EXIT(
        {
            const TPlayedImport Import("kernel32.dll", "GetProcAddress",
                                       reinterpret_cast<void*>(&PlayedGetProcAddress));
            Played.Version = TPlayedExports::Succeeds;
            Played.Build = 17763;
            PreferDarkMenus(GetDesktopWindow(), true);
            PreferDarkMenus(nullptr, false);
            PreferDarkMenus(GetDesktopWindow(), false);
            std::fputs(Played.Calls.c_str(), stderr);
            std::exit(0);
        },
        testing::ExitedWithCode(0),
        "^mode 2; window 1; flush; mode 0; flush; mode 0; window 0; flush; $");
}

// The hint is drawn in the system's info pair, read back from the screen.
TEST(HintLookTest, HintIsDrawnInTheInfoColours) {
    TPlayedSystem System;
    System.HighContrast = true;
    THintWindow Hint;
    Hint.ShowText("海の日", {300, 300});
    UpdateWindow(Hint.Handle());
    RECT Client;
    GetClientRect(Hint.Handle(), &Client);
    POINT Origin{0, 0};
    ClientToScreen(Hint.Handle(), &Origin);
    TDibSurface Surface(Client.right, Client.bottom);
    const COLORREF Back = Scheme.at(COLOR_INFOBK), Text = Scheme.at(COLOR_INFOTEXT);
    // The screen shows the window once the system has put its pixels there.
    PumpUntil(
        [&] {
            const TScreenDC Screen(GetDC(nullptr));
            BitBlt(Surface.DC(), 0, 0, Client.right, Client.bottom, Screen.Get(), Origin.x,
                   Origin.y, SRCCOPY);
            return Surface.CountIn(Surface.Bounds(), Back) > Client.right * Client.bottom / 2;
        },
        2000);
    int Outside = 0;
    for (int Y = 0; Y < Client.bottom; ++Y)
        for (int X = 0; X < Client.right; ++X)
            Outside += !OfTheScheme(Surface.Pixel(X, Y), {{COLOR_INFOBK, COLOR_INFOTEXT}});
    EXPECT_EQ(Outside, 0);
    EXPECT_GT(Surface.CountIn(Surface.Bounds(), Back), Client.right * Client.bottom / 2);
    EXPECT_GT(Surface.CountIn(Surface.Bounds(), Text), 5);
}

} // namespace
