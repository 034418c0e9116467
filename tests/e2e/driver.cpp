// The end-to-end tests' eyes and hands inside Wine: it finds the calendar's windows, reads
// their places, styles and the screen's pixels, tells whether a text is shown, lists the
// items of an open popup menu and sends input, so that the shell scripts can check what a
// user sees. Every wait polls with a time limit, so no test depends on the machine's speed.
//
// Usage: velmo_e2e_driver COMMAND [ARGS...]; prints its findings, exits 0 on success, 1 when
// what was asked for did not hold in time, 2 on a usage error.

#include "tests/e2e/Screen.h"
#include "tests/e2e/Support.h"
#include "tests/win32/accessible/AccessibleClient.h"
#include "ui/win32/Window.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>

namespace {

constexpr int GridCells = 7;

// A figure of the calendar's at 96 dpi, in pixels at its window's DPI.
int Scaled(int Value) {
    return ScaleBy(Value, WindowDpi(Velmo()));
}

// The calendar's cells.
int CellWidth() {
    return Scaled(30);
}
int CellHeight() {
    return Scaled(25);
}

// An area given at 96 dpi in the window, on the screen.
RECT InWindow(const RECT& R, const RECT& Window) {
    return {Window.left + Scaled(R.left), Window.top + Scaled(R.top), Window.left + Scaled(R.right),
            Window.top + Scaled(R.bottom)};
}

// Where the header's labels lie in the window, with room for any width of their text.
constexpr RECT YearArea{8, 4, 56, 31}, MonthArea{81, 4, 131, 31};

// window [--wait MS] [--until visible|hidden|topmost|normal|iconic|restored]: the calendar
// window as "X Y W H VISIBLE TOPMOST", once the state holds (restored: shown, not minimised).
int CmdWindow(const TArgs& Args) {
    const std::wstring Until = Option(Args, L"--until");
    const bool Held = WaitFor(WaitOption(Args), [&] {
        const HWND W = Velmo();
        if (!W) return false;
        const bool Visible = IsWindowVisible(W);
        const bool Topmost = GetWindowLongW(W, GWL_EXSTYLE) & WS_EX_TOPMOST;
        if (Until == L"visible") return Visible;
        if (Until == L"hidden") return !Visible;
        if (Until == L"topmost") return Topmost;
        if (Until == L"normal") return !Topmost;
        if (Until == L"iconic") return IsIconic(W) != FALSE;
        if (Until == L"restored") return Visible && !IsIconic(W);
        return true;
    });
    const HWND W = Velmo();
    if (!W) {
        Print("none");
        return 1;
    }
    RECT R;
    GetWindowRect(W, &R);
    Print(RectText(R) + " " + (IsWindowVisible(W) ? "1" : "0") + " " +
          ((GetWindowLongW(W, GWL_EXSTYLE) & WS_EX_TOPMOST) ? "1" : "0"));
    return Held ? 0 : 1;
}

// count: how many calendar windows exist, visible or not.
int CmdCount(const TArgs&) {
    Print(std::to_string(TopWindows(L"TVelmoForm").size()));
    return 0;
}

// grid: the grid's window on the screen, "X Y W H".
int CmdGrid(const TArgs&) {
    const HWND Grid = GridOf(Velmo());
    RECT R{};
    if (Grid) GetWindowRect(Grid, &R);
    Print(Grid ? RectText(R) : "none");
    return Grid ? 0 : 1;
}

// pixel X Y [X Y ...]: the screen's colour at each point as rrggbb.
int CmdPixel(const TArgs& Args) {
    if (Args.size() < 2 || Args.size() % 2) return 2;
    const TScreenShot Shot({0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)});
    for (size_t I = 0; I + 1 < Args.size(); I += 2)
        Print(Hex(Shot.At(_wtoi(Args[I].c_str()), _wtoi(Args[I + 1].c_str()))));
    return 0;
}

// syscolor NAME...: the desktop scheme's colours (face, highlight, shadow, windowtext,
// infobk) as rrggbb.
int CmdSysColor(const TArgs& Args) {
    const std::map<std::wstring, int> Names = {{L"face", COLOR_BTNFACE},
                                               {L"highlight", COLOR_BTNHIGHLIGHT},
                                               {L"shadow", COLOR_BTNSHADOW},
                                               {L"windowtext", COLOR_WINDOWTEXT},
                                               {L"infobk", COLOR_INFOBK}};
    for (const std::wstring& Name : Args) {
        const auto Found = Names.find(Name);
        if (Found == Names.end()) return 2;
        Print(Hex(SysColor(Found->second)));
    }
    return 0;
}

// brightness: the calendar window's mean brightness on the screen, in percent of white, the
// mean of its pixels' red, green and blue.
int CmdBrightness(const TArgs&) {
    const HWND W = Velmo();
    if (!W) return 1;
    RECT R;
    GetWindowRect(W, &R);
    const TScreenShot Shot(R);
    double Sum = 0;
    for (int Y = R.top; Y < R.bottom; ++Y)
        for (int X = R.left; X < R.right; ++X) {
            const uint32_t C = Shot.At(X, Y);
            Sum += (C >> 16 & 0xFF) + (C >> 8 & 0xFF) + (C & 0xFF);
        }
    const double Pixels = double(R.right - R.left) * (R.bottom - R.top);
    Print(std::to_string(int(Sum / (Pixels * 3 * 255) * 100 + 0.5)));
    return 0;
}

// settingchange AREA: tells the calendar window that a system setting changed, as Windows
// does when the user changes it (WM_SETTINGCHANGE with the area's name).
int CmdSettingChange(const TArgs& Args) {
    if (Args.size() != 1) return 2;
    DWORD_PTR Result = 0;
    return SendMessageTimeoutW(Velmo(), WM_SETTINGCHANGE, 0,
                               reinterpret_cast<LPARAM>(Args[0].c_str()), SMTO_ABORTIFHUNG, 5000,
                               &Result)
               ? 0
               : 1;
}

// The grid's seven rows of seven cells, each "BACKGROUND/INK": the colour at the cell's
// corner and the colour that most pixels unlike it have ("-" for a cell without ink).
std::vector<std::vector<std::string>> Cells() {
    std::vector<std::vector<std::string>> Rows;
    const HWND Grid = GridOf(Velmo());
    if (!Grid) return Rows;
    RECT R;
    GetWindowRect(Grid, &R);
    const TScreenShot Shot(R);
    const int CellW = CellWidth(), CellH = CellHeight();
    for (int Row = 0; Row < GridCells; ++Row) {
        Rows.emplace_back();
        for (int Col = 0; Col < GridCells; ++Col) {
            const int Left = R.left + Col * CellW, Top = R.top + Row * CellH;
            const uint32_t Background = Shot.At(Left + 1, Top + 1);
            std::map<uint32_t, int> Ink;
            for (int Y = Top; Y < Top + CellH; ++Y)
                for (int X = Left; X < Left + CellW; ++X)
                    if (Shot.At(X, Y) != Background) ++Ink[Shot.At(X, Y)];
            uint32_t Most = 0;
            int Count = 0;
            for (const auto& [Color, N] : Ink)
                if (N > Count) Most = Color, Count = N;
            Rows.back().push_back(Hex(Background) + "/" + (Count ? Hex(Most) : std::string("-")));
        }
    }
    return Rows;
}

void PrintCells(const std::vector<std::vector<std::string>>& Rows) {
    for (const auto& Row : Rows) {
        std::string Line;
        for (const std::string& Cell : Row)
            Line += (Line.empty() ? "" : " ") + Cell;
        Print(Line);
    }
}

// cells: the grid, one line per row.
int CmdCells(const TArgs&) {
    const auto Rows = Cells();
    PrintCells(Rows);
    return Rows.empty() ? 1 : 0;
}

// painted [--wait MS] [--face rrggbb]: waits until the window is visible with its header
// (in the system's button face, or in the colour given) and its row of day names drawn;
// otherwise says what it saw last.
int CmdPainted(const TArgs& Args) {
    const std::wstring Given = Option(Args, L"--face");
    const uint32_t Face =
        Given.empty() ? SysColor(COLOR_BTNFACE) : wcstoul(Given.c_str(), nullptr, 16);
    std::string Seen;
    const bool Painted = WaitFor(WaitOption(Args), [&] {
        const HWND W = Velmo();
        const HWND Grid = GridOf(W);
        if (!W || !Grid) return Seen = "no window", false;
        if (!IsWindowVisible(W)) return Seen = "window not visible", false;
        RECT Form, Cells;
        GetWindowRect(W, &Form);
        GetWindowRect(Grid, &Cells);
        const TScreenShot Shot(Form);
        const RECT Sunday{Cells.left, Cells.top, Cells.left + CellWidth(),
                          Cells.top + CellHeight()};
        // A point of the header between the year and the "<" button.
        const uint32_t Header = Shot.At(Form.left + Scaled(55), Form.top + Scaled(30));
        const int Ink = InkOf(Shot, Sunday).Count();
        Seen = "window at " + RectText(Form) + ", header " + Hex(Header) + ", " +
               std::to_string(Ink) + " ink pixels in the first day name";
        return Header == Face && Ink > 0;
    });
    Print(Painted ? "painted" : "not painted: " + Seen);
    return Painted ? 0 : 1;
}

// month YEAR MONTH [--wait MS]: waits until the header shows the year and the two-digit
// month and the grid's cells with a day are those of that month, day 1 in row 1.
int CmdMonth(const TArgs& Args) {
    if (Args.size() < 2) return 2;
    using namespace std::chrono;
    const int Year = _wtoi(Args[0].c_str()), Month = _wtoi(Args[1].c_str());
    const year_month_day First{year{Year}, month{static_cast<unsigned>(Month)}, day{1}};
    const int FirstColumn = static_cast<int>(weekday{sys_days{First}}.c_encoding());
    const int Days = static_cast<int>(unsigned{year_month_day_last{
        year{Year}, month_day_last{month{static_cast<unsigned>(
                        Month)}}}.day()});
    wchar_t TwoDigits[8];
    swprintf(TwoDigits, 8, L"%.2d", Month);
    const LOGFONTW Font = HeaderFont(Scaled(-15));
    const TInkMask YearInk = InkOfText(std::to_wstring(Year), Font);
    const TInkMask MonthInk = InkOfText(TwoDigits, Font);
    bool YearShown = false, MonthShown = false, Layout = false;
    std::vector<std::vector<std::string>> Rows;
    const bool Held = WaitFor(WaitOption(Args), [&] {
        const HWND W = Velmo();
        if (!W) return false;
        RECT Form;
        GetWindowRect(W, &Form);
        const TScreenShot Shot(Form);
        YearShown = InkOf(Shot, InWindow(YearArea, Form)) == YearInk;
        MonthShown = InkOf(Shot, InWindow(MonthArea, Form)) == MonthInk;
        Rows = Cells();
        Layout = Rows.size() == GridCells;
        for (int Row = 1; Layout && Row < GridCells; ++Row)
            for (int Col = 0; Col < GridCells; ++Col) {
                const int Day = Col - FirstColumn + 1 + 7 * (Row - 1);
                const bool HasDay = Day >= 1 && Day <= Days;
                const bool HasInk = Rows[Row][Col].back() != '-';
                Layout = Layout && HasDay == HasInk;
            }
        return YearShown && MonthShown && Layout;
    });
    Print(std::string("year ") + (YearShown ? "shown" : "differs") + ", month " +
          (MonthShown ? "shown" : "differs") + ", days " + (Layout ? "laid out" : "differ"));
    if (!Held) PrintCells(Rows);
    return Held ? 0 : 1;
}

// menu [--wait MS]: the open popup menu: "menu X Y W H", then one line per item,
// "INDEX<TAB>FLAGS<TAB>X Y W H<TAB>TEXT" with FLAGS sep, grey, checked (comma-joined) or "-".
int CmdMenu(const TArgs& Args) {
    HWND Window = nullptr;
    if (!WaitFor(WaitOption(Args), [&] { return (Window = VisibleTop(L"#32768")) != nullptr; })) {
        Print("none");
        return 1;
    }
    RECT R;
    GetWindowRect(Window, &R);
    Print("menu " + RectText(R));
    std::string Items;
    const bool Read = ProbeMenu(Window, Items);
    std::fwrite(Items.data(), 1, Items.size(), stdout);
    return Read ? 0 : 1;
}

// menu-gone [--wait MS]: waits until no popup menu is open.
int CmdMenuGone(const TArgs& Args) {
    return WaitFor(WaitOption(Args), [] { return VisibleTop(L"#32768") == nullptr; }) ? 0 : 1;
}

// hint [--wait MS] [--text TEXT | --hidden]: waits until the hint window is visible - when
// TEXT is given, showing it in the tooltip font and holding it as its window text - or with
// --hidden until none is. Prints "VISIBLE X Y W H INK WINDOW-TEXT", INK telling whether the
// hint's pixels are those of TEXT.
int CmdHint(const TArgs& Args) {
    const std::wstring Text = Option(Args, L"--text");
    const bool Hidden = std::find(Args.begin(), Args.end(), L"--hidden") != Args.end();
    const TInkMask Expected = InkOfText(Text, StatusFont());
    bool InkMatches = false;
    RECT R{};
    wchar_t Shown[256] = {};
    const bool Held = WaitFor(WaitOption(Args), [&] {
        const HWND Hint = VisibleTop(L"VelmoHint");
        if (!Hint) return Hidden;
        if (Hidden) return false;
        GetWindowRect(Hint, &R);
        GetWindowTextW(Hint, Shown, 256);
        // Inside the one-pixel border.
        const RECT Client{R.left + 1, R.top + 1, R.right - 1, R.bottom - 1};
        InkMatches = !Text.empty() && InkOf(TScreenShot(Client), Client) == Expected;
        return Text.empty() || (InkMatches && Text == Shown);
    });
    Print(std::string(VisibleTop(L"VelmoHint") ? "1 " : "0 ") + RectText(R) +
          (InkMatches ? " ink-matches " : " ink-differs ") + Utf8(Shown));
    return Held ? 0 : 1;
}

// current-day [--wait MS] [--starts TEXT]: what a screen reader hears as the grid's current
// day, from another process as a reader asks: the name of the table's focused child, once
// it starts with TEXT.
int CmdCurrentDay(const TArgs& Args) {
    const std::string Starts = Utf8(Option(Args, L"--starts"));
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    const TAccessibleClient Client;
    std::string Name = "none";
    const bool Held = WaitFor(WaitOption(Args), [&] {
        const HWND Grid = GridOf(Velmo());
        if (!Grid) return false;
        TReference<IAccessible> Table(Client.Window(Grid));
        if (!Table) return false;
        VARIANT Focus{};
        if (Table->get_accFocus(&Focus) != S_OK || Focus.vt != VT_I4)
            return Name = "no focus", false;
        Name = Client.Name(Table.Get(), Focus.lVal);
        return Name.rfind(Starts, 0) == 0;
    });
    Print(Name);
    CoUninitialize();
    return Held ? 0 : 1;
}

// names [--wait MS] [--until TEXT] [--header 1]: what a screen reader reads for each day of
// the month shown (and each row's header, where the rows have one), one a line, from the
// calendar's table in its process; waits until a name holds TEXT. With --header, the
// window's own children instead: the header's labels and buttons, one a line.
int CmdNames(const TArgs& Args) {
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    const TAccessibleClient Client;
    const std::string Until = Utf8(Option(Args, L"--until"));
    const bool Header = !Option(Args, L"--header").empty();
    std::string Names;
    const bool Held = WaitFor(WaitOption(Args), [&] {
        Names.clear();
        const HWND W = Velmo();
        TReference<IAccessible> Root(W ? Client.Window(W) : nullptr);
        if (Header && Root) {
            LONG Count = 0;
            if (Root->get_accChildCount(&Count) != S_OK) return false;
            for (long Id = 1; Id < Count; ++Id) // all but the grid, the last
                Names += Client.Name(Root.Get(), Id) + "\n";
            return Until.empty() || Names.find(Until) != std::string::npos;
        }
        IDispatch* Dispatch = nullptr;
        if (!Root || Root->get_accChild(TAccessibleClient::Child(7), &Dispatch) != S_OK ||
            !Dispatch)
            return false;
        IAccessible* Found = nullptr;
        Dispatch->QueryInterface(__uuidof(IAccessible), reinterpret_cast<void**>(&Found));
        Dispatch->Release();
        TReference<IAccessible> Table(Found);
        LONG Count = 0;
        if (!Table || Table->get_accChildCount(&Count) != S_OK) return false;
        for (long Id = 8; Id <= Count; ++Id) // after the seven day names
            Names += Client.Name(Table.Get(), Id) + "\n";
        return Until.empty() || Names.find(Until) != std::string::npos;
    });
    if (!Names.empty()) Names.pop_back();
    Print(Names);
    return Held ? 0 : 1;
}

// close: asks the calendar window to close, as the system would.
int CmdClose(const TArgs&) {
    const HWND W = Velmo();
    return W && PostMessageW(W, WM_CLOSE, 0, 0) ? 0 : 1;
}

// keys NAME...: presses and releases each key in turn (down, up, left, right, return,
// escape, f10, apps, shift, or a number as a virtual-key code); "shift+f10" holds the keys
// joined by "+" down together, released in the reverse order.
int CmdKeys(const TArgs& Args) {
    const std::map<std::wstring, WORD> Names = {
        {L"down", VK_DOWN},     {L"up", VK_UP},         {L"left", VK_LEFT}, {L"right", VK_RIGHT},
        {L"return", VK_RETURN}, {L"escape", VK_ESCAPE}, {L"f10", VK_F10},   {L"apps", VK_APPS},
        {L"shift", VK_SHIFT},   {L"ctrl", VK_CONTROL}};
    const auto Key = [&](const std::wstring& Name) {
        const auto Found = Names.find(Name);
        return Found != Names.end() ? Found->second : static_cast<WORD>(_wtoi(Name.c_str()));
    };
    const auto Press = [](WORD Key, DWORD Flags) {
        INPUT In{};
        In.type = INPUT_KEYBOARD;
        In.ki.wVk = Key;
        In.ki.dwFlags = Flags;
        return In;
    };
    std::vector<INPUT> Inputs;
    for (const std::wstring& Chord : Args) {
        std::vector<WORD> Keys;
        for (size_t Start = 0, Plus; Start <= Chord.size(); Start = Plus + 1) {
            Plus = std::min(Chord.find(L'+', Start), Chord.size());
            Keys.push_back(Key(Chord.substr(Start, Plus - Start)));
            if (!Keys.back()) return 2;
        }
        for (WORD K : Keys)
            Inputs.push_back(Press(K, 0));
        for (auto K = Keys.rbegin(); K != Keys.rend(); ++K)
            Inputs.push_back(Press(*K, KEYEVENTF_KEYUP));
    }
    const UINT Sent = SendInput(static_cast<UINT>(Inputs.size()), Inputs.data(), sizeof(INPUT));
    return Sent == Inputs.size() ? 0 : 1;
}

// clipboard [--wait MS] [--text TEXT]: the clipboard's Unicode text, as another program
// reads it; with TEXT, waits until it is that.
int CmdClipboard(const TArgs& Args) {
    const std::string Expected = Utf8(Option(Args, L"--text"));
    const bool Any = Option(Args, L"--text").empty();
    std::string Text = "(none)";
    const bool Held = WaitFor(WaitOption(Args), [&] {
        if (!OpenClipboard(nullptr)) return false;
        Text = "(none)";
        if (const HANDLE Data = GetClipboardData(CF_UNICODETEXT)) {
            if (const auto* Chars = static_cast<const wchar_t*>(GlobalLock(Data))) {
                Text = Utf8(Chars);
                GlobalUnlock(Data);
            }
        }
        CloseClipboard();
        return Any || Text == Expected;
    });
    Print(Text);
    return Held ? 0 : 1;
}

// ime-windows: how many windows of the input method (class "IME") the calendar's thread has.
int CmdImeWindows(const TArgs&) {
    const HWND W = Velmo();
    if (!W) {
        Print("none");
        return 1;
    }
    int Count = 0;
    EnumThreadWindows(
        GetWindowThreadProcessId(W, nullptr),
        [](HWND Window, LPARAM Found) -> BOOL {
            wchar_t Class[16] = {};
            GetClassNameW(Window, Class, 16);
            if (lstrcmpiW(Class, L"IME") == 0) ++*reinterpret_cast<int*>(Found);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&Count));
    Print(std::to_string(Count));
    return 0;
}

} // namespace

int main() {
    return RunCommand({
        {L"window", CmdWindow},
        {L"count", CmdCount},
        {L"grid", CmdGrid},
        {L"pixel", CmdPixel},
        {L"cells", CmdCells},
        {L"painted", CmdPainted},
        {L"month", CmdMonth},
        {L"menu", CmdMenu},
        {L"menu-gone", CmdMenuGone},
        {L"hint", CmdHint},
        {L"names", CmdNames},
        {L"close", CmdClose},
        {L"current-day", CmdCurrentDay},
        {L"keys", CmdKeys},
        {L"clipboard", CmdClipboard},
        {L"syscolor", CmdSysColor},
        {L"brightness", CmdBrightness},
        {L"settingchange", CmdSettingChange},
        {L"ime-windows", CmdImeWindows},
    });
}
