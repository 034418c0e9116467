/*
 * Carries out the canvas's drawing calls with GDI and supplies off-screen bitmaps whose surfaces
 * are used again. Fills, frames and text read the public Brush and Font at the moment of the call
 * and set the DC to match, so a change to either takes effect with the next call. Fonts come from
 * a cache and surfaces from a pool, both handed on from a canvas to the bitmaps it creates. A
 * bitmap takes its surface when constructed, draws through a canvas on that surface's DC, and
 * gives the surface back when destroyed.
 */
#include "ui/win32/GdiCanvas.h"

#include "common/Exception.h"
#include "ui/win32/SystemLook.h"
#include "ui/win32/Utf.h"

#include <algorithm>

namespace {

RECT ToRECT(const TRect& Rect) {
    return {Rect.Left, Rect.Top, Rect.Right, Rect.Bottom};
}

// Compares the fields of TFont that MakeFont reads. A field used there but left out here would
// make the cache hand back a font made for another value.
bool SameFace(const TFont& A, const TFont& B) {
    return A.Height == B.Height && A.Bold == B.Bold && A.Underline == B.Underline &&
           A.Charset == B.Charset && A.Name == B.Name;
}

TOwnedFont MakeFont(const TFont& Font) {
    LOGFONTW Log{};
    Log.lfHeight = Font.Height;
    Log.lfWeight = Font.Bold ? FW_BOLD : FW_NORMAL;
    Log.lfUnderline = Font.Underline;
    Log.lfCharSet = Font.Charset;
    Log.lfOutPrecision = OUT_DEFAULT_PRECIS;
    Log.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    Log.lfQuality = DEFAULT_QUALITY;
    Log.lfPitchAndFamily = DEFAULT_PITCH | FF_DONTCARE;
    const std::wstring Face = Widen(Font.Name);
    Face.copy(Log.lfFaceName, LF_FACESIZE - 1); // the array is zeroed, so it stays terminated
    return TOwnedFont(CreateFontIndirectW(&Log));
}

} // namespace

COLORREF ColorToRGB(TColor Color) {
    if (IsSystemColor(Color)) return SysColor(SystemColorIndex(Color));
    // Keeps the low 24 bits, with red in the lowest byte: 0x000000FF is pure red. A high byte left
    // in place could make GDI take the value for a palette reference.
    return static_cast<COLORREF>(Color) & 0x00FFFFFF;
}

// The cache keeps ownership of the handle. When the vector grows it moves the owners, not the GDI
// fonts, so handles returned earlier stay valid.
HFONT TGdiFontCache::Get(const TFont& Font) {
    auto Found = std::find_if(FEntries.begin(), FEntries.end(),
                              [&](const TEntry& Entry) { return SameFace(Entry.Key, Font); });
    if (Found != FEntries.end()) return Found->Handle.Get();
    FEntries.push_back({Font, MakeFont(Font)});
    return FEntries.back().Handle.Get();
}

TGdiCanvas::TGdiCanvas(HDC DC) : TGdiCanvas(DC, std::make_shared<TGdiFontCache>()) {}

TGdiCanvas::TGdiCanvas(HDC DC, std::shared_ptr<TGdiFontCache> Fonts)
    : TGdiCanvas(DC, std::move(Fonts), std::make_shared<TGdiSurfacePool>(), TDCOwner::Caller) {}

TGdiCanvas::TGdiCanvas(HDC DC, std::shared_ptr<TGdiFontCache> Fonts,
                       std::shared_ptr<TGdiSurfacePool> Surfaces, TDCOwner Owner)
    : FDC(DC), FFonts(std::move(Fonts)), FSurfaces(std::move(Surfaces)) {
    // A bitmap's own DC is deleted with it; only a caller's DC needs its state back.
    if (Owner == TDCOwner::Caller) FSaved = TSavedDC(DC);
}

void TGdiCanvas::FillRect(const TRect& Rect) {
    // The DC's own solid brush takes any colour without creating a brush per fill.
    SetDCBrushColor(FDC, ColorToRGB(Brush.Color));
    const RECT R = ToRECT(Rect);
    ::FillRect(FDC, &R, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
}

// The border is one unit wide, lies inside Rect and takes the brush's colour.
void TGdiCanvas::FrameRect(const TRect& Rect) {
    SetDCBrushColor(FDC, ColorToRGB(Brush.Color));
    const RECT R = ToRECT(Rect);
    ::FrameRect(FDC, &R, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
}

void TGdiCanvas::DrawRaisedInnerEdge(const TRect& Rect) {
    RECT R = ToRECT(Rect);
    DrawEdge(FDC, &R, BDR_RAISEDINNER, BF_RECT);
}

void TGdiCanvas::SelectFont() {
    const HFONT Wanted = FFonts->Get(Font);
    // Equal faces give the same handle, so a change of colour alone selects nothing.
    if (Wanted == FSelectedFont) return;
    if (FFontSelection)
        FFontSelection.Select(Wanted);
    else
        FFontSelection = TSelection(FDC, Wanted);
    FSelectedFont = Wanted;
}

void TGdiCanvas::DrawText(std::string_view Text, const TRect& Rect, TTextFormat Format) {
    SelectFont();
    SetTextColor(FDC, ColorToRGB(Font.Color));
    // The background mode stays in the DC between calls, so both branches set it.
    if (Brush.Style == bsClear) {
        SetBkMode(FDC, TRANSPARENT);
    } else {
        SetBkMode(FDC, OPAQUE);
        SetBkColor(FDC, ColorToRGB(Brush.Color));
    }
    std::wstring Wide = Widen(Text);
    RECT R = ToRECT(Rect);
    // The length is passed explicitly, and R is a copy, so flags that make DrawTextW adjust the
    // rectangle leave the caller's Rect alone.
    DrawTextW(FDC, Wide.data(), static_cast<int>(Wide.size()), &R, Format);
}

void TGdiCanvas::CopyRect(const TRect& DestRect, TCanvas& Source, const TRect& SourceRect) {
    auto* From = dynamic_cast<TGdiCanvas*>(&Source);
    if (!From) throw Exception("TGdiCanvas::CopyRect: the source is not a GDI canvas");
    const TRect& D = DestRect;
    const TRect& S = SourceRect;
    if (D.Width() == S.Width() && D.Height() == S.Height())
        BitBlt(FDC, D.Left, D.Top, D.Width(), D.Height(), From->FDC, S.Left, S.Top, SRCCOPY);
    else
        StretchBlt(FDC, D.Left, D.Top, D.Width(), D.Height(), From->FDC, S.Left, S.Top, S.Width(),
                   S.Height(), SRCCOPY);
}

std::unique_ptr<TBitmap> TGdiCanvas::CreateBitmap(int Width, int Height) {
    // Bitmaps of bitmaps share the root canvas's pool.
    return std::make_unique<TGdiBitmap>(FDC, Width, Height, FFonts, FSurfaces);
}

// CreateCompatibleBitmap gives a monochrome bitmap for a zero size, so the surface is at
// least one pixel each way; Width and Height still report what was asked for.
std::unique_ptr<TGdiSurfacePool::TSurface> TGdiSurfacePool::Take(HDC Compatible, int Width,
                                                                 int Height) {
    for (auto It = FFree.begin(); It != FFree.end(); ++It)
        if ((*It)->Width == Width && (*It)->Height == Height) {
            // Taken out before the erase, which would otherwise destroy the surface. It still
            // holds the pixels of its last use, so its new owner must paint over them.
            std::unique_ptr<TSurface> Surface = std::move(*It);
            FFree.erase(It);
            return Surface;
        }
    auto Surface = std::make_unique<TSurface>();
    Surface->DC = TMemoryDC(CreateCompatibleDC(Compatible));
    // Compatible with the given DC, not the new one: a fresh memory DC holds a monochrome bitmap,
    // and so would anything made to match it.
    Surface->Bitmap =
        TOwnedBitmap(CreateCompatibleBitmap(Compatible, std::max(Width, 1), std::max(Height, 1)));
    if (!Surface->DC || !Surface->Bitmap) throw Exception("Out of GDI resources for a bitmap");
    Surface->Selection = TSelection(Surface->DC.Get(), Surface->Bitmap.Get());
    // The size asked for is the key: a request for 0 by 10 gets a 1 by 10 bitmap, and the next
    // such request finds it again.
    Surface->Width = Width;
    Surface->Height = Height;
    return Surface;
}

void TGdiSurfacePool::Give(std::unique_ptr<TSurface> Surface) {
    FFree.push_back(std::move(Surface));
}

TGdiBitmap::TGdiBitmap(HDC Compatible, int Width, int Height, std::shared_ptr<TGdiFontCache> Fonts,
                       std::shared_ptr<TGdiSurfacePool> Surfaces)
    : FSurfaces(std::move(Surfaces)), FSurface(FSurfaces->Take(Compatible, Width, Height)),
      FWidth(Width), FHeight(Height) {
    FCanvas.emplace(FSurface->DC.Get(), std::move(Fonts), FSurfaces, TGdiCanvas::TDCOwner::Bitmap);
}

TGdiBitmap::~TGdiBitmap() {
    FCanvas.reset(); // its font is deselected before the surface is used again
    FSurfaces->Give(std::move(FSurface));
}
