/*
 * Drives a canvas that keeps a log of its calls, and checks what the log holds and how colours
 * resolve. Bitmaps made from a canvas write to that same log, so one list gives the order of a
 * whole nested paint, with ids telling the canvases apart. Each entry carries the font and brush
 * as they stood at the call, system colours unresolved. Turning those into real colours is a
 * separate question, answered through a replaceable scheme.
 */
#include "ui/RecordingCanvas.h"

#include <gtest/gtest.h>

namespace {

using enum TCanvasCallKind;

struct TExpectedCall {
    TCanvasCallKind Kind;
    int CanvasId;
    // The -1 is compared too: a call such as FillRect must leave BitmapId at -1.
    int OtherId; // BitmapId for bitmap entries, SourceId for CopyRect, else -1
};

TEST(RecordingCanvas, BitmapsTakeTheNextIdsShareTheLogAndRecordTheirRelease) {
    TRecordingCanvas Canvas;
    // A font other than the default, so that a bitmap that inherited it would fail the check
    // below.
    Canvas.Font.Name = "Arial";
    {
        auto Cell = Canvas.CreateBitmap(30, 20);
        EXPECT_EQ(Cell->Canvas().Font, TFont{}) << "a new bitmap starts with a default font";
        {
            // Made from the cell's canvas, so it is logged on canvas 1 as bitmap 2, and so is its
            // release.
            auto Inner = Cell->Canvas().CreateBitmap(5, 4);
            Inner->Canvas().FillRect({0, 0, 5, 4});
            Cell->Canvas().CopyRect({1, 1, 6, 5}, Inner->Canvas(), {0, 0, 5, 4});
        }
        Canvas.CopyRect({10, 10, 40, 30}, Cell->Canvas(), {0, 0, 30, 20});
    }
    // Both earlier bitmaps are gone by now, yet this one gets id 3: a released id is not used
    // again.
    auto Next = Canvas.CreateBitmap(1, 1);

    const TExpectedCall Expected[] = {
        {CreateBitmap, 0, 1},  {CreateBitmap, 1, 2}, {FillRect, 2, -1},     {CopyRect, 1, 2},
        {ReleaseBitmap, 1, 2}, {CopyRect, 0, 1},     {ReleaseBitmap, 0, 1}, {CreateBitmap, 0, 3},
    };
    const TCanvasLog& Log = Canvas.Log();
    // Stops the test on a mismatch, since the loop indexes Expected by the size of the log.
    ASSERT_EQ(Log.size(), std::size(Expected));
    for (size_t I = 0; I < Log.size(); ++I) {
        SCOPED_TRACE(I);
        EXPECT_EQ(Log[I].Kind, Expected[I].Kind);
        EXPECT_EQ(Log[I].CanvasId, Expected[I].CanvasId);
        EXPECT_EQ(Log[I].Kind == CopyRect ? Log[I].SourceId : Log[I].BitmapId, Expected[I].OtherId);
    }
    EXPECT_EQ(Log[1].Width, 5);
    EXPECT_EQ(Log[1].Height, 4);
    EXPECT_EQ(Log[5].Rect, (TRect{10, 10, 40, 30}));
    EXPECT_EQ(Log[5].SourceRect, (TRect{0, 0, 30, 20}));
    // Canvas 1 creates, copies from and releases bitmap 2; its own creation and release count for
    // canvas 0.
    EXPECT_EQ(CallsOnCanvas(Log, 1).size(), 3u);
    EXPECT_EQ(CallsOfKind(Log, ReleaseBitmap).size(), 2u);
}

TEST(RecordingCanvas, KeepsTheStateOfEachCallAndItsColoursUnresolved) {
    TRecordingCanvas Canvas;
    Canvas.Font.Color = clHighlightText;
    Canvas.Brush = {clBtnFace, bsClear};
    Canvas.DrawText("日", {2, 2, 28, 18}, tfCenter | tfVCenter | tfSingleLine);
    // Changed between the two calls: entry 0 must keep the old colour and style, entry 1 must show
    // the new ones.
    Canvas.Font.Color = clRed;
    Canvas.Brush.Style = bsSolid;
    Canvas.FrameRect({0, 0, 30, 20});

    const TCanvasLog& Log = Canvas.Log();
    ASSERT_EQ(Log.size(), 2u);
    EXPECT_EQ(Log[0].Text, "日");
    // tfCenter 0x01, tfVCenter 0x04 and tfSingleLine 0x20 together.
    EXPECT_EQ(Log[0].Format, 0x25u);
    EXPECT_EQ(Log[0].Font.Color, clHighlightText);
    EXPECT_EQ(Log[0].Brush, (TBrush{clBtnFace, bsClear}));
    EXPECT_EQ(Log[1].Font.Color, clRed);
    EXPECT_EQ(Log[1].Brush, (TBrush{clBtnFace, bsSolid}));
}

// The log keeps what the painter gave; ResolveColor answers as the screen would, through a
// scheme that a test may set and that the canvas's bitmaps share.
TEST(RecordingCanvas, ResolvesSystemColoursThroughItsScheme) {
    TRecordingCanvas Canvas;
    auto Cell = Canvas.CreateBitmap(10, 10);
    const TCanvas& Inner = Cell->Canvas();
    const struct {
        TColor Color, Standard, Dark;
    } Cases[] = {
        {clTeal, clTeal, clTeal},
        {clSilver, clSilver, clSilver},
        {clWindow, RGBColor(255, 255, 255), RGBColor(32, 32, 32)},
        {clWindowText, clBlack, RGBColor(255, 255, 255)},
        {clBtnFace, RGBColor(240, 240, 240), RGBColor(32, 32, 32)},
        {clHighlight, RGBColor(0, 120, 215), RGBColor(0, 120, 215)},
        {SystemColor(0), RGBColor(200, 200, 200), RGBColor(200, 200, 200)},  // the first
        {SystemColor(30), RGBColor(240, 240, 240), RGBColor(240, 240, 240)}, // the last
        {SystemColor(31), clBlack, clBlack},                                 // no such index
        {SystemColor(200), clBlack, clBlack},
    };
    for (const auto& C : Cases) {
        EXPECT_EQ(Canvas.ResolveColor(C.Color), C.Standard) << std::hex << C.Color;
        EXPECT_EQ(Inner.ResolveColor(C.Color), C.Standard) << std::hex << C.Color;
    }
    // Set after Cell was made, so Inner follows only if it shares the scheme instead of holding a
    // copy from its creation.
    Canvas.SetSystemColors([](int Index) {
        switch (Index) {
        case 5:
        case 15:
            return RGBColor(32, 32, 32);
        case 8:
            return RGBColor(255, 255, 255);
        default:
            return StandardSystemColor(Index);
        }
    });
    for (const auto& C : Cases) {
        EXPECT_EQ(Canvas.ResolveColor(C.Color), C.Dark) << std::hex << C.Color;
        EXPECT_EQ(Inner.ResolveColor(C.Color), C.Dark) << std::hex << C.Color;
    }
    Canvas.Brush.Color = clWindow;
    Canvas.FillRect({0, 0, 1, 1});
    // Still clWindow, although it now resolves to RGBColor(32, 32, 32).
    EXPECT_EQ(Canvas.Log().back().Brush.Color, clWindow);
}

} // namespace
