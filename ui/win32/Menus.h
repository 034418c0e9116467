#pragma once
// A popup menu built from its items' actions each time it opens: captions with their "&"
// letters, greyed items for disabled actions, ticks for checked ones, and submenus that group
// items under a caption of their own.

#include "ui/Actions.h"
#include "ui/win32/Win32.h"

#include <string>
#include <vector>

struct TMenuItem {
    std::string Name;
    TAction* Action = nullptr;         // none: a separator line, or a submenu when Items has some
    std::string Caption = {};          // a submenu's caption
    std::vector<TMenuItem> Items = {}; // a submenu's items
};

enum TPopupOrigin : uint8_t { poWindow, poNotificationIcon };

class TPopupMenu : public TObject {
public:
    std::vector<TMenuItem> Items;
    HWND Owner = nullptr;
    // Runs as the menu opens, before its items take their actions' states.
    TNotifyEvent OnPopup;

    // Opens with its top-left corner at the screen point and runs the chosen action.
    void Popup(int X, int Y, TPopupOrigin Origin = poWindow);
};
