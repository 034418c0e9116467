// The lifecycle tests' hands for what the shell and the system do to the calendar: the
// icon's callback messages, a re-created taskbar, the end of the session. Its eyes read the
// tray's pixels, the error box and which window is in front. Every wait polls with a time
// limit, so no test depends on the machine's speed.
//
// Usage: velmo_lifecycle_driver COMMAND [ARGS...]; prints its findings, exits 0 on success, 1
// when what was asked for did not hold in time, 2 on a usage error.

#include "tests/e2e/Screen.h"
#include "tests/e2e/Support.h"

#include <shellapi.h>

#include <algorithm>
#include <cstdio>
#include <map>

namespace {

// The calendar's callback message for its icon.
constexpr UINT WM_TRAYICON = WM_USER + 100;
// Wine's own tray, shown when no tray host runs on the display; its first icon's cell.
constexpr wchar_t TrayTitle[] = L"Wine System Tray";
constexpr RECT FirstIcon{2, 2, 18, 18};
// Fewer differing pixels than this in the icon's cell is an empty cell, not an icon.
constexpr int IconInk = 20;
// How long a sent message may take before the driver gives up on the calendar.
constexpr UINT SendLimit = 5000;
// A covering window ends by itself after this long, should its test not end it.
constexpr UINT CoverLife = 30000;

HWND Tray() {
    return FindWindowW(nullptr, TrayTitle);
}

// The commonest colour of a shot's area.
uint32_t Background(const TScreenShot& Shot, const RECT& Area) {
    std::map<uint32_t, int> Count;
    for (int Y = Area.top; Y < Area.bottom; ++Y)
        for (int X = Area.left; X < Area.right; ++X)
            ++Count[Shot.At(X, Y)];
    return std::max_element(Count.begin(), Count.end(),
                            [](const auto& A, const auto& B) { return A.second < B.second; })
        ->first;
}

// How many pixels of the tray's first icon cell differ from the tray's background; 0 when
// the tray is not shown. The window manager frames the tray, so it is read by its client
// area.
int TrayIconInk(RECT& Cell) {
    const HWND W = Tray();
    RECT R{};
    POINT Origin{0, 0};
    if (!W || !IsWindowVisible(W) || !GetClientRect(W, &R) || !ClientToScreen(W, &Origin) ||
        R.right < FirstIcon.right || R.bottom < FirstIcon.bottom)
        return 0;
    OffsetRect(&R, Origin.x, Origin.y);
    Cell = FirstIcon;
    OffsetRect(&Cell, Origin.x, Origin.y);
    const TScreenShot Shot(R);
    const uint32_t Back = Background(Shot, R);
    int Ink = 0;
    for (int Y = Cell.top; Y < Cell.bottom; ++Y)
        for (int X = Cell.left; X < Cell.right; ++X)
            Ink += Shot.At(X, Y) != Back;
    return Ink;
}

// tray [--wait MS] [--until icon|empty]: "icon X Y" with the middle of the tray's first icon
// on the screen, or "empty" when the tray is hidden or shows no icon there.
int CmdTray(const TArgs& Args) {
    const std::wstring Until = Option(Args, L"--until");
    RECT Cell{};
    int Ink = 0;
    const bool Held = WaitFor(WaitOption(Args), [&] {
        Ink = TrayIconInk(Cell);
        if (Until == L"icon") return Ink >= IconInk;
        if (Until == L"empty") return Ink == 0;
        return true;
    });
    if (Ink >= IconInk)
        Print("icon " + std::to_string((Cell.left + Cell.right) / 2) + " " +
              std::to_string((Cell.top + Cell.bottom) / 2));
    else
        Print(Ink ? "empty (" + std::to_string(Ink) + " stray pixels)" : "empty");
    return Held ? 0 : 1;
}

// tip TEXT [--wait MS]: waits until a tooltip is shown whose ink is that of TEXT in the
// tooltip font; prints "tip X Y W H" with the tooltip's client area, or what it saw.
int CmdTip(const TArgs& Args) {
    if (Args.empty()) return 2;
    const TInkMask Expected = InkOfText(Args[0], StatusFont());
    std::string Seen = "none";
    const bool Shown = WaitFor(WaitOption(Args), [&] {
        for (HWND W : TopWindows(L"tooltips_class32")) {
            RECT R{};
            POINT Origin{0, 0};
            if (!IsWindowVisible(W) || !GetClientRect(W, &R) || !ClientToScreen(W, &Origin))
                continue;
            OffsetRect(&R, Origin.x, Origin.y);
            const TInkMask Ink = InkOf(TScreenShot(R), R);
            Seen = "tip " + RectText(R) + " ink " + std::to_string(Ink.Width) + "x" +
                   std::to_string(Ink.Height) + (Ink == Expected ? " matches" : " differs");
            if (Ink == Expected) return true;
        }
        return false;
    });
    Print(Seen);
    return Shown ? 0 : 1;
}

bool Send(HWND W, UINT Msg, WPARAM WParam, LPARAM LParam, DWORD_PTR& Result) {
    return W && SendMessageTimeoutW(W, Msg, WParam, LParam, SMTO_ABORTIFHUNG, SendLimit, &Result);
}

// tray-message LPARAM: the icon's callback message with a mouse message, sent, so that it
// returns once the calendar has answered it (a menu opened by it holds the answer up).
int CmdTrayMessage(const TArgs& Args) {
    if (Args.empty()) return 2;
    DWORD_PTR Result = 0;
    return Send(Velmo(), WM_TRAYICON, 0, _wtoi(Args[0].c_str()), Result) ? 0 : 1;
}

// tray-delete: takes the calendar's icon out of the tray, as a shell that restarts loses it.
// The tray knows an icon by its window and number, whichever process asks.
int CmdTrayDelete(const TArgs&) {
    NOTIFYICONDATAW Data{};
    Data.cbSize = NOTIFYICONDATAW_V1_SIZE;
    Data.hWnd = Velmo();
    Data.uID = 0;
    return Data.hWnd && Shell_NotifyIconW(NIM_DELETE, &Data) ? 0 : 1;
}

// taskbar-created: what a new taskbar says to every top-level window; returns once the
// calendar has handled it.
int CmdTaskbarCreated(const TArgs&) {
    const UINT Msg = RegisterWindowMessageW(L"TaskbarCreated");
    DWORD_PTR Result = 0;
    return Msg && Send(HWND_BROADCAST, Msg, 0, 0, Result) ? 0 : 1;
}

// end-session [--cancelled]: the system's question whether the session may end, then the
// answer that it ends (or, with --cancelled, that it goes on). Prints the calendar's reply
// to the question.
int CmdEndSession(const TArgs& Args) {
    const HWND W = Velmo();
    const bool Cancelled = std::find(Args.begin(), Args.end(), L"--cancelled") != Args.end();
    DWORD_PTR MayEnd = 0, Ignored = 0;
    if (!Send(W, WM_QUERYENDSESSION, 0, 0, MayEnd)) return 1;
    Print(MayEnd ? "may end" : "refused");
    return Send(W, WM_ENDSESSION, Cancelled ? FALSE : TRUE, 0, Ignored) ? 0 : 1;
}

struct TStatics {
    std::wstring Text;
    HWND Icon = nullptr;
};

BOOL CALLBACK CollectStatic(HWND Child, LPARAM Param) {
    auto& Found = *reinterpret_cast<TStatics*>(Param);
    wchar_t Name[16] = {}, Text[1024] = {};
    GetClassNameW(Child, Name, 16);
    if (_wcsicmp(Name, L"Static") != 0) return TRUE;
    if ((GetWindowLongW(Child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON)
        Found.Icon = Child;
    else if (GetWindowTextW(Child, Text, 1024) > 0)
        Found.Text = Text;
    return TRUE;
}

// The colour family of an icon on the screen: "red" when red pixels outnumber the blue and
// the yellow ones, as in the error icon; otherwise "other".
std::string IconColour(HWND Icon) {
    RECT R{};
    if (!Icon || !GetWindowRect(Icon, &R)) return "none";
    const TScreenShot Shot(R);
    int Red = 0, Other = 0;
    for (int Y = R.top; Y < R.bottom; ++Y)
        for (int X = R.left; X < R.right; ++X) {
            const uint32_t C = Shot.At(X, Y);
            const int Rd = C >> 16 & 0xFF, G = C >> 8 & 0xFF, B = C & 0xFF;
            if (Rd > 160 && G < 100 && B < 100)
                ++Red;
            else if ((B > 160 && Rd < 100) || (Rd > 160 && G > 160 && B < 100))
                ++Other;
        }
    return Red > Other ? "red" : "other";
}

// msgbox [--wait MS] [--answer]: the message box captioned "Velmo": "box ICON" (the icon's
// colour family) and its text on the next line; --answer then presses its button.
int CmdMsgBox(const TArgs& Args) {
    HWND Box = nullptr;
    const bool Shown = WaitFor(WaitOption(Args), [&] {
        for (HWND W : TopWindows(L"#32770")) {
            wchar_t Caption[64] = {};
            GetWindowTextW(W, Caption, 64);
            if (IsWindowVisible(W) && std::wstring(Caption) == L"Velmo") return Box = W, true;
        }
        return false;
    });
    if (!Shown) {
        Print("none");
        return 1;
    }
    TStatics Found;
    EnumChildWindows(Box, CollectStatic, reinterpret_cast<LPARAM>(&Found));
    Print("box " + IconColour(Found.Icon));
    Print(Utf8(Found.Text));
    if (std::find(Args.begin(), Args.end(), L"--answer") != Args.end())
        PostMessageW(Box, WM_COMMAND, IDOK, 0);
    return 0;
}

// foreground [--wait MS]: waits until the calendar window is the foreground window; prints
// the class of the foreground window.
int CmdForeground(const TArgs& Args) {
    const bool Held =
        WaitFor(WaitOption(Args), [] { return Velmo() && GetForegroundWindow() == Velmo(); });
    wchar_t Name[64] = L"none";
    if (const HWND W = GetForegroundWindow()) GetClassNameW(W, Name, 64);
    Print(Utf8(Name));
    return Held ? 0 : 1;
}

// order CLASS...: the visible top-level windows of those classes, top first.
int CmdOrder(const TArgs& Args) {
    std::string Line;
    for (HWND W = GetTopWindow(nullptr); W; W = GetWindow(W, GW_HWNDNEXT)) {
        wchar_t Name[64] = {};
        GetClassNameW(W, Name, 64);
        if (!IsWindowVisible(W) || std::find(Args.begin(), Args.end(), Name) == Args.end())
            continue;
        if (!Line.empty()) Line += ' ';
        Line += Utf8(Name);
    }
    Print(Line);
    return 0;
}

LRESULT CALLBACK CoverProc(HWND W, UINT Msg, WPARAM WParam, LPARAM LParam) {
    if (Msg == WM_DESTROY) PostQuitMessage(0);
    return DefWindowProcW(W, Msg, WParam, LParam);
}

// cover X Y W H: a plain white window of another program over that area, made the active
// one, until it is ended or CoverLife has passed.
int CmdCover(const TArgs& Args) {
    if (Args.size() < 4) return 2;
    const HINSTANCE Instance = GetModuleHandleW(nullptr);
    const WNDCLASSW Class{.style = 0,
                          .lpfnWndProc = CoverProc,
                          .cbClsExtra = 0,
                          .cbWndExtra = 0,
                          .hInstance = Instance,
                          .hIcon = nullptr,
                          .hCursor = LoadCursorW(nullptr, IDC_ARROW),
                          .hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)),
                          .lpszMenuName = nullptr,
                          .lpszClassName = L"VelmoCover"};
    if (!RegisterClassW(&Class)) return 1;
    const HWND W =
        CreateWindowExW(0, Class.lpszClassName, L"cover", WS_POPUP | WS_VISIBLE,
                        _wtoi(Args[0].c_str()), _wtoi(Args[1].c_str()), _wtoi(Args[2].c_str()),
                        _wtoi(Args[3].c_str()), nullptr, nullptr, Instance, nullptr);
    if (!W) return 1;
    SetForegroundWindow(W);
    SetTimer(W, 1, CoverLife, nullptr);
    MSG Msg;
    while (GetMessageW(&Msg, nullptr, 0, 0) > 0) {
        if (Msg.message == WM_TIMER && Msg.hwnd == W) DestroyWindow(W);
        DispatchMessageW(&Msg);
    }
    return 0;
}

// hold FILE SECONDS: keeps FILE open with no sharing, as another program that locks it
// would, for that long; prints "held" once it holds it.
int CmdHold(const TArgs& Args) {
    if (Args.size() < 2) return 2;
    const HANDLE File = CreateFileW(Args[0].c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (File == INVALID_HANDLE_VALUE) return 1;
    Print("held");
    std::fflush(stdout);
    Sleep(static_cast<DWORD>(_wtoi(Args[1].c_str())) * 1000);
    CloseHandle(File);
    return 0;
}

// system-message CODE: the system's own words for an error code, as it gives them to
// every program, without the line end.
int CmdSystemMessage(const TArgs& Args) {
    if (Args.empty()) return 2;
    wchar_t Text[512];
    DWORD Length =
        FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                       static_cast<DWORD>(_wtoi(Args[0].c_str())), 0, Text, 512, nullptr);
    while (Length > 0 && (Text[Length - 1] == L'\n' || Text[Length - 1] == L'\r'))
        --Length;
    if (Length == 0) return 1;
    Print(Utf8(std::wstring(Text, Length)));
    return 0;
}

} // namespace

int main() {
    return RunCommand({
        {L"tray", CmdTray},
        {L"tray-message", CmdTrayMessage},
        {L"tip", CmdTip},
        {L"tray-delete", CmdTrayDelete},
        {L"taskbar-created", CmdTaskbarCreated},
        {L"end-session", CmdEndSession},
        {L"msgbox", CmdMsgBox},
        {L"foreground", CmdForeground},
        {L"order", CmdOrder},
        {L"cover", CmdCover},
        {L"hold", CmdHold},
        {L"system-message", CmdSystemMessage},
    });
}
