#pragma once
// Reads a recorded paint back as cells: what each cell's bitmap was filled with, which text
// it drew in which colour and format, and whether it got a frame or a raised edge.

#include "tests/unit/calendar/CalendarProbe.h"
#include "ui/RecordingCanvas.h"

#include <map>
#include <optional>
#include <vector>

struct TPaintedCell {
    TRect Rect; // where the bitmap was copied, in client coordinates
    int BitmapId = -1;
    std::optional<TColor> Background;
    std::string Text;
    bool HasText = false;
    TFont TextFont; // the font the text was drawn in, its colour included
    TColor TextColor = 0;
    TTextFormat Format = 0;
    TBrushStyle TextBrush = bsSolid;
    TRect TextRect;
    std::vector<TCanvasCall> Texts; // every DrawText, in order; the last is Text
    bool Framed = false;
    TColor FrameColor = 0;
    std::vector<TCanvasCall> Frames; // every FrameRect after the fill, in order
    bool Edged = false;
    TRect EdgeRect; // in the bitmap
    bool Released = false;
};

struct TPaint {
    std::map<std::pair<int, int>, TPaintedCell> Cells; // by (column, row)
    TCanvasLog OnControl;                              // what was drawn on canvas 0 itself

    const TPaintedCell& At(int ACol, int ARow) const { return Cells.at({ACol, ARow}); }
};

inline TPaint ReadPaint(const TGridCalendar& Cal, const TCanvasLog& Log) {
    TPaint Paint;
    std::map<int, TPaintedCell> ByBitmap;
    for (const TCanvasCall& Call : Log) {
        if (Call.Kind == TCanvasCallKind::ReleaseBitmap) {
            ByBitmap[Call.BitmapId].Released = true;
            continue;
        }
        if (Call.CanvasId == 0) {
            if (Call.Kind != TCanvasCallKind::CopyRect) {
                if (Call.Kind != TCanvasCallKind::CreateBitmap) Paint.OnControl.push_back(Call);
                continue;
            }
            TPaintedCell& Cell = ByBitmap[Call.SourceId];
            Cell.Rect = Call.Rect;
            Cell.BitmapId = Call.SourceId;
            continue;
        }
        TPaintedCell& Cell = ByBitmap[Call.CanvasId];
        switch (Call.Kind) {
        case TCanvasCallKind::FillRect:
            // The fill covers the whole bitmap and erases any frame or edge drawn before it.
            Cell.Background = Call.Brush.Color;
            Cell.Framed = Cell.Edged = false;
            Cell.Frames.clear();
            break;
        case TCanvasCallKind::FrameRect:
            Cell.Framed = true;
            Cell.FrameColor = Call.Brush.Color;
            Cell.Frames.push_back(Call);
            break;
        case TCanvasCallKind::DrawRaisedInnerEdge:
            Cell.Edged = true;
            Cell.EdgeRect = Call.Rect;
            break;
        case TCanvasCallKind::DrawText:
            Cell.HasText = true;
            Cell.Text = Call.Text;
            Cell.TextFont = Call.Font;
            Cell.TextColor = Call.Font.Color;
            Cell.Format = Call.Format;
            Cell.TextBrush = Call.Brush.Style;
            Cell.TextRect = Call.Rect;
            Cell.Texts.push_back(Call);
            break;
        default:
            break;
        }
    }
    // A row's header is filed under column -1.
    for (auto& [Id, Cell] : ByBitmap) {
        int C = -1, R = Cal.RowHeaderAt(Cell.Rect.Left, Cell.Rect.Top);
        if (R < 0) Cal.CellFromPoint(Cell.Rect.Left, Cell.Rect.Top, C, R);
        Paint.Cells[{C, R}] = Cell;
    }
    return Paint;
}
