#include "ui/win32/Menus.h"

#include "ui/win32/Application.h"
#include "ui/win32/Utf.h"

namespace {

struct TMenuTraits {
    static bool IsValid(HMENU Menu) { return Menu != nullptr; }
    static void Adopted() {}
    static void Release(HMENU Menu) { DestroyMenu(Menu); }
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
    const UINT Chosen = static_cast<UINT>(
        TrackPopupMenu(Menu.Get(), TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD,
                       X, Y, 0, Owner, nullptr));
    if (Origin == poNotificationIcon) PostMessageW(Owner, WM_NULL, 0, 0);
    if (Chosen >= 1 && Chosen <= Items.size() && Items[Chosen - 1].Action)
        Items[Chosen - 1].Action->Execute();
}
