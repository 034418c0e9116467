// How the calendar paints one cell: composed in a bitmap of the cell's size, copied onto the
// control in one piece, then handed to OnDrawCell.

#include "calendar/GridCalendar.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>

namespace {

constexpr TTextFormat HorizontalFormat[] = {tfLeft, tfRight, tfCenter}; // by TCellAlign
constexpr TTextFormat VerticalFormat[] = {tfTop, tfVCenter, tfBottom};  // by TCellValign

// The cell text as a day number; 0 for a day name or an empty cell.
int CellDay(const std::string& Text) {
    int Day = 0;
    const auto [End, Error] = std::from_chars(Text.data(), Text.data() + Text.size(), Day);
    return Error == std::errc{} && End == Text.data() + Text.size() ? Day : 0;
}

} // namespace

void TGridCalendar::PaintCell(int ACol, int ARow, const TRect& Rect, TGridDrawState State) {
    TCanvas& Target = *Canvas();
    std::unique_ptr<TBitmap> Bitmap = Target.CreateBitmap(Rect.Width(), Rect.Height());
    TCanvas& Cell = Bitmap->Canvas();
    const TRect Box{0, 0, Rect.Width(), Rect.Height()};
    Cell.Font = Font();

    const std::string Text = GetCellText(ACol, ARow);
    const int Day = CellDay(Text);
    uint16_t TodayYear, TodayMonth, TodayDay;
    SplitDate(Today(), TodayYear, TodayMonth, TodayDay);
    const bool IsToday = Day == TodayDay && Month() == TodayMonth && Year() == TodayYear;
    const bool Current = State & (gdSelected | gdFocused);
    const bool Fixed = State & gdFixed;

    TColor Background = Color();
    if (Current && FSelectedStyle == stFill)
        Background = FSelectedBGColor;
    else if (Current && FSelectedStyle == stLine)
        Background = Color();
    else if (IsToday)
        Background = FTodayBGColor;
    else if (Fixed)
        Background = FixedColor();
    Cell.Brush = {Background, bsSolid};
    Cell.FillRect(Box);

    if (Ctl3D() && FFixedCell3D && Fixed) Cell.DrawRaisedInnerEdge(Box);
    if (FSelectedStyle == stLine && Current) {
        Cell.Brush.Color = FSelectedBGColor;
        Cell.FrameRect(Box);
    }
    const TTextFormat Format =
        HorizontalFormat[FCellAlign] | VerticalFormat[FCellValign] | tfSingleLine;

    // Later rules win over earlier ones. Where shapes tell the days apart, today's text
    // keeps the colour that goes with today's background.
    const bool Shapes = FDayMarking == dmColorAndShape;
    TColor TextColor = Font().Color;
    if (IsToday && !Shapes) TextColor = FTodayFontColor;
    const int Weekday = (FStartOfWeek + ACol) % 7;
    if (Weekday == 0) TextColor = FSundayColor;
    if (Weekday == 6) TextColor = FSaturdayColor;
    bool Holiday = false;
    if (OnCheckHoliday && !Fixed) {
        OnCheckHoliday(Holiday, Year(), Month(), Day);
        if (Holiday) TextColor = FHolidayColor;
    }
    if (IsToday && Shapes) TextColor = FTodayFontColor;
    if (Current) TextColor = FSelectedFontColor;
    Cell.Font.Color = TextColor;
    if (Shapes) {
        if (Weekday == 0 || Holiday) {
            Cell.Font.Bold = true;
            Cell.Font.Underline = true;
        }
        if (IsToday) { // two pixels wide, inside the text's margin, in the text's colour
            Cell.Brush.Color = TextColor;
            Cell.FrameRect(Box);
            Cell.FrameRect(Box.Inflated(-1, -1));
        }
    }

    // The day the keys act on, once the keyboard is used: a frame inside the cell in the
    // colour of its number, so it reads wherever the number does.
    if ((State & gdFocused) && Host() && Host()->ShowsFocus() && !Box.Inflated(-1, -1).IsEmpty()) {
        Cell.Brush = {TextColor, bsSolid};
        Cell.FrameRect(Box.Inflated(-1, -1));
    }

    Cell.Brush.Style = bsClear;
    // A cell under 5 pixels leaves no room inside its 2-pixel margin: no text at all.
    TRect TextBox = Box.Inflated(-2, -2);
    if (OnDayNote && !Fixed) {
        // The note's line at the bottom, in plain small type of the number's colour.
        TRect NoteBox = TextBox;
        TextBox.Bottom = NoteBox.Top =
            std::max(TextBox.Top, TextBox.Bottom - std::abs(SmallFont().Height));
        const std::string Note = Day > 0 ? OnDayNote(Year(), Month(), Day) : std::string();
        if (!Note.empty() && !NoteBox.IsEmpty()) {
            const TFont NumberFont = Cell.Font;
            Cell.Font = SmallFont();
            Cell.Font.Color = TextColor;
            Cell.DrawText(Note, NoteBox, HorizontalFormat[FCellAlign] | tfBottom | tfSingleLine);
            Cell.Font = NumberFont;
        }
    }
    if (!TextBox.IsEmpty()) Cell.DrawText(Text, TextBox, Format);
    Target.CopyRect(Rect, Cell, Box);
    Bitmap.reset();

    if (OnDrawCell) OnDrawCell(this, ACol, ARow, Rect, State);
}

TFont TGridCalendar::SmallFont() const {
    TFont Small = Font();
    Small.Height = Small.Height * 5 / 6;
    Small.Bold = Small.Underline = false;
    return Small;
}

void TGridCalendar::PaintRowHeader(int ARow, const TRect& Rect) {
    TCanvas& Target = *Canvas();
    std::unique_ptr<TBitmap> Bitmap = Target.CreateBitmap(Rect.Width(), Rect.Height());
    TCanvas& Header = Bitmap->Canvas();
    const TRect Box{0, 0, Rect.Width(), Rect.Height()};
    Header.Brush = {FixedColor(), bsSolid};
    Header.FillRect(Box);
    TIsoWeek Week;
    TDateSerial Monday;
    if (GetRowWeek(ARow, Week, Monday)) {
        Header.Font = SmallFont();
        Header.Brush.Style = bsClear;
        Header.DrawText(std::to_string(Week.Week), Box, tfCenter | tfVCenter | tfSingleLine);
    }
    Target.CopyRect(Rect, Header, Box);
}
