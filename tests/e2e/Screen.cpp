/*
 * Copies screen pixels and reduces them to ink masks that can be compared with text drawn off
 * screen. InkOf takes its mask from a TScreenShot and InkOfText from a surface of its own, and
 * both end in Crop, so equal shapes compare equal wherever they stood. Colours are handled as
 * 0xRRGGBB rather than in the byte order of COLORREF.
 */
#include "tests/e2e/Screen.h"

#include <algorithm>
#include <cstdio>
#include <map>

namespace {

TInkMask Crop(int Width, int Height, const std::vector<bool>& Ink) {
    // The bounds start inside out, so the first ink pixel sets all four, and Right still being -1
    // means there was no ink. The mask is then 0 by 0, and two such masks are equal.
    int Left = Width, Top = Height, Right = -1, Bottom = -1;
    for (int Y = 0; Y < Height; ++Y)
        for (int X = 0; X < Width; ++X)
            if (Ink[static_cast<size_t>(Y * Width + X)]) {
                Left = std::min(Left, X), Right = std::max(Right, X);
                Top = std::min(Top, Y), Bottom = std::max(Bottom, Y);
            }
    TInkMask Mask;
    if (Right < 0) return Mask;
    Mask.Width = Right - Left + 1;
    Mask.Height = Bottom - Top + 1;
    for (int Y = Top; Y <= Bottom; ++Y)
        for (int X = Left; X <= Right; ++X)
            Mask.Ink.push_back(Ink[static_cast<size_t>(Y * Width + X)]);
    return Mask;
}

} // namespace

TScreenShot::TScreenShot(const RECT& Area)
    : FArea(Area), FSurface(Area.right - Area.left, Area.bottom - Area.top) {
    const TScreenDC Screen(GetDC(nullptr));
    BitBlt(FSurface.DC(), 0, 0, Area.right - Area.left, Area.bottom - Area.top, Screen.Get(),
           Area.left, Area.top, SRCCOPY);
}

uint32_t TScreenShot::At(int X, int Y) const {
    if (X < FArea.left || Y < FArea.top || X >= FArea.right || Y >= FArea.bottom) return 0xFFFFFFFF;
    const COLORREF C = FSurface.Pixel(X - FArea.left, Y - FArea.top);
    // COLORREF keeps red in the low byte, so pure red, 0x0000FF there, becomes 0xFF0000. The top
    // byte stays zero, which keeps 0xFFFFFFFF distinct from a real pixel.
    return static_cast<uint32_t>(GetRValue(C)) << 16 | GetGValue(C) << 8 | GetBValue(C);
}

int TInkMask::Count() const {
    int N = 0;
    for (const bool B : Ink)
        N += B;
    return N;
}

TInkMask InkOf(const TScreenShot& Shot, const RECT& Area) {
    const int Width = Area.right - Area.left, Height = Area.bottom - Area.top;
    std::map<uint32_t, int> Counts;
    for (int Y = Area.top; Y < Area.bottom; ++Y)
        for (int X = Area.left; X < Area.right; ++X)
            ++Counts[Shot.At(X, Y)];
    uint32_t Background = 0;
    int Most = 0;
    // The map runs in ascending colour order and only a larger count replaces the choice, so on a
    // tie the lowest colour value is the background.
    for (const auto& [Color, N] : Counts)
        if (N > Most) Background = Color, Most = N;
    std::vector<bool> Ink;
    for (int Y = Area.top; Y < Area.bottom; ++Y)
        for (int X = Area.left; X < Area.right; ++X)
            Ink.push_back(Shot.At(X, Y) != Background);
    return Crop(Width, Height, Ink);
}

// Text is clipped to the 380 by 80 box inside the surface, so a longer text yields the mask of its
// visible part only.
TInkMask InkOfText(const std::wstring& Text, const LOGFONTW& Font) {
    const int Width = 400, Height = 100;
    const TDibSurface Surface(Width, Height);
    const HDC DC = Surface.DC();
    const TOwnedFont Handle(CreateFontIndirectW(&Font));
    // Declared after Handle and so destroyed before it: GDI fonts should not be deleted while
    // selected into a device context.
    TSelection Chosen(DC, Handle.Get());
    RECT All{0, 0, Width, Height};
    FillRect(DC, &All, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    SetBkMode(DC, TRANSPARENT);
    SetTextColor(DC, RGB(0, 0, 0));
    RECT Box{10, 10, Width - 10, Height - 10};
    DrawTextW(DC, Text.c_str(), -1, &Box, DT_SINGLELINE | DT_NOPREFIX);
    std::vector<bool> Ink;
    // Anything not pure white counts, including the grey or coloured edges of smoothed glyphs,
    // just as InkOf counts whatever differs from its background.
    for (int Y = 0; Y < Height; ++Y)
        for (int X = 0; X < Width; ++X)
            Ink.push_back(Surface.Pixel(X, Y) != RGB(255, 255, 255));
    return Crop(Width, Height, Ink);
}

// A negative Height asks for the character height, a positive one for the cell height, which
// includes internal leading.
LOGFONTW HeaderFont(int Height) {
    LOGFONTW Font{};
    Font.lfHeight = Height;
    Font.lfWeight = FW_BOLD;
    Font.lfCharSet = ANSI_CHARSET;
    Font.lfQuality = DEFAULT_QUALITY;
    wcscpy_s(Font.lfFaceName, L"Arial");
    return Font;
}

LOGFONTW StatusFont() {
    NONCLIENTMETRICSW Metrics{};
    // The call reads the structure's size from this field, so it must be set first.
    Metrics.cbSize = sizeof(Metrics);
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(Metrics), &Metrics, 0);
    return Metrics.lfStatusFont;
}

uint32_t SysColor(int Index) {
    const COLORREF C = GetSysColor(Index);
    return static_cast<uint32_t>(GetRValue(C)) << 16 | GetGValue(C) << 8 | GetBValue(C);
}

std::string Hex(uint32_t Color) {
    char Text[8];
    // The mask limits the text to six digits, which with the terminator fit the buffer: 0x0000FF
    // gives "0000ff".
    std::snprintf(Text, sizeof Text, "%06x", static_cast<unsigned>(Color & 0xFFFFFF));
    return Text;
}
