#pragma once
// What painting needs of a drawing surface, without a window system: a font and a brush
// whose state takes effect at each drawing call, solid fills, a one-pixel frame, a raised
// inner edge, single-line text, off-screen bitmaps and copies between canvases. Colours stay
// unresolved TColor values until the canvas draws them.

#include "common/Color.h"
#include "ui/Types.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

struct TFont {
    std::string Name = "Tahoma"; // UTF-8
    int Height = -11;            // as LOGFONT's lfHeight: negative is the character height
    bool Bold = false;
    uint8_t Charset = 1; // DEFAULT_CHARSET
    TColor Color = clWindowText;
    bool Underline = false;
    bool operator==(const TFont&) const = default;
};

enum TBrushStyle : uint8_t { bsSolid, bsClear };

struct TBrush {
    TColor Color = clWindow;
    TBrushStyle Style = bsSolid;
    bool operator==(const TBrush&) const = default;
};

// Text formats, with the values of Win32's DT_ flags.
using TTextFormat = unsigned;
constexpr TTextFormat tfLeft = 0x00;
constexpr TTextFormat tfCenter = 0x01;
constexpr TTextFormat tfRight = 0x02;
constexpr TTextFormat tfTop = 0x00;
constexpr TTextFormat tfVCenter = 0x04;
constexpr TTextFormat tfBottom = 0x08;
constexpr TTextFormat tfSingleLine = 0x20;

class TBitmap;

class TCanvas {
public:
    virtual ~TCanvas() = default;

    TFont Font;
    TBrush Brush;

    // Fills with Brush.Color, whatever Brush.Style is.
    virtual void FillRect(const TRect& Rect) = 0;
    // A line one pixel wide along the inside of Rect's edges, in Brush.Color.
    virtual void FrameRect(const TRect& Rect) = 0;
    // A raised inner edge along the inside of Rect (DrawEdge, BDR_RAISEDINNER, BF_RECT).
    virtual void DrawRaisedInnerEdge(const TRect& Rect) = 0;
    // One line of UTF-8 text in Font, clipped to Rect, no ellipsis. With Brush.Style bsClear
    // the text has no background box.
    virtual void DrawText(std::string_view Text, const TRect& Rect, TTextFormat Format) = 0;
    // Copies SourceRect of Source onto DestRect of this canvas; both are the same size.
    virtual void CopyRect(const TRect& DestRect, TCanvas& Source, const TRect& SourceRect) = 0;
    // An off-screen bitmap of this canvas's kind, with a canvas of its own.
    virtual std::unique_ptr<TBitmap> CreateBitmap(int Width, int Height) = 0;
    // The plain colour that Color draws as; a canvas that resolves nothing gives it back.
    virtual TColor ResolveColor(TColor Color) const { return Color; }
};

class TBitmap {
public:
    virtual ~TBitmap() = default;
    virtual TCanvas& Canvas() = 0;
    virtual int Width() const = 0;
    virtual int Height() const = 0;
};
