#pragma once
// What the end-to-end driver sees: a copy of part of the screen, and the shape that a text's
// ink makes, so that a test can tell that "2027" or "海の日" is on the screen in a given
// font without reading the program's memory.

#include "tests/win32/DibSurface.h"
#include "ui/win32/Handles.h"

#include <cstdint>
#include <string>
#include <vector>

// A copy of part of the screen, read pixel by pixel as 0xRRGGBB.
class TScreenShot {
public:
    explicit TScreenShot(const RECT& Area);
    // X and Y on the screen; 0xFFFFFFFF outside the copied area.
    uint32_t At(int X, int Y) const;

private:
    RECT FArea;
    TDibSurface FSurface;
};

// The pixels unlike the background, cropped to their bounding box.
struct TInkMask {
    int Width = 0, Height = 0;
    std::vector<bool> Ink; // row by row

    bool operator==(const TInkMask&) const = default;
    int Count() const;
};

// The ink within Area of a shot, against the area's commonest colour.
TInkMask InkOf(const TScreenShot& Shot, const RECT& Area);
// The ink of Text drawn on one line in Font, as a window would draw it.
TInkMask InkOfText(const std::wstring& Text, const LOGFONTW& Font);

// "Arial" at a pixel height (-15 at 96 dpi), bold, as the header's labels are set.
LOGFONTW HeaderFont(int Height);
// The system's tooltip font, which the hint window uses.
LOGFONTW StatusFont();

uint32_t SysColor(int Index);
std::string Hex(uint32_t Color);
