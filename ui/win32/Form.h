#pragma once
// A borderless top-level window with the controls of its layout. Windowless controls are
// painted together off screen and copied in one piece; windowed ones (the grid) get their
// own child windows. Figures are at 96 dpi and follow the monitor's DPI.

#include "ui/win32/Controls.h"
#include "ui/win32/Window.h"

#include <functional>
#include <memory>

class TAccessibility;

class TForm : public TControl, public TWindow {
public:
    // The window class names the form to other programs, such as tests looking for it.
    TForm(const wchar_t* ClassName, int ClientWidth, int ClientHeight);
    ~TForm() override;

    // Lays the form out and runs OnCreate. The window itself is made later, when first
    // needed (HandleNeeded), where the form stands by then: so it is mapped once, in its
    // place, and never seen moving there.
    void CreateForm();
    // Makes the window, hidden and owned by the application, at the form's place and
    // z-order, if it has none yet.
    void HandleNeeded();
    // A minimised window counts as hidden: the user cannot see it either.
    bool Visible() const { return Handle() && IsWindowVisible(Handle()) && !IsIconic(Handle()); }
    void Show();
    void Hide();
    // Runs OnClose and destroys the window; closing the main form ends the program.
    void Close();
    // Shows the window, restored when minimised, above the others, without activating it.
    void BringToFront();

    // The outer bounds in screen pixels; those it is restored to while minimised. A form
    // without a window keeps its place and z-order for the window it will make.
    int Left() const;
    int Top() const;
    int Width() const;
    int Height() const;
    void SetLeft(int Value) { SetPosition(Value, Top()); }
    void SetTop(int Value) { SetPosition(Left(), Value); }
    void SetPosition(int X, int Y);
    // Above every window that is not top-most, or not.
    void SetTopMost(bool Value);
    // A new client size at 96 dpi: the window takes it at its DPI, keeping its top left.
    void SetClientSize(int Width, int Height);

    UINT Dpi() const { return FDpi; }
    int Scale(int Value) const { return MulDiv(Value, static_cast<int>(FDpi), 96); }
    void InvalidateArea(const TRect& Rect);
    void Invalidate() { InvalidateArea({0, 0, 1 << 15, 1 << 15}); }

    // The form as screen readers see it. It exists only once a client has asked for it
    // (WM_GETOBJECT to the form or to a control's window), so that nobody pays for it
    // otherwise; until then this is null and no event is sent.
    TAccessibility* Accessibility() const { return FAccessibility.get(); }
    // Answers WM_GETOBJECT sent to Window, the form's or a control's; 0 leaves it to the
    // system.
    LRESULT AccessibleObject(HWND Window, WPARAM WParam, LPARAM LParam);

    std::string Caption;
    TNotifyEvent OnCreate;
    TNotifyEvent OnShow;
    TNotifyEvent OnClose;
    // After the form has taken its monitor's DPI: once at creation, before OnCreate, and
    // after every change.
    TNotifyEvent OnDpiChanged;
    // Messages the program handles itself; true when it has.
    std::function<bool(UINT Msg, WPARAM WParam, LPARAM LParam, LRESULT& Result)> OnMessage;

protected:
    LRESULT WndProc(UINT Msg, WPARAM WParam, LPARAM LParam) override;

private:
    RECT Bounds() const;
    // WM_PAINT and WM_PRINTCLIENT: Area of the client area onto DC.
    void PaintArea(HDC DC, const RECT& Area);
    void PaintControls(HDC DC, TControl& Control);
    TControl* ControlAt(TControl& Within, TPoint P);
    void MouseButton(TMouseButton Button, bool Down, LPARAM LParam);
    void MouseMoved(LPARAM LParam);
    void SetHot(TControl* Control);

    const wchar_t* FClassName;
    int FLeft = 0, FTop = 0; // the place, until there is a window
    bool FTopMost = false;   // the z-order, until there is a window
    UINT FDpi = 96;
    TControl* FHot = nullptr;      // under the cursor
    TControl* FCaptured = nullptr; // pressed with the left button, until its release
    bool FTracking = false;        // WM_MOUSELEAVE requested
    bool FIconic = false;          // minimised when last placed
    bool FClosing = false;
    bool FRouting = false; // a key or the wheel is on its way to the windowed control
    bool FDestroying = false;
    std::unique_ptr<TAccessibility> FAccessibility;
};
