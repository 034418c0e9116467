#pragma once
// The vocabulary the controls share: the root object that events name as their sender, the
// events themselves with their keys, buttons and modifiers, and points, rectangles and cell
// states. Rectangles exclude their right and bottom edges, as Win32's do.

#include <cstdint>
#include <functional>

// The root of the controls, so that events can name their sender.
class TObject {
public:
    virtual ~TObject() = default;
};

using TNotifyEvent = std::function<void(TObject* Sender)>;

enum TMouseButton : uint8_t { mbLeft, mbRight, mbMiddle };

// A key as Win32's virtual-key code, so that a key handler can hand the grid another key.
using TKey = uint16_t;
constexpr TKey vkPrior = 0x21, vkNext = 0x22, vkEnd = 0x23, vkHome = 0x24, vkLeft = 0x25,
               vkUp = 0x26, vkRight = 0x27, vkDown = 0x28;

// The modifier keys and mouse buttons held during a key or mouse event.
using TShiftState = uint8_t;
constexpr TShiftState ssShift = 1 << 0, ssAlt = 1 << 1, ssCtrl = 1 << 2, ssLeft = 1 << 3,
                      ssRight = 1 << 4, ssMiddle = 1 << 5, ssDouble = 1 << 6;

// Key may be changed by the handler; 0 swallows it.
using TKeyEvent = std::function<void(TObject* Sender, TKey& Key, TShiftState Shift)>;
// A character as one UTF-16 unit; the handler may change it, and 0 swallows it.
using TKeyPressEvent = std::function<void(TObject* Sender, char16_t& Key)>;
using TMouseMoveEvent = std::function<void(TObject* Sender, TShiftState Shift, int X, int Y)>;
using TMouseEvent = std::function<void(TObject* Sender, TMouseButton Button, int X, int Y)>;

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
