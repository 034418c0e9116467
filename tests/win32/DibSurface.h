#pragma once
// A 32-bit top-down DIB section in a memory DC, read back pixel by pixel: where the GDI
// tests paint, so that they can check colours at chosen points.

#include "ui/win32/Handles.h"

#include "ui/Types.h"

#include <algorithm>
#include <climits>
#include <cstdint>

class TDibSurface {
public:
    TDibSurface(int Width, int Height) : FWidth(Width), FHeight(Height) {
        BITMAPINFO Info{};
        Info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        Info.bmiHeader.biWidth = Width;
        Info.bmiHeader.biHeight = -Height; // top-down: row 0 first
        Info.bmiHeader.biPlanes = 1;
        Info.bmiHeader.biBitCount = 32;
        Info.bmiHeader.biCompression = BI_RGB;
        void* Bits = nullptr;
        FBitmap = TOwnedBitmap(CreateDIBSection(nullptr, &Info, DIB_RGB_COLORS, &Bits, nullptr, 0));
        FBits = static_cast<const uint32_t*>(Bits);
        FSelection = TSelection(FDC.Get(), FBitmap.Get());
    }

    HDC DC() const { return FDC.Get(); }
    TRect Bounds() const { return {0, 0, FWidth, FHeight}; }
    void Clear() const { PatBlt(FDC.Get(), 0, 0, FWidth, FHeight, BLACKNESS); }

    COLORREF Pixel(int X, int Y) const {
        GdiFlush(); // GDI may batch drawing; the bits are only current after a flush
        return Raw(X, Y);
    }
    int CountIn(const TRect& Area, COLORREF Color) const {
        GdiFlush();
        int Count = 0;
        for (int Y = Area.Top; Y < Area.Bottom; ++Y)
            for (int X = Area.Left; X < Area.Right; ++X)
                Count += Raw(X, Y) == Color;
        return Count;
    }
    int CountChangedOutside(const TRect& Area, COLORREF Background) const {
        GdiFlush();
        int Count = 0;
        for (int Y = 0; Y < FHeight; ++Y)
            for (int X = 0; X < FWidth; ++X)
                Count += !Area.Contains({X, Y}) && Raw(X, Y) != Background;
        return Count;
    }
    // The smallest rectangle holding every pixel that is not Background.
    TRect Ink(COLORREF Background) const {
        GdiFlush();
        TRect Box{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
        for (int Y = 0; Y < FHeight; ++Y)
            for (int X = 0; X < FWidth; ++X)
                if (Raw(X, Y) != Background)
                    Box = {std::min(Box.Left, X), std::min(Box.Top, Y), std::max(Box.Right, X + 1),
                           std::max(Box.Bottom, Y + 1)};
        return Box;
    }

private:
    COLORREF Raw(int X, int Y) const {
        const uint32_t Value = FBits[Y * FWidth + X];
        return RGB(Value >> 16 & 0xFF, Value >> 8 & 0xFF, Value & 0xFF);
    }

    int FWidth;
    int FHeight;
    TMemoryDC FDC{CreateCompatibleDC(nullptr)};
    TOwnedBitmap FBitmap;
    const uint32_t* FBits = nullptr;
    TSelection FSelection;
};
