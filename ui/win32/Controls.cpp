/*
 * Places, measures and paints the windowless controls of a form and turns mouse events on a button
 * into its action. Layout turns the 96-dpi figures of a control and its ancestors into pixel
 * bounds in the form's client coordinates; painting, invalidation and the button's click test all
 * work from those bounds. The setters store a value, then call Invalidate when only the look
 * changes or Relayout when the bounds may change too. Both find the form by walking up the parents
 * and do nothing when there is none.
 */
#include "ui/win32/Controls.h"

#include "ui/win32/Accessible.h"
#include "ui/win32/Form.h"
#include "ui/win32/GdiCanvas.h"
#include "ui/win32/Utf.h"

TControl::TControl(TControl* Parent, int Left, int Top, int Width, int Height)
    : FParent(Parent), FDesigned{Left, Top, Left + Width, Top + Height} {
    // Colours and font are copied once, here: a later change to the parent's does not reach
    // children that already exist. The parent's list holds plain pointers and owns nothing.
    if (Parent) {
        Parent->FChildren.push_back(this);
        Color = Parent->Color;
        Font = Parent->Font;
        EdgeLight = Parent->EdgeLight;
        EdgeShadow = Parent->EdgeShadow;
    }
}

TForm* TControl::Form() {
    TControl* Top = this;
    while (Top->FParent)
        Top = Top->FParent;
    // Null when the topmost ancestor is not a form; callers test for it.
    return dynamic_cast<TForm*>(Top);
}

// Edges rather than sizes are scaled, so controls that abut at 96 dpi abut at any DPI. The
// form at the root counts from its own client area.
void TControl::Layout(UINT Dpi) {
    TRect Designed = FParent ? FDesigned : TRect{0, 0, FDesigned.Width(), FDesigned.Height()};
    // Adds the offset of each ancestor except the root, whose own position plays no part. Right
    // and Bottom take the same Left and Top offsets, so the rectangle moves without growing: a
    // control at 10 to 40 in a panel at 20 ends up at 30 to 60.
    for (TControl* P = FParent; P && P->FParent; P = P->FParent) {
        Designed.Left += P->FDesigned.Left;
        Designed.Top += P->FDesigned.Top;
        Designed.Right += P->FDesigned.Left;
        Designed.Bottom += P->FDesigned.Top;
    }
    // MulDiv rounds to the nearest pixel. At 120 dpi a control from 3 to 5 gets the edges 4 and 6
    // (from 3.75 and 6.25), and a neighbour starting at 5 also starts at 6.
    const auto S = [Dpi](int V) { return MulDiv(V, static_cast<int>(Dpi), 96); };
    FBounds = {S(Designed.Left), S(Designed.Top), S(Designed.Right), S(Designed.Bottom)};
    // Text is measured at the DPI it is drawn at: a font scaled by DPI does not widen its text
    // by the same factor.
    if (const int Width = TextWidth(Dpi); Width >= 0) FBounds.Right = FBounds.Left + Width;
    BoundsChanged();
    // Children work from the designed figures, not from FBounds, so a width that follows the text
    // does not move them.
    for (TControl* Child : FChildren)
        Child->Layout(Dpi);
}

void TControl::Relayout() {
    TForm* F = Form();
    if (!F) return;
    // Invalidated twice: first the area being left, then, after Layout has replaced FBounds, the
    // new one. Without the first call the old image would stay on screen after a move or a shrink.
    Invalidate();
    Layout(F->Dpi());
    Invalidate();
}

void TControl::SetDesignedBounds(int Left, int Top, int Width, int Height) {
    const TRect Designed{Left, Top, Left + Width, Top + Height};
    if (Designed == FDesigned) return;
    FDesigned = Designed;
    Relayout();
}

void TControl::SetFont(const TFont& Value) {
    if (Value == Font) return;
    Font = Value;
    Invalidate();
    Relayout();
}

void TControl::Invalidate() {
    if (TForm* F = Form()) F->InvalidateArea(FBounds);
}

void TControl::SetAccessibleName(const std::string& Value) {
    if (Value == FAccessibleName) return;
    FAccessibleName = Value;
    NameChanged();
}

void TControl::NameChanged() {
    if (TForm* F = Form(); F && F->Accessibility()) F->Accessibility()->NameChanged(*this);
}

// Keeps one font and makes it anew when the font or its scaled height differs from the last one
// made. The handle stays the control's own: callers must not delete it, nor keep it across a call
// that may replace it.
HFONT TControl::ScaledFont(UINT Dpi) {
    TFont Scaled = Font;
    Scaled.Height = MulDiv(Font.Height, static_cast<int>(Dpi), 96);
    if (!FFont || !(Scaled == FFontMade)) {
        LOGFONTW Log{};
        Log.lfHeight = Scaled.Height;
        Log.lfWeight = Scaled.Bold ? FW_BOLD : FW_NORMAL;
        Log.lfUnderline = Scaled.Underline;
        Log.lfCharSet = Scaled.Charset;
        Log.lfQuality = DEFAULT_QUALITY;
        const std::wstring Face = Widen(Scaled.Name);
        // Cuts the face name to 31 characters; the zeroed structure supplies the terminator that
        // wcsncpy leaves out for a longer name.
        wcsncpy(Log.lfFaceName, Face.c_str(), LF_FACESIZE - 1);
        FFont = TOwnedFont(CreateFontIndirectW(&Log));
        FFontMade = Scaled;
    }
    return FFont.Get();
}

void TControl::Paint(HDC, UINT) {}

void TControl::MouseDown(TMouseButton Button, int X, int Y) {
    if (OnMouseDown) OnMouseDown(this, Button, X, Y);
}

void TControl::MouseUp(TMouseButton Button, int X, int Y) {
    if (OnMouseUp) OnMouseUp(this, Button, X, Y);
}

namespace {

RECT ToRECT(const TRect& R) {
    return {R.Left, R.Top, R.Right, R.Bottom};
}

void FillColor(HDC DC, const RECT& R, TColor Color) {
    const TOwnedBrush Brush(CreateSolidBrush(ColorToRGB(Color)));
    FillRect(DC, &R, Brush.Get());
}

// One ring one pixel wide along the inside of R: raised is light above and left, dark below
// and right; lowered the other way round.
void DrawEdgeRing(HDC DC, const RECT& R, TBevelCut Cut, const TControl& Control) {
    if (Cut == bvNone) return;
    if (Control.EdgeLight == clBtnHighlight && Control.EdgeShadow == clBtnShadow) {
        RECT Edge = R;
        DrawEdge(DC, &Edge, Cut == bvRaised ? BDR_RAISEDINNER : BDR_SUNKENOUTER, BF_RECT);
        return;
    }
    const TColor TopLeft = Cut == bvRaised ? Control.EdgeLight : Control.EdgeShadow;
    const TColor BottomRight = Cut == bvRaised ? Control.EdgeShadow : Control.EdgeLight;
    // The dark side takes the two shared corners: in a 10 by 10 square the top line covers x 0 to
    // 8 and the left line y 0 to 8, while the bottom and right lines run the full 10.
    FillColor(DC, {R.left, R.top, R.right - 1, R.top + 1}, TopLeft);
    FillColor(DC, {R.left, R.top, R.left + 1, R.bottom - 1}, TopLeft);
    FillColor(DC, {R.left, R.bottom - 1, R.right, R.bottom}, BottomRight);
    FillColor(DC, {R.right - 1, R.top, R.right, R.bottom}, BottomRight);
}

void DrawCaption(HDC DC, HFONT Font, const std::string& Text, RECT R, UINT Format, COLORREF Color) {
    const TSelection Selected(DC, Font);
    SetBkMode(DC, TRANSPARENT);
    SetTextColor(DC, Color);
    // DT_VCENTER works only together with DT_SINGLELINE, so the flag is added here for every
    // caller.
    DrawTextW(DC, Widen(Text).c_str(), -1, &R, Format | DT_SINGLELINE);
}

} // namespace

void TPanel::Paint(HDC DC, UINT) {
    RECT R = ToRECT(BoundsRect());
    FillColor(DC, R, Color);
    // Both rings in the highlight and shadow colours, one pixel each, as panels draw them.
    for (TBevelCut Cut : {BevelOuter, BevelInner}) {
        // A ring that is off takes no room: with BevelOuter at bvNone, the inner ring lies on the
        // panel's very edge.
        if (Cut == bvNone) continue;
        DrawEdgeRing(DC, R, Cut, *this);
        InflateRect(&R, -1, -1);
    }
}

void TBevel::Paint(HDC DC, UINT) {
    const TRect& B = BoundsRect();
    FillColor(DC, {B.Left, B.Top, B.Right, B.Top + 1}, EdgeShadow);
    FillColor(DC, {B.Left, B.Top + 1, B.Right, B.Top + 2}, EdgeLight);
}

void TLabel::SetCaption(const std::string& Value) {
    if (Value == FCaption) return;
    FCaption = Value;
    Invalidate();
    // With an accessible name set, the caption is not what the label is called, so its change is
    // not announced.
    if (AccessibleName().empty()) NameChanged();
    if (AutoSize) Relayout();
}

int TLabel::TextWidth(UINT Dpi) {
    // -1 makes Layout keep the designed width; an empty caption with AutoSize gives 0, which does
    // count as a width.
    if (!AutoSize) return -1;
    // The font's height is in pixels, so any screen DC measures it as drawn.
    const TScreenDC DC(GetDC(nullptr));
    SIZE Extent{};
    // Declared after DC and so destroyed before it, while the DC still exists.
    const TSelection Selected(DC.Get(), ScaledFont(Dpi));
    const std::wstring Text = Widen(FCaption);
    GetTextExtentPoint32W(DC.Get(), Text.c_str(), static_cast<int>(Text.size()), &Extent);
    return Extent.cx;
}

void TLabel::Paint(HDC DC, UINT Dpi) {
    const UINT Format = DT_VCENTER | DT_NOPREFIX | (Alignment == taCenter ? DT_CENTER : DT_LEFT);
    DrawCaption(DC, ScaledFont(Dpi), FCaption, ToRECT(BoundsRect()), Format,
                ColorToRGB(Font.Color));
}

void TSpeedButton::Paint(HDC DC, UINT Dpi) {
    RECT R = ToRECT(BoundsRect());
    // Sunken needs both the press and the cursor; a pressed button the cursor has left goes back
    // to raised.
    if (Enabled() && FDown && FHot)
        DrawEdgeRing(DC, R, bvLowered, *this);
    else if (Enabled() && (FHot || FDown))
        DrawEdgeRing(DC, R, bvRaised, *this);
    if (FDown && FHot) OffsetRect(&R, 1, 1);
    const std::string& Text = Caption.empty() && Action ? Action->Caption : Caption;
    const UINT Format = DT_CENTER | DT_VCENTER | DT_NOPREFIX;
    if (Enabled()) {
        DrawCaption(DC, ScaledFont(Dpi), Text, R, Format, ColorToRGB(Font.Color));
    } else { // the embossed look of a disabled control
        // The light copy goes first, one pixel down and right, so that the dark one drawn over it
        // stays whole.
        OffsetRect(&R, 1, 1);
        DrawCaption(DC, ScaledFont(Dpi), Text, R, Format, ColorToRGB(EdgeLight));
        OffsetRect(&R, -1, -1);
        DrawCaption(DC, ScaledFont(Dpi), Text, R, Format, ColorToRGB(EdgeShadow));
    }
}

void TSpeedButton::MouseDown(TMouseButton Button, int X, int Y) {
    // OnMouseDown runs for any mouse button, also while the action is disabled; the pressed state
    // is for the left button of an enabled one.
    TControl::MouseDown(Button, X, Y);
    if (Button != mbLeft || !Enabled()) return;
    FDown = true;
    Invalidate();
}

void TSpeedButton::MouseUp(TMouseButton Button, int X, int Y) {
    TControl::MouseUp(Button, X, Y);
    if (Button != mbLeft || !FDown) return;
    // Cleared before the action runs, so that a dialog the action opens does not leave the button
    // looking pressed behind it.
    FDown = false;
    Invalidate();
    // Released over the button: a click. The release point decides, not the hover state,
    // whose leave notice may come late.
    const TRect& B = BoundsRect();
    // X and Y count from the button's own corner: at a width of 20, a release at 19 is a click and
    // one at 20 is not.
    if (X >= 0 && Y >= 0 && X < B.Width() && Y < B.Height() && Action) Action->Execute();
}

void TSpeedButton::MouseEnter() {
    FHot = true;
    Invalidate();
}

void TSpeedButton::MouseLeave() {
    FHot = false;
    Invalidate();
}
