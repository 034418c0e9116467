#pragma once
// A canvas that draws nothing and remembers every call, so that painting code can be checked
// on any platform: what was drawn where, in which font and brush, and on which canvas.
// The log keeps colours exactly as given; only ResolveColor turns a system colour into a
// plain one, through a scheme as the screen's GetSysColor would.

#include "ui/Canvas.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

enum class TCanvasCallKind : uint8_t {
    FillRect,
    FrameRect,
    DrawRaisedInnerEdge,
    DrawText,
    CopyRect,
    CreateBitmap,
    ReleaseBitmap,
};

// One call with its arguments and the font and brush in effect when it was made. Fields that
// a kind does not use keep their defaults.
struct TCanvasCall {
    TCanvasCallKind Kind = TCanvasCallKind::FillRect;
    int CanvasId = 0; // the canvas that drew, or that created the bitmap
    TFont Font;
    TBrush Brush;
    TRect Rect; // the drawn rectangle; CopyRect's destination
    std::string Text;
    TTextFormat Format = 0;
    int SourceId = -1; // CopyRect: the source canvas, -1 when it is not a recording one
    TRect SourceRect;
    int BitmapId = -1; // CreateBitmap and ReleaseBitmap: the bitmap's canvas
    int Width = 0;     // CreateBitmap
    int Height = 0;
};

using TCanvasLog = std::vector<TCanvasCall>;

// The plain colour of each system colour index, as GetSysColor gives it.
using TSystemColorScheme = std::function<TColor(int Index)>;

// Windows' standard light scheme; black for an index it does not know.
TColor StandardSystemColor(int Index);

class TRecordingCanvas : public TCanvas {
public:
    // Canvas 0 with a log of its own. Bitmaps made from it, or from its bitmaps, take the
    // next free id and write to the same log.
    TRecordingCanvas();
    TRecordingCanvas(const TRecordingCanvas&) = delete;
    TRecordingCanvas& operator=(const TRecordingCanvas&) = delete;

    int Id() const { return FId; }
    const TCanvasLog& Log() const;
    void ClearLog(); // ids go on counting, so that they stay unique
    // The scheme of this canvas and every bitmap made from it; StandardSystemColor until set.
    void SetSystemColors(TSystemColorScheme Scheme);

    void FillRect(const TRect& Rect) override;
    void FrameRect(const TRect& Rect) override;
    void DrawRaisedInnerEdge(const TRect& Rect) override;
    void DrawText(std::string_view Text, const TRect& Rect, TTextFormat Format) override;
    void CopyRect(const TRect& DestRect, TCanvas& Source, const TRect& SourceRect) override;
    std::unique_ptr<TBitmap> CreateBitmap(int Width, int Height) override;
    TColor ResolveColor(TColor Color) const override;

private:
    struct TShared;
    class TRecordingBitmap;

    TRecordingCanvas(std::shared_ptr<TShared> Shared, int Id);
    TCanvasCall& Record(TCanvasCallKind Kind);

    std::shared_ptr<TShared> FShared;
    int FId;
};

// The calls of one kind, or the calls made on one canvas, in their order.
TCanvasLog CallsOfKind(const TCanvasLog& Log, TCanvasCallKind Kind);
TCanvasLog CallsOnCanvas(const TCanvasLog& Log, int CanvasId);
