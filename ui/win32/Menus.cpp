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

// The items of the menu being tracked, and the one a shared letter chose; a menu holds its
// thread until it closes, so there is one at a time.
struct TTracking {
    std::vector<const TAction*> Items;
    int Chosen = -1;
};
TTracking* Tracking = nullptr;

// Sees each message of the menu's own loop before the menu does, since the menu would not
// ask the owner about a letter that items have (see ui/Mnemonics.h): a letter that greyed
// items share with the one that can act is taken here, for that one, and the menu closes as
// after a choice, on Windows and on Wine alike.
LRESULT CALLBACK MenuFilter(int Code, WPARAM WParam, LPARAM LParam) {
    const MSG* Msg = reinterpret_cast<const MSG*>(LParam);
    if (Code == MSGF_MENU && Tracking && Tracking->Chosen < 0 && Msg->message == WM_CHAR) {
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

} // namespace

void TPopupMenu::Popup(int X, int Y, TPopupOrigin Origin) {
    Application.CancelHint();
    Application.UpdateActions(); // the items show the states of this moment
    const TOwnedHandle<HMENU, TMenuTraits> Menu(CreatePopupMenu());
    for (size_t I = 0; I < Items.size(); ++I) {
        const TAction* A = Items[I].Action;
        if (!A) {
            AppendMenuW(Menu.Get(), MF_SEPARATOR, 0, nullptr);
            continue;
        }
        const UINT Flags =
            MF_STRING | (A->Enabled ? MF_ENABLED : MF_GRAYED) | (A->Checked ? MF_CHECKED : 0);
        AppendMenuW(Menu.Get(), Flags, I + 1, Widen(A->Caption).c_str());
    }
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
    if (Track.Chosen >= 0) Chosen = static_cast<UINT>(Track.Chosen) + 1;
    if (Origin == poNotificationIcon) PostMessageW(Owner, WM_NULL, 0, 0);
    if (Chosen >= 1 && Chosen <= Items.size() && Items[Chosen - 1].Action)
        Items[Chosen - 1].Action->Execute();
}
