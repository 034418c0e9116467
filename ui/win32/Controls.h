#pragma once
// The controls of a form that need no window of their own: panels, a bevel line, labels and
// flat buttons. The form lays them out from their 96-dpi figures, paints them all in one
// off-screen pass, and routes the mouse to the one under the cursor.

#include "ui/Actions.h"
#include "ui/Canvas.h"
#include "ui/Grid.h"
#include "ui/win32/Handles.h"

#include <functional>
#include <string>
#include <vector>

class TForm;

class TControl : public TObject {
public:
    // Left, Top, Width and Height at 96 dpi, relative to the parent's client area.
    TControl(TControl* Parent, int Left, int Top, int Width, int Height);
    TControl(const TControl&) = delete;
    TControl& operator=(const TControl&) = delete;

    TControl* Parent() const { return FParent; }
    const std::vector<TControl*>& Children() const { return FChildren; }
    TForm* Form();
    // In pixels, in the form's client coordinates.
    const TRect& BoundsRect() const { return FBounds; }
    // Places the control and its children for the form's DPI.
    void Layout(UINT Dpi);
    // Moves and sizes the control at 96 dpi, as the constructor does, and lays it out again.
    void SetDesignedBounds(int Left, int Top, int Width, int Height);
    // A new font (its height at 96 dpi); a control sized by its text is laid out again.
    void SetFont(const TFont& Value);
    void Invalidate();
    // What assistive technology calls the control when its text alone would not say it
    // ("2026年" for a label showing "2026"); empty: its own text.
    const std::string& AccessibleName() const { return FAccessibleName; }
    void SetAccessibleName(const std::string& Value);

    std::string Name;
    std::string Hint;
    bool ShowHint = false;
    TColor Color = clBtnFace;
    TFont Font; // its height is at 96 dpi
    // The light and the dark side of its raised and lowered edges; while they are the
    // system's 3D colours, the system draws the edges.
    TColor EdgeLight = clBtnHighlight;
    TColor EdgeShadow = clBtnShadow;
    TMouseEvent OnMouseDown;
    TMouseEvent OnMouseUp;

    virtual bool IsWindowed() const { return false; }
    // A windowed control makes its window here, once the form has its own.
    virtual void CreateWindowIn(HWND) {}
    virtual std::string HintText() const { return Hint; }
    virtual void Paint(HDC DC, UINT Dpi);
    virtual void MouseDown(TMouseButton Button, int X, int Y);
    virtual void MouseUp(TMouseButton Button, int X, int Y);
    virtual void MouseEnter() {}
    virtual void MouseLeave() {}

protected:
    virtual void BoundsChanged() {}
    // The width in pixels at Dpi of a control whose size follows its text; -1 for one whose
    // width is its designed width.
    virtual int TextWidth(UINT) { return -1; }
    // Lays the control out again at the form's DPI.
    void Relayout();
    HFONT ScaledFont(UINT Dpi);
    // Tells a listening screen reader that the control's name changed.
    void NameChanged();

private:
    TControl* FParent;
    std::vector<TControl*> FChildren;
    TRect FDesigned; // 96 dpi, relative to the parent
    TRect FBounds;
    TFont FFontMade; // the font FFont was made from, at its pixel height
    TOwnedFont FFont;
    std::string FAccessibleName;
};

enum TBevelCut : uint8_t { bvNone, bvLowered, bvRaised };

class TPanel : public TControl {
public:
    using TControl::TControl;
    TBevelCut BevelOuter = bvRaised;
    TBevelCut BevelInner = bvNone;
    void Paint(HDC DC, UINT Dpi) override;
};

// A line along the top edge in the lowered style: a shadow line over a light one.
class TBevel : public TControl {
public:
    using TControl::TControl;
    void Paint(HDC DC, UINT Dpi) override;
};

enum TAlignment : uint8_t { taLeftJustify, taCenter };

class TLabel : public TControl {
public:
    using TControl::TControl;
    const std::string& Caption() const { return FCaption; }
    void SetCaption(const std::string& Value);
    TAlignment Alignment = taLeftJustify;
    bool AutoSize = false; // the width follows the text
    void Paint(HDC DC, UINT Dpi) override;

protected:
    int TextWidth(UINT Dpi) override;

private:
    std::string FCaption;
};

// A flat button: a raised look under the cursor, a sunken one while pressed. Its click,
// enabled state and hint come from its action; its own caption replaces the action's.
class TSpeedButton : public TControl {
public:
    using TControl::TControl;
    std::string Caption;
    TAction* Action = nullptr;
    bool Enabled() const { return !Action || Action->Enabled; }
    std::string HintText() const override { return Action ? Action->Hint : Hint; }
    void Paint(HDC DC, UINT Dpi) override;
    void MouseDown(TMouseButton Button, int X, int Y) override;
    void MouseUp(TMouseButton Button, int X, int Y) override;
    void MouseEnter() override;
    void MouseLeave() override;

private:
    bool FHot = false;
    bool FDown = false;
};
