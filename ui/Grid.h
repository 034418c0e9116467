#pragma once
// The grid base: columns and rows of equal size, fixed rows and columns, grid lines, the
// current cell and the user's moves of it. It knows no window system: its window (or a
// test) forwards decoded mouse, key, focus and size events and hands Paint a canvas, and the
// grid asks back only through TGridHost.
//
// Events: OnClick, OnDblClick, OnEnter, OnExit, OnKeyDown, OnKeyPress, OnKeyUp and
// OnMouseMove. The drag-and-dock events (OnDragDrop, OnDragOver, OnEndDock, OnEndDrag,
// OnStartDock, OnStartDrag) are left out: they need a drag manager that this library does
// not have. Mouse press and release are not published.
//
// Sizes are kept within what the grid can add up without overflow: counts up to
// MaxGridCount, cell sizes and the line width up to MaxGridSize pixels, outer bounds not
// negative. A larger write is cut down to the limit; a negative cell size or bound becomes
// 0; a negative line width, a count below 1 and a value outside its enumeration are refused.

#include "common/Color.h"
#include "ui/Canvas.h"
#include "ui/Types.h"

#include <cstdint>
#include <functional>

// What the grid needs of the window that shows it.
class TGridHost {
public:
    virtual ~TGridHost() = default;
    virtual void InvalidateRect(const TRect& Rect) = 0; // in client coordinates
    virtual void SetFocus() = 0;
    virtual bool Focused() const = 0;
    // Whether the focused cell is to be marked for the keyboard. Windows hides the mark
    // until a key is used (or always shows it, if the user asks), so that those who only
    // use the mouse see the grid as it was; a host that cannot tell never marks it.
    virtual bool ShowsFocus() const { return false; }
};

using TGridOptions = uint16_t;
constexpr TGridOptions goFixedVertLine = 1 << 0;
constexpr TGridOptions goFixedHorzLine = 1 << 1;
constexpr TGridOptions goVertLine = 1 << 2;
constexpr TGridOptions goHorzLine = 1 << 3;
constexpr TGridOptions goRangeSelect = 1 << 4;
constexpr TGridOptions goThumbTracking = 1 << 14;

enum TScrollStyle : uint8_t { ssNone, ssHorizontal, ssVertical, ssBoth };
enum TBorderStyle : uint8_t { bsNone, bsSingle };
enum TClickKind : uint8_t { ckSingle, ckDouble };

constexpr int MaxGridCount = 1000;     // columns or rows
constexpr int MaxGridSize = 1'000'000; // pixels of a cell or a line

class TCustomGrid : public TObject {
public:
    explicit TCustomGrid(TGridHost* Host);
    TCustomGrid(const TCustomGrid&) = delete;
    TCustomGrid& operator=(const TCustomGrid&) = delete;

    int ColCount() const { return FColCount; }
    void SetColCount(int Value);
    int RowCount() const { return FRowCount; }
    void SetRowCount(int Value);
    int FixedCols() const { return FFixedCols; }
    void SetFixedCols(int Value);
    int FixedRows() const { return FFixedRows; }
    void SetFixedRows(int Value);
    // Every column and row has the default size; a write repaints even when unchanged.
    int DefaultColWidth() const { return FDefaultColWidth; }
    void SetDefaultColWidth(int Value);
    int DefaultRowHeight() const { return FDefaultRowHeight; }
    void SetDefaultRowHeight(int Value);
    // The fixed rows may have a height of their own; -1 (the default, and what a negative
    // write stores) gives them DefaultRowHeight.
    int FixedRowHeight() const { return FFixedRowHeight; }
    void SetFixedRowHeight(int Value);
    // A strip at the left of the columns with one header for each row; 0 (the default): none.
    int RowHeaderWidth() const { return FRowHeaderWidth; }
    void SetRowHeaderWidth(int Value);
    int GridLineWidth() const { return FGridLineWidth; }
    void SetGridLineWidth(int Value);
    TScrollStyle ScrollBars() const { return FScrollBars; }
    void SetScrollBars(TScrollStyle Value);
    TGridOptions Options() const { return FOptions; }
    void SetOptions(TGridOptions Value);
    // With its own decoration off the grid leaves every pixel of a cell to PaintCell.
    bool DefaultDrawing() const { return FDefaultDrawing; }
    void SetDefaultDrawing(bool Value) { FDefaultDrawing = Value; }

    TColor Color() const { return FColor; }
    void SetColor(TColor Value);
    TColor FixedColor() const { return FFixedColor; }
    void SetFixedColor(TColor Value);
    const TFont& Font() const { return FFont; }
    void SetFont(const TFont& Value);
    bool Ctl3D() const { return FCtl3D; }
    void SetCtl3D(bool Value);
    TBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TBorderStyle Value);

    // Outer size; the client area is what the border leaves of it.
    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    void SetBounds(int AWidth, int AHeight);
    int ClientWidth() const { return FWidth - 2 * BorderWidth(); }
    int ClientHeight() const { return FHeight - 2 * BorderWidth(); }

    int Col() const { return FCol; }
    int Row() const { return FRow; }
    // The programmatic move: asks CanSelectCell, never scrolls, never notifies a click.
    void MoveCurrentCell(int ACol, int ARow);

    // The cell's rectangle in client coordinates; empty for a cell outside the grid.
    TRect CellRect(int ACol, int ARow) const;
    // The cell under a client point, (-1, -1) when there is none.
    void MouseToCell(int X, int Y, int& ACol, int& ARow) const;
    // A row's header in client coordinates; empty without a header strip or such a row.
    TRect RowHeaderRect(int ARow) const;
    // The row whose header is under a client point; -1 when no header is there.
    int RowHeaderAt(int X, int Y) const;
    void Invalidate();

    // The user's moves, decoded by the window.
    void MouseDown(TMouseButton Button, TClickKind Kind, int X, int Y);
    // Drags the current cell while the left button is down, then fires OnMouseMove.
    void MouseMove(TShiftState Shift, int X, int Y);
    void MouseUp(TMouseButton Button, int X, int Y);
    // The focus came or went: the current cell shows it, then OnEnter or OnExit fires.
    void DoEnter();
    void DoExit();
    // The gesture ends without its click: the mouse went elsewhere before the release.
    void MouseCancel();
    // OnKeyDown first, which may change or swallow the key; then the grid moves by what is
    // left. True when the key was swallowed or moved the grid; Key is what is left of it.
    bool KeyDown(TKey& Key, TShiftState Shift);
    // The grid takes no characters and no key releases: only the handlers see them.
    void KeyPress(char16_t& Key);
    void KeyUp(TKey& Key, TShiftState Shift);
    void MouseWheelDown() { UserMoveTo(FCol, FRow + 1); }
    void MouseWheelUp() { UserMoveTo(FCol, FRow - 1); }

    // Paints the part of the client area inside Clip: the grid lines, then the cells region
    // by region, then the area that no cell covers.
    void Paint(TCanvas& Canvas, const TRect& Clip);

    // The canvas of the paint in progress, and so of OnDrawCell; nullptr outside a paint.
    TCanvas* Canvas() const { return FCanvas; }

    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick;
    TNotifyEvent OnEnter;
    TNotifyEvent OnExit;
    TKeyEvent OnKeyDown;
    TKeyPressEvent OnKeyPress;
    TKeyEvent OnKeyUp;
    TMouseMoveEvent OnMouseMove;

protected:
    // Paints one cell into Rect (client coordinates) on Canvas(). With the base's own
    // decoration off, every pixel of the cell comes from here.
    virtual void PaintCell(int ACol, int ARow, const TRect& Rect, TGridDrawState State);
    // Paints a row's header into Rect; the base fills it with the fixed colour.
    virtual void PaintRowHeader(int ARow, const TRect& Rect);

    virtual bool CanSelectCell(int ACol, int ARow);
    virtual void NotifyClick();
    // A press and drag ended with no release: the current cell may stand where it ran ahead.
    virtual void GestureCancelled() {}
    // The size notification: the client area is now ClientW by ClientH.
    virtual void Resize(int ClientW, int ClientH);
    // Tells the control its size as if the window had just changed it.
    void NotifySize() { Resize(ClientWidth(), ClientHeight()); }

    TGridHost* Host() const { return FHost; }

private:
    int BorderWidth() const;
    int ColGap() const;
    int RowGap() const;
    int FixedHeight() const { return FFixedRowHeight < 0 ? FDefaultRowHeight : FFixedRowHeight; }
    // The top of a row; RowTop(FRowCount) is the bottom of the last.
    int RowTop(int ARow) const;
    // The row at a height below the top of the grid, which may be past the last; -1 where
    // no row has height.
    int RowAtY(int Y) const;
    void InvalidateCell(int ACol, int ARow);
    void TrySelect(int ACol, int ARow);
    void UserMoveTo(int ACol, int ARow);
    bool MoveByKey(TKey Key, TShiftState Shift);
    int PageRows() const;
    void PaintLines(const TRect& Clip);
    void PaintRegion(int Col0, int Col1, int Row0, int Row1, TGridDrawState Base,
                     const TRect& Clip);
    void FillIfVisible(const TRect& Rect, TColor Color, const TRect& Clip);

    TGridHost* FHost;
    int FColCount = 5;
    int FRowCount = 5;
    int FFixedCols = 1;
    int FFixedRows = 1;
    int FDefaultColWidth = 64;
    int FDefaultRowHeight = 24;
    int FFixedRowHeight = -1;
    int FRowHeaderWidth = 0;
    int FGridLineWidth = 1;
    TScrollStyle FScrollBars = ssBoth;
    TGridOptions FOptions =
        goFixedVertLine | goFixedHorzLine | goVertLine | goHorzLine | goRangeSelect;
    bool FDefaultDrawing = true;
    TColor FColor = clWindow;
    TColor FFixedColor = clBtnFace;
    TFont FFont;
    bool FCtl3D = true;
    TBorderStyle FBorderStyle = bsSingle;
    int FWidth = 320;
    int FHeight = 120;
    int FCol = 1;
    int FRow = 1;
    bool FTracking = false; // the left button went down on a cell and is still down
    TCanvas* FCanvas = nullptr;
};
