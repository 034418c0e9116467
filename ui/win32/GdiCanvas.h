#pragma once
// The canvas on Windows. TGdiCanvas draws with GDI on a DC that someone else owns (a paint
// DC, a caller's DC); TGdiBitmap is an off-screen bitmap in a memory DC of its own. A canvas
// and every bitmap made from it share one font cache, so that painting many cells in the
// same font creates that font once rather than once per cell.

// First, so that no <windows.h> macro renames the members that Canvas.h declares.
#include "ui/win32/Win32.h"

#include "ui/Canvas.h"
#include "ui/win32/Handles.h"

#include <memory>
#include <optional>
#include <vector>

// A system colour follows the user's scheme, so it is looked up each time it is drawn.
COLORREF ColorToRGB(TColor Color);

// Fonts by everything but their colour, which is a DC attribute. The fonts live until the
// last canvas sharing the cache is gone; each canvas deselects its font before that.
class TGdiFontCache {
public:
    HFONT Get(const TFont& Font);

private:
    struct TEntry {
        TFont Key; // Color is ignored
        TOwnedFont Handle;
    };
    std::vector<TEntry> FEntries;
};

// The memory DCs and bitmaps of a canvas's bitmaps. A bitmap released gives its surface
// back, and the next bitmap of the same size takes it: painting 49 equal cells then makes
// one DC and one bitmap instead of 49 of each. The surfaces go with the last canvas or
// bitmap that shares the pool, at the end of the paint, so nothing outlives a paint.
class TGdiSurfacePool {
public:
    struct TSurface {
        TMemoryDC DC;
        TOwnedBitmap Bitmap;
        TSelection Selection; // the bitmap in the DC
        int Width = 0;
        int Height = 0;
    };
    std::unique_ptr<TSurface> Take(HDC Compatible, int Width, int Height);
    void Give(std::unique_ptr<TSurface> Surface);

private:
    std::vector<std::unique_ptr<TSurface>> FFree;
};

class TGdiCanvas : public TCanvas {
public:
    // Draws on DC without owning it; the DC's attributes are put back when the canvas ends.
    explicit TGdiCanvas(HDC DC);
    TGdiCanvas(HDC DC, std::shared_ptr<TGdiFontCache> Fonts);
    TGdiCanvas(const TGdiCanvas&) = delete;
    TGdiCanvas& operator=(const TGdiCanvas&) = delete;

    HDC Handle() const { return FDC; }

    void FillRect(const TRect& Rect) override;
    void FrameRect(const TRect& Rect) override;
    void DrawRaisedInnerEdge(const TRect& Rect) override;
    void DrawText(std::string_view Text, const TRect& Rect, TTextFormat Format) override;
    // Source must be a TGdiCanvas too.
    void CopyRect(const TRect& DestRect, TCanvas& Source, const TRect& SourceRect) override;
    std::unique_ptr<TBitmap> CreateBitmap(int Width, int Height) override;
    TColor ResolveColor(TColor Color) const override {
        return static_cast<TColor>(ColorToRGB(Color));
    }

    // A bitmap's canvas: the DC is the bitmap's, and its bitmaps share Surfaces.
    enum class TDCOwner { Caller, Bitmap };
    TGdiCanvas(HDC DC, std::shared_ptr<TGdiFontCache> Fonts,
               std::shared_ptr<TGdiSurfacePool> Surfaces, TDCOwner Owner);

private:
    void SelectFont();

    HDC FDC;
    // Destroyed in reverse order: the font is deselected and the DC restored before the
    // cache may delete the font.
    std::shared_ptr<TGdiFontCache> FFonts;
    std::shared_ptr<TGdiSurfacePool> FSurfaces;
    TSavedDC FSaved;
    TSelection FFontSelection;
    HFONT FSelectedFont = nullptr;
};

class TGdiBitmap : public TBitmap {
public:
    // A bitmap in the format of Compatible's current surface.
    TGdiBitmap(HDC Compatible, int Width, int Height, std::shared_ptr<TGdiFontCache> Fonts,
               std::shared_ptr<TGdiSurfacePool> Surfaces = std::make_shared<TGdiSurfacePool>());
    ~TGdiBitmap() override;
    TGdiBitmap(const TGdiBitmap&) = delete;
    TGdiBitmap& operator=(const TGdiBitmap&) = delete;

    TCanvas& Canvas() override { return *FCanvas; }
    int Width() const override { return FWidth; }
    int Height() const override { return FHeight; }

private:
    std::shared_ptr<TGdiSurfacePool> FSurfaces;
    std::unique_ptr<TGdiSurfacePool::TSurface> FSurface;
    std::optional<TGdiCanvas> FCanvas; // ends before the surface goes back to the pool
    int FWidth;
    int FHeight;
};
