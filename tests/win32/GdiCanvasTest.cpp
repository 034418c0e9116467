/*
 * Paints through the GDI canvas onto an in-memory surface and compares the pixels with exact
 * colours, asking GetSysColor for the system ones so that the tests hold under any colour scheme.
 * The fixture first covers the surface with one background colour, which lets a test find both
 * what was drawn and what spilled outside its rectangle. Japanese text is instead compared with a
 * reference drawn by direct GDI calls. The last two tests keep their canvas in an inner block,
 * because they check what is left once it is destroyed: the state of the caller's DC and the
 * handles still alive.
 */
#include "ui/win32/GdiCanvas.h"
#include "ui/win32/Handles.h"

#include "tests/win32/DibSurface.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <set>

namespace {

// Close to black but not equal to it, so exact counts tell it from black text.
constexpr TColor Background = RGBColor(1, 2, 3);

// Surface must be declared before Canvas: members are built in that order, and Canvas takes the
// surface's DC. The constructor body runs after both, so it can already paint.
class GdiCanvas : public testing::Test {
protected:
    GdiCanvas() { Paint(Surface.Bounds(), Background); }

    // Leaves Canvas.Brush solid and in Color, so a test that needs another brush has to set it
    // after calling this.
    void Paint(const TRect& Rect, TColor Color) {
        Canvas.Brush = {Color, bsSolid};
        Canvas.FillRect(Rect);
    }

    TDibSurface Surface{100, 60};
    TGdiCanvas Canvas{Surface.DC()};
};

TEST_F(GdiCanvas, FillsWithPlainColoursAndSystemColoursOfTheCurrentScheme) {
    const struct {
        TColor Color;
        COLORREF Expected;
    } Cases[] = {
        {clTeal, RGB(0, 128, 128)},
        {RGBColor(200, 100, 50), RGB(200, 100, 50)},
        {clBtnFace, GetSysColor(COLOR_BTNFACE)},
        {clHighlight, GetSysColor(COLOR_HIGHLIGHT)},
        {clWindowText, GetSysColor(COLOR_WINDOWTEXT)},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(testing::Message() << std::hex << Case.Color);
        Paint(Surface.Bounds(), Background);
        Paint({10, 10, 20, 15}, Case.Color);
        // Right and bottom are exclusive: 10 columns by 5 rows make 50 pixels.
        EXPECT_EQ(Surface.CountIn({10, 10, 20, 15}, Case.Expected), 50);
        EXPECT_EQ(Canvas.ResolveColor(Case.Color), static_cast<TColor>(Case.Expected));
        EXPECT_EQ(Surface.CountChangedOutside({10, 10, 20, 15}, ColorToRGB(Background)), 0);
    }
}

TEST_F(GdiCanvas, FramesOnePixelInsideTheRectangle) {
    // Only the colour changes; the style is still bsSolid from the fixture's Paint.
    Canvas.Brush.Color = clRed;
    Canvas.FrameRect({10, 10, 20, 16});
    const COLORREF Red = RGB(255, 0, 0);
    // The four strips overlap at the corners: 10 + 10 + 6 + 6 counts each corner twice, for a
    // frame of 28 pixels. The inside is 8 x 4 = 32.
    EXPECT_EQ(Surface.CountIn({10, 10, 20, 11}, Red), 10); // top
    EXPECT_EQ(Surface.CountIn({10, 15, 20, 16}, Red), 10); // bottom
    EXPECT_EQ(Surface.CountIn({10, 10, 11, 16}, Red), 6);  // left
    EXPECT_EQ(Surface.CountIn({19, 10, 20, 16}, Red), 6);  // right
    EXPECT_EQ(Surface.CountIn({11, 11, 19, 15}, ColorToRGB(Background)), 32);
    EXPECT_EQ(Surface.CountChangedOutside({10, 10, 20, 16}, ColorToRGB(Background)), 0);
}

TEST_F(GdiCanvas, RaisedInnerEdgeIsLightAtTopLeftAndShadowedAtBottomRight) {
    const TColor Face = RGBColor(10, 20, 30);
    Paint({10, 10, 30, 30}, Face);
    Canvas.DrawRaisedInnerEdge({10, 10, 30, 30});
    const COLORREF Light = GetSysColor(COLOR_BTNHIGHLIGHT);
    const COLORREF Shadow = GetSysColor(COLOR_BTNSHADOW);
    // Read halfway along each side, away from the corners where light and shadow meet. The
    // rectangle ends at 30, so its last row and column are 29.
    EXPECT_EQ(Surface.Pixel(20, 10), Light);
    EXPECT_EQ(Surface.Pixel(10, 20), Light);
    EXPECT_EQ(Surface.Pixel(20, 29), Shadow);
    EXPECT_EQ(Surface.Pixel(29, 20), Shadow);
    EXPECT_EQ(Surface.CountIn({11, 11, 29, 29}, ColorToRGB(Face)), 18 * 18) << "no middle fill";
    EXPECT_EQ(Surface.CountChangedOutside({10, 10, 30, 30}, ColorToRGB(Background)), 0);
}

TEST_F(GdiCanvas, TextHasTheFontColourAndABackgroundBoxOnlyWithASolidBrush) {
    const TRect Rect{10, 10, 70, 50};
    // Large and bold, so that the strokes have pixels in the full text colour and not only
    // smoothed edges. A negative height gives the size of the characters without the line's
    // internal leading.
    Canvas.Font.Height = -28;
    Canvas.Font.Bold = true;

    Canvas.Font.Color = clHighlight;
    Canvas.Brush = {clWindow, bsClear};
    Canvas.DrawText("W", Rect, tfCenter | tfVCenter | tfSingleLine);
    EXPECT_GT(Surface.CountIn(Rect, GetSysColor(COLOR_HIGHLIGHT)), 0);
    EXPECT_EQ(Surface.CountIn(Rect, GetSysColor(COLOR_WINDOW)), 0);
    // The background still shows between the strokes, so no box was filled behind them.
    EXPECT_GT(Surface.CountIn(Rect, ColorToRGB(Background)), 0);
    EXPECT_EQ(Surface.CountChangedOutside(Rect, ColorToRGB(Background)), 0);

    // Wipes the first letter, whose pixels would otherwise be counted again. It also overwrites
    // the brush, which is why the brush is set afterwards.
    Paint(Surface.Bounds(), Background);
    Canvas.Font.Color = clMaroon;
    Canvas.Brush = {clWindow, bsSolid};
    Canvas.DrawText("W", Rect, tfCenter | tfVCenter | tfSingleLine);
    EXPECT_GT(Surface.CountIn(Rect, RGB(128, 0, 0)), 0);
    // The same brush colour as before, now visible because the style is bsSolid.
    EXPECT_GT(Surface.CountIn(Rect, GetSysColor(COLOR_WINDOW)), 0);
    EXPECT_EQ(Surface.CountChangedOutside(Rect, ColorToRGB(Background)), 0);
}

TEST_F(GdiCanvas, TextIsClippedToItsRectangle) {
    // Only 20 x 12 pixels for eight letters 40 high: centred, the text would spill over on every
    // side if it were not clipped.
    const TRect Rect{20, 20, 40, 32};
    Canvas.Font.Height = -40;
    Canvas.Font.Color = clBlack;
    Canvas.Brush.Style = bsClear;
    Canvas.DrawText("WWWWWWWW", Rect, tfCenter | tfVCenter | tfSingleLine);
    EXPECT_GT(Surface.CountIn(Rect, RGB(0, 0, 0)), 0);
    EXPECT_EQ(Surface.CountChangedOutside(Rect, ColorToRGB(Background)), 0);
}

// Where the middle of the text lands in its rectangle, by thirds: -1 left or top, 0 centre,
// 1 right or bottom.
TEST_F(GdiCanvas, TextIsPlacedByTheNineFormats) {
    // 0x20 is single line, without which DrawText ignores vertical placement. To it are added 1
    // for centre or 2 for right, and 4 for middle or 8 for bottom: 0x2A = 0x20 + 8 + 2 is bottom
    // right, so column 1, row 1.
    const struct {
        TTextFormat Format;
        int Column;
        int Row;
    } Cases[] = {
        {0x20, -1, -1}, {0x24, -1, 0}, {0x28, -1, 1}, {0x22, 1, -1}, {0x26, 1, 0},
        {0x2A, 1, 1},   {0x21, 0, -1}, {0x25, 0, 0},  {0x29, 0, 1},
    };
    const TRect Rect{0, 0, 90, 60};
    // For a width of 90 the limits are 30 and 60: ink from 2 to 8 has its middle at 5 and gives
    // -1, while a middle of 45 gives 0. Thirds leave room for the shape of the letter, which does
    // not fill its line evenly.
    const auto Third = [](int Low, int High, int Size) {
        const int Middle = (Low + High) / 2;
        return Middle < Size / 3 ? -1 : Middle < 2 * Size / 3 ? 0 : 1;
    };
    Canvas.Font.Height = -14;
    Canvas.Font.Color = clBlack;
    Canvas.Brush.Style = bsClear;
    for (const auto& Case : Cases) {
        SCOPED_TRACE(testing::Message() << "format 0x" << std::hex << Case.Format);
        Paint(Surface.Bounds(), Background);
        Canvas.DrawText("x", Rect, Case.Format);
        const TRect Ink = Surface.Ink(ColorToRGB(Background));
        // With nothing drawn, Ink returns its inverted starting box, whose middle would mean
        // nothing.
        ASSERT_FALSE(Ink.IsEmpty());
        EXPECT_EQ(Third(Ink.Left, Ink.Right, Rect.Width()), Case.Column);
        EXPECT_EQ(Third(Ink.Top, Ink.Bottom, Rect.Height()), Case.Row);
    }
}

TEST_F(GdiCanvas, BitmapsCopyOntoTheCanvasAtTheDestination) {
    auto Cell = Canvas.CreateBitmap(12, 8);
    ASSERT_EQ(Cell->Width(), 12);
    TCanvas& Bitmap = Cell->Canvas();
    Bitmap.Brush.Color = clTeal;
    Bitmap.FillRect({0, 0, 12, 8});
    Bitmap.Brush.Color = clRed;
    // Comes after the fill, which would cover the frame.
    Bitmap.FrameRect({0, 0, 12, 8});
    {
        auto Inner = Bitmap.CreateBitmap(2, 2);
        Inner->Canvas().Brush.Color = clBlue;
        Inner->Canvas().FillRect({0, 0, 2, 2});
        // Lands at (5, 3) in the bitmap, and so at (30 + 5, 20 + 3) = (35, 23) once the bitmap is
        // copied to the canvas.
        Bitmap.CopyRect({5, 3, 7, 5}, Inner->Canvas(), {0, 0, 2, 2});
    }
    Canvas.CopyRect({30, 20, 42, 28}, Bitmap, {0, 0, 12, 8});

    const COLORREF Red = RGB(255, 0, 0);
    EXPECT_EQ(Surface.Pixel(30, 20), Red);
    // The last pixel of the copy, as 42 and 28 are exclusive.
    EXPECT_EQ(Surface.Pixel(41, 27), Red);
    EXPECT_EQ(Surface.Pixel(31, 21), RGB(0, 128, 128));
    EXPECT_EQ(Surface.CountIn({35, 23, 37, 25}, RGB(0, 0, 255)), 4);
    EXPECT_EQ(Surface.CountChangedOutside({30, 20, 42, 28}, ColorToRGB(Background)), 0);
}

// Gives the face that GDI actually chose for the selected font, which may differ from the name
// asked for.
std::wstring FaceOf(HDC DC) {
    wchar_t Face[LF_FACESIZE] = {};
    GetTextFaceW(DC, LF_FACESIZE, Face);
    return Face;
}

// The height and character set must match the canvas font in the test below, since the two
// drawings are compared pixel by pixel. Log starts zeroed and the copy leaves the last place
// alone, so the name stays terminated.
TOwnedFont JapaneseFont(const wchar_t* Name) {
    LOGFONTW Log{};
    Log.lfHeight = -24;
    Log.lfWeight = FW_NORMAL;
    Log.lfCharSet = SHIFTJIS_CHARSET;
    wcsncpy(Log.lfFaceName, Name, LF_FACESIZE - 1);
    return TOwnedFont(CreateFontIndirectW(&Log));
}

// The font name must reach GDI intact. An unknown name falls back by character set, so this
// also needs a prefix that maps the Japanese names to faces of their own
// (velmo_map_fonts in tools/lib.sh), as Japanese Windows has them.
TEST_F(GdiCanvas, JapaneseTextInTheJapaneseFont) {
    const TRect Rect{0, 0, 40, 40};
    Canvas.Font = {
        .Name = "ＭＳ Ｐゴシック", .Height = -24, .Charset = SHIFTJIS_CHARSET, .Color = clBlack};
    Canvas.Brush.Style = bsClear;
    Canvas.DrawText("日", Rect, tfCenter | tfVCenter | tfSingleLine);
    const std::wstring Face = FaceOf(Surface.DC()); // the canvas keeps its font selected
    EXPECT_GT(Surface.CountIn(Rect, RGB(0, 0, 0)), 0);

    // Same size and background as Surface, because smoothed edges blend with what lies behind
    // them.
    TDibSurface Reference(100, 60);
    const RECT Whole{0, 0, 100, 60};
    // The temporary brush lives until the end of the full expression, so it is still valid while
    // FillRect uses it.
    FillRect(Reference.DC(), &Whole, TOwnedBrush(CreateSolidBrush(ColorToRGB(Background))).Get());
    TOwnedFont Font = JapaneseFont(L"ＭＳ Ｐゴシック");
    TSelection Selected(Reference.DC(), Font.Get());
    EXPECT_EQ(Face, FaceOf(Reference.DC()));
    {
        // Confined to a block because the glyph lookup and the drawing that follow need Font
        // selected again.
        TOwnedFont Unknown = JapaneseFont(L"No Such Face");
        TSelection Fallback(Reference.DC(), Unknown.Get());
        EXPECT_NE(Face, FaceOf(Reference.DC())) << "nothing maps ＭＳ Ｐゴシック in this prefix";
    }
    WORD Glyphs[2] = {};
    // The flag makes a character that the font lacks come back as 0xFFFF; without it a default
    // glyph would be returned and go unnoticed.
    GetGlyphIndicesW(Reference.DC(), L"日1", 2, Glyphs, GGI_MARK_NONEXISTING_GLYPHS);
    EXPECT_NE(Glyphs[0], 0xFFFF) << "the font has no 日";
    EXPECT_NE(Glyphs[1], 0xFFFF) << "the font has no digits";
    // Matches bsClear on the canvas. The text colour needs no call, as a new DC starts with black.
    SetBkMode(Reference.DC(), TRANSPARENT);
    RECT R{0, 0, 40, 40};
    DrawTextW(Reference.DC(), L"日", -1, &R, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    for (int Y = 0; Y < 40; ++Y)
        for (int X = 0; X < 40; ++X)
            ASSERT_EQ(Surface.Pixel(X, Y), Reference.Pixel(X, Y)) << X << "," << Y;
}

TEST(GdiCanvasState, LeavesTheCallersDCAsItFoundIt) {
    TDibSurface Surface(20, 20);
    const HDC DC = Surface.DC();
    // Differs from the red the canvas will use, so a colour left behind would show.
    SetTextColor(DC, RGB(1, 1, 1));
    SetBkMode(DC, OPAQUE);
    const HGDIOBJ FontBefore = GetCurrentObject(DC, OBJ_FONT);
    {
        TGdiCanvas Canvas(DC);
        Canvas.Font.Color = clRed;
        Canvas.Brush.Style = bsClear;
        Canvas.DrawText("1", {0, 0, 20, 20}, tfLeft);
        // Proves that the canvas did select a font of its own; otherwise finding the old one
        // afterwards would say nothing.
        EXPECT_NE(GetCurrentObject(DC, OBJ_FONT), FontBefore);
    }
    EXPECT_EQ(GetCurrentObject(DC, OBJ_FONT), FontBefore);
    EXPECT_EQ(GetTextColor(DC), RGB(1, 1, 1));
    EXPECT_EQ(GetBkMode(DC), OPAQUE);
}

// Every handle a cell made is gone once the cell is: asked of GDI itself, and of our own
// count. Wine's GetGuiResources reports no GDI objects; where it does report, it must balance.
// Cells of one size share one surface and each font is made once for the paint; when the
// canvas goes, so does everything it made.
TEST(GdiCanvasResources, ThousandCellsMakeTwoFontsOneSurfaceAndLeakNothing) {
    TDibSurface Surface(60, 40);
    // Taken after Surface is made, so that its own objects are part of the baseline.
    const int LiveBefore = GdiLiveObjects();
    const DWORD GuiBefore = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);
    // Declared outside the block so that the handles can be looked up after the canvas is gone.
    // They are bare values and own nothing.
    std::set<HGDIOBJ> FontsSeen;
    HDC CellDC = nullptr;
    HGDIOBJ CellPixels = nullptr;
    {
        TGdiCanvas Canvas(Surface.DC());
        TFont Fonts[2];
        Fonts[1].Bold = true;
        for (int Round = 0; Round < 1000; ++Round) {
            auto Cell = Canvas.CreateBitmap(30, 20);
            TCanvas& Bitmap = Cell->Canvas();
            // Even rounds use the regular font and odd rounds the bold one, so two fonts must
            // serve all the cells.
            Bitmap.Font = Fonts[Round % 2];
            Bitmap.Font.Color = Round % 3 ? clRed : clWindowText; // colour needs no new font
            Bitmap.Brush.Color = clBtnFace;
            Bitmap.FillRect({0, 0, 30, 20});
            Bitmap.Brush.Color = clTeal;
            Bitmap.FrameRect({0, 0, 30, 20});
            Bitmap.Brush.Style = bsClear;
            Bitmap.DrawText("28", {2, 2, 28, 18}, tfCenter | tfVCenter | tfSingleLine);
            // The offset stays within 29 and 19, so the cell always fits the 60 x 40 surface:
            // round 599 copies to {29, 19, 59, 39}.
            Canvas.CopyRect({Round % 30, Round % 20, Round % 30 + 30, Round % 20 + 20}, Bitmap,
                            {0, 0, 30, 20});

            const HDC DC = static_cast<TGdiCanvas&>(Bitmap).Handle();
            const HGDIOBJ Pixels = GetCurrentObject(DC, OBJ_BITMAP);
            // Read while the cell is alive, because its font is no longer selected after the
            // reset.
            FontsSeen.insert(GetCurrentObject(DC, OBJ_FONT));
            // The first round sets the handles that all later rounds must find again.
            if (Round == 0) CellDC = DC, CellPixels = Pixels;
            ASSERT_EQ(DC, CellDC) << "round " << Round;
            ASSERT_EQ(Pixels, CellPixels) << "round " << Round;
            Cell.reset();
            // Given back with no font of the cell's left selected in it.
            ASSERT_EQ(GetObjectType(DC), static_cast<DWORD>(OBJ_MEMDC)) << "round " << Round;
            ASSERT_FALSE(FontsSeen.count(GetCurrentObject(DC, OBJ_FONT))) << "round " << Round;
        }
        EXPECT_EQ(FontsSeen.size(), 2u) << "one font per face, kept for the paint";
        // Every cell has been released by now, but the canvas still holds what it made for reuse.
        EXPECT_EQ(GdiLiveObjects(), LiveBefore + 2 + 2); // two fonts, one DC, one bitmap
    }
    // GetObjectType returns 0 for a handle that no longer names an object.
    for (HGDIOBJ Font : FontsSeen)
        EXPECT_EQ(GetObjectType(Font), 0u);
    EXPECT_EQ(GetObjectType(CellDC), 0u);
    EXPECT_EQ(GetObjectType(CellPixels), 0u);
    EXPECT_EQ(GdiLiveObjects(), LiveBefore);
    if (GuiBefore != 0) {
        EXPECT_EQ(GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS), GuiBefore);
    }
}

} // namespace
