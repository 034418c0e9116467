/*
 * Turns each drawing call into an entry of a log instead of pixels. A canvas and the bitmaps made
 * from it, directly or through other bitmaps, hold one shared state: the log, the id counter and
 * the colour scheme. Drawing methods go through Record, which stores what every entry has in
 * common, and then fill in their own arguments. The two filters at the end pick entries out of a
 * log by kind or by canvas.
 */
#include "ui/RecordingCanvas.h"

#include <algorithm>
#include <iterator>

// Held by shared_ptr because a bitmap writes to the log in its destructor and may outlive the
// canvas that created it.
struct TRecordingCanvas::TShared {
    TCanvasLog Log;
    // Starts at 1 because the public constructor gives its own canvas id 0.
    int NextId = 1;
    TSystemColorScheme Scheme = StandardSystemColor;
};

TColor StandardSystemColor(int Index) {
    // By index: scroll bar, desktop, captions, menu, window, frame, texts, borders, work
    // space, highlight, 3D face and shades, gray text, tooltip, hot light, gradients, menus.
    static constexpr TColor Scheme[] = {
        RGBColor(200, 200, 200), RGBColor(0, 0, 0),       RGBColor(153, 180, 209),
        RGBColor(191, 205, 219), RGBColor(240, 240, 240), RGBColor(255, 255, 255),
        RGBColor(100, 100, 100), RGBColor(0, 0, 0),       RGBColor(0, 0, 0),
        RGBColor(0, 0, 0),       RGBColor(180, 180, 180), RGBColor(244, 247, 252),
        RGBColor(171, 171, 171), RGBColor(0, 120, 215),   RGBColor(255, 255, 255),
        RGBColor(240, 240, 240), RGBColor(160, 160, 160), RGBColor(109, 109, 109),
        RGBColor(0, 0, 0),       RGBColor(0, 0, 0),       RGBColor(255, 255, 255),
        RGBColor(105, 105, 105), RGBColor(227, 227, 227), RGBColor(0, 0, 0),
        RGBColor(255, 255, 225), RGBColor(0, 0, 0),       RGBColor(0, 102, 204),
        RGBColor(185, 209, 234), RGBColor(215, 228, 242), RGBColor(0, 120, 215),
        RGBColor(240, 240, 240),
    };
    // The range check keeps an unknown or negative index from reading outside the table.
    return Index >= 0 && Index < static_cast<int>(std::size(Scheme)) ? Scheme[Index] : clBlack;
}

class TRecordingCanvas::TRecordingBitmap : public TBitmap {
public:
    TRecordingBitmap(std::shared_ptr<TShared> Shared, int CreatorId, int Width, int Height)
        : FCanvas(Shared, Shared->NextId++), FCreatorId(CreatorId), FWidth(Width), FHeight(Height) {
    }
    ~TRecordingBitmap() override {
        // Record enters the bitmap's own id as the canvas, so it is replaced by the creator's to
        // match the CreateBitmap entry. Font and brush remain those of the bitmap's canvas.
        TCanvasCall& Call = FCanvas.Record(TCanvasCallKind::ReleaseBitmap);
        Call.CanvasId = FCreatorId;
        Call.BitmapId = FCanvas.Id();
    }

    TCanvas& Canvas() override { return FCanvas; }
    int Width() const override { return FWidth; }
    int Height() const override { return FHeight; }

private:
    TRecordingCanvas FCanvas;
    int FCreatorId;
    int FWidth;
    int FHeight;
};

TRecordingCanvas::TRecordingCanvas() : TRecordingCanvas(std::make_shared<TShared>(), 0) {}

TRecordingCanvas::TRecordingCanvas(std::shared_ptr<TShared> Shared, int Id)
    : FShared(std::move(Shared)), FId(Id) {}

const TCanvasLog& TRecordingCanvas::Log() const {
    // This is the live log, not a copy: later calls on any canvas sharing it add to it, and
    // ClearLog on any of them empties it.
    return FShared->Log;
}

void TRecordingCanvas::ClearLog() {
    FShared->Log.clear();
}

void TRecordingCanvas::SetSystemColors(TSystemColorScheme Scheme) {
    FShared->Scheme = std::move(Scheme);
}

TColor TRecordingCanvas::ResolveColor(TColor Color) const {
    // The scheme is called without a check, so it must not be an empty function; a plain colour
    // never reaches it.
    return IsSystemColor(Color) ? FShared->Scheme(SystemColorIndex(Color)) : Color;
}

// The reference is good only until the next Record on any canvas sharing the log, since growing
// the vector may move its entries. Callers therefore fill in their fields at once.
TCanvasCall& TRecordingCanvas::Record(TCanvasCallKind Kind) {
    TCanvasCall& Call = FShared->Log.emplace_back();
    Call.Kind = Kind;
    Call.CanvasId = FId;
    Call.Font = Font;
    Call.Brush = Brush;
    return Call;
}

void TRecordingCanvas::FillRect(const TRect& Rect) {
    Record(TCanvasCallKind::FillRect).Rect = Rect;
}

void TRecordingCanvas::FrameRect(const TRect& Rect) {
    Record(TCanvasCallKind::FrameRect).Rect = Rect;
}

void TRecordingCanvas::DrawRaisedInnerEdge(const TRect& Rect) {
    Record(TCanvasCallKind::DrawRaisedInnerEdge).Rect = Rect;
}

void TRecordingCanvas::DrawText(std::string_view Text, const TRect& Rect, TTextFormat Format) {
    TCanvasCall& Call = Record(TCanvasCallKind::DrawText);
    Call.Text = Text;
    Call.Rect = Rect;
    Call.Format = Format;
}

void TRecordingCanvas::CopyRect(const TRect& DestRect, TCanvas& Source, const TRect& SourceRect) {
    TCanvasCall& Call = Record(TCanvasCallKind::CopyRect);
    Call.Rect = DestRect;
    auto* Recording = dynamic_cast<TRecordingCanvas*>(&Source);
    // The cast gives null for another kind of canvas, which is then logged as -1 rather than
    // refused.
    Call.SourceId = Recording ? Recording->Id() : -1;
    Call.SourceRect = SourceRect;
}

std::unique_ptr<TBitmap> TRecordingCanvas::CreateBitmap(int Width, int Height) {
    // Making the bitmap takes the next id but logs nothing, so its id is known before the entry is
    // written. The first bitmap of a new canvas gets 1, and the entry has CanvasId 0 and BitmapId
    // 1.
    auto Bitmap = std::make_unique<TRecordingBitmap>(FShared, FId, Width, Height);
    TCanvasCall& Call = Record(TCanvasCallKind::CreateBitmap);
    Call.BitmapId = static_cast<TRecordingCanvas&>(Bitmap->Canvas()).Id();
    Call.Width = Width;
    Call.Height = Height;
    return Bitmap;
}

TCanvasLog CallsOfKind(const TCanvasLog& Log, TCanvasCallKind Kind) {
    TCanvasLog Result;
    std::copy_if(Log.begin(), Log.end(), std::back_inserter(Result),
                 [Kind](const TCanvasCall& Call) { return Call.Kind == Kind; });
    return Result;
}

// A bitmap's creation and release are found under its creator's id, not its own; under its own id
// come the calls made on its canvas.
TCanvasLog CallsOnCanvas(const TCanvasLog& Log, int CanvasId) {
    TCanvasLog Result;
    std::copy_if(Log.begin(), Log.end(), std::back_inserter(Result),
                 [CanvasId](const TCanvasCall& Call) { return Call.CanvasId == CanvasId; });
    return Result;
}
