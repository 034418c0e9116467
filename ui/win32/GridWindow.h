#pragma once
// The child window that shows a grid: it turns mouse, key, character, wheel, focus and size
// messages into the grid's portable calls, paints it through one path with a GDI canvas, and
// opens the grid's popup menu on a right-button release, Shift+F10 or the menu key. A key
// that the grid takes brings it the focus and shows the window's keyboard cues.

#include "ui/Grid.h"
#include "ui/win32/Controls.h"
#include "ui/win32/GdiCanvas.h"
#include "ui/win32/Menus.h"
#include "ui/win32/Window.h"

#include <functional>
#include <memory>
#include <string>

class TGridWindow final : public TControl, public TWindow, public TGridHost {
public:
    using TControl::TControl;
    // Out of line: the shipped exes' link-time optimisation otherwise finds the destructor and
    // its thunks defined twice (GCC's MinGW targets, a class with more than one base).
    ~TGridWindow() override;

    void SetGrid(TCustomGrid* Grid) { FGrid = Grid; }
    TCustomGrid* Grid() const { return FGrid; }
    TPopupMenu* PopupMenu = nullptr;
    // What a screen reader calls a cell; "" leaves the cell out (one without a day).
    std::function<std::string(int ACol, int ARow)> OnCellName;

    bool IsWindowed() const override { return true; }
    void CreateWindowIn(HWND Parent) override;
    void InvalidateRect(const TRect& Rect) override;
    void SetFocus() override;
    bool Focused() const override;
    bool ShowsFocus() const override;

protected:
    void BoundsChanged() override;
    void UiStateChanged() override;
    LRESULT WndProc(UINT Msg, WPARAM WParam, LPARAM LParam) override;

private:
    void PaintOn(HDC DC, const TRect& Clip);
    void HintAt(int X, int Y);
    void KeyUsed();

    TCustomGrid* FGrid = nullptr;
    std::shared_ptr<TGdiFontCache> FFonts = std::make_shared<TGdiFontCache>();
    int FWheel = 0; // wheel movement not yet a whole step
    bool FTracking = false;
};
