#include "ui/win32/Menus.h"

#include "ui/Mnemonics.h"
#include "ui/win32/Application.h"
#include "ui/win32/Utf.h"

namespace {

struct TMenuTraits {
    static bool IsValid(HMENU Menu) { return Menu != nullptr; }
    static void Adopted() {}
    static bool Release(HMENU Menu) { return DestroyMenu(Menu); }
};

// The top level's items of the menu being tracked, and the one a shared letter chose; a menu
// holds its thread until it closes, so there is one at a time.
struct TTracking {
    std::vector<const TAction*> Items;
    int Chosen = -1;
};
TTracking* Tracking = nullptr;

// A callback of the system's: stdcall on 32-bit Windows, so no lambda.
BOOL CALLBACK CountMenuWindow(HWND Window, LPARAM Count) {
    wchar_t Class[8] = {};
    GetClassNameW(Window, Class, 8);
    if (lstrcmpW(Class, L"#32768") == 0 && IsWindowVisible(Window))
        ++*reinterpret_cast<int*>(Count);
    return TRUE;
}

// The menu windows this thread shows: the menu's own and one for each open submenu.
int OpenMenuWindows() {
    int Count = 0;
    EnumThreadWindows(GetCurrentThreadId(), &CountMenuWindow, reinterpret_cast<LPARAM>(&Count));
    return Count;
}

// Sees each message of the menu's own loop before the menu does, since the menu would not
// ask the owner about a letter that items have (see ui/Mnemonics.h): a letter that greyed
// items share with the one that can act is taken here, for that one, and the menu closes as
// after a choice, on Windows and on Wine alike. A letter typed while a submenu is open is
// the submenu's.
LRESULT CALLBACK MenuFilter(int Code, WPARAM WParam, LPARAM LParam) {
    const MSG* Msg = reinterpret_cast<const MSG*>(LParam);
    if (Code == MSGF_MENU && Tracking && Tracking->Chosen < 0 && Msg->message == WM_CHAR &&
        OpenMenuWindows() == 1) {
        const int Target =
            SharedMnemonicTarget(Tracking->Items, static_cast<char32_t>(Msg->wParam));
        if (Target >= 0) {
            Tracking->Chosen = Target;
            EndMenu();
            return 1;
        }
    }
    return CallNextHookEx(nullptr, Code, WParam, LParam);
}

struct THookTraits {
    static bool IsValid(HHOOK Hook) { return Hook != nullptr; }
    static void Adopted() {}
    static bool Release(HHOOK Hook) { return UnhookWindowsHookEx(Hook); }
};

// Appends Items to Menu; each action's command id is its place in Commands plus one.
void AppendItems(HMENU Menu, const std::vector<TMenuItem>& Items, std::vector<TAction*>& Commands) {
    for (const TMenuItem& Item : Items) {
        if (!Item.Items.empty()) {
            const HMENU Sub = CreatePopupMenu();
            AppendItems(Sub, Item.Items, Commands);
            // Once appended, the submenu goes with its menu; otherwise it goes here.
            if (!AppendMenuW(Menu, MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(Sub),
                             Widen(Item.Caption).c_str()))
                TOwnedHandle<HMENU, TMenuTraits> Unused(Sub);
            continue;
        }
        TAction* A = Item.Action;
        if (!A) {
            AppendMenuW(Menu, MF_SEPARATOR, 0, nullptr);
            continue;
        }
        Commands.push_back(A);
        const UINT Flags =
            MF_STRING | (A->Enabled ? MF_ENABLED : MF_GRAYED) | (A->Checked ? MF_CHECKED : 0);
        AppendMenuW(Menu, Flags, Commands.size(), Widen(A->Caption).c_str());
    }
}

} // namespace

void TPopupMenu::Popup(int X, int Y, TPopupOrigin Origin) {
    Application.CancelHint();
    if (OnPopup) OnPopup(this);
    Application.UpdateActions(); // the items show the states of this moment
    const TOwnedHandle<HMENU, TMenuTraits> Menu(CreatePopupMenu());
    std::vector<TAction*> Commands;
    AppendItems(Menu.Get(), Items, Commands);
    // A menu opened from the notification icon only closes on a click elsewhere when its
    // owner is the foreground window, and only after the owner has seen one more message.
    if (Origin == poNotificationIcon) SetForegroundWindow(Owner);
    TTracking Track;
    for (const TMenuItem& Item : Items)
        Track.Items.push_back(Item.Action);
    UINT Chosen = 0;
    {
        Tracking = &Track;
        const struct TEnd {
            ~TEnd() { Tracking = nullptr; }
        } End;
        const TOwnedHandle<HHOOK, THookTraits> Filter(
            SetWindowsHookExW(WH_MSGFILTER, &MenuFilter, nullptr, GetCurrentThreadId()));
        Chosen = static_cast<UINT>(TrackPopupMenu(
            Menu.Get(), TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD, X, Y, 0,
            Owner, nullptr));
    }
    if (Origin == poNotificationIcon) PostMessageW(Owner, WM_NULL, 0, 0);
    if (Track.Chosen >= 0) {
        if (TAction* A = Items[static_cast<size_t>(Track.Chosen)].Action) A->Execute();
    } else if (Chosen >= 1 && Chosen <= Commands.size()) {
        Commands[Chosen - 1]->Execute();
    }
}
