#pragma once
// Points, rectangles and cell states as the controls pass them. Rectangles exclude their
// right and bottom edges, as Win32's do.

#include <cstdint>

struct TPoint {
    int X = 0;
    int Y = 0;
    bool operator==(const TPoint&) const = default;
};

struct TRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;

    int Width() const { return Right - Left; }
    int Height() const { return Bottom - Top; }
    bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
    bool Contains(TPoint P) const {
        return P.X >= Left && P.X < Right && P.Y >= Top && P.Y < Bottom;
    }
    bool Intersects(const TRect& R) const {
        return Left < R.Right && R.Left < Right && Top < R.Bottom && R.Top < Bottom;
    }
    // Grows the rectangle by Dx and Dy on every side; negative values shrink it.
    TRect Inflated(int Dx, int Dy) const { return {Left - Dx, Top - Dy, Right + Dx, Bottom + Dy}; }
    bool operator==(const TRect&) const = default;
};

// The flags a grid passes with each painted cell.
using TGridDrawState = uint8_t;
constexpr TGridDrawState gdSelected = 1;
constexpr TGridDrawState gdFocused = 2;
constexpr TGridDrawState gdFixed = 4;
