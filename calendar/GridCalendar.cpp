// The calendar's construction and the writers of its look: colours, alignment, day names,
// lines, the size rule and the return to today.

#include "calendar/GridCalendar.h"

// The calendar's own fields are assigned directly, not through their setters, which would lay out
// a month before ShownDate is set.
TGridCalendar::TGridCalendar(TGridHost* Host) : TCustomGrid(Host) {
    FAutoResize = false;
    FUseCurrentDate = true;
    FCellAlign = caCenter;
    FCellValign = cvCenter;
    FFixedCell3D = true;
    FDayName = dnJapanese;
    FSundayColor = clRed;
    FSaturdayColor = clBlue;
    FHolidayColor = clRed;
    FSelectedBGColor = clHighlight;
    FSelectedFontColor = clHighlightText;
    // Today's two colours are copied once here; a later change of the grid's colour or font does
    // not carry over to them.
    FTodayBGColor = Color();
    FTodayFontColor = Font().Color;
    SetDefaultDrawing(false);

    SetFixedCols(0);
    SetFixedRows(1);
    SetColCount(7);
    // One row of day names and six of days hold any month: with FirstCellDay at its lowest, -5,
    // day 31 falls in row (31 + 5) / 7 + 1 = 6, the last.
    SetRowCount(7);
    SetScrollBars(ssNone);
    SetDefaultColWidth(30);
    SetDefaultRowHeight(30);
    SetBounds(225, 225);
    SetOptions(goFixedVertLine | goFixedHorzLine | goVertLine | goHorzLine | goThumbTracking);

    // UpdateCalendar works from ShownDate and moves the current cell, so the date and the grid's
    // size must be in place first.
    ShownDate = Today();
    UpdateCalendar();
}

TColor TGridCalendar::GetCellColor(int Index) const {
    switch (Index) {
    case ccSunday:
        return FSundayColor;
    case ccSaturday:
        return FSaturdayColor;
    case ccHoliday:
        return FHolidayColor;
    case ccSelectedBG:
        return FSelectedBGColor;
    case ccSelectedFont:
        return FSelectedFontColor;
    case ccTodayBG:
        return FTodayBGColor;
    case ccTodayFont:
        return FTodayFontColor;
    default:
        return clBlack;
    }
}

// Picks the field first, so that all colours share one Update: an unchanged colour costs no new
// layout, and an unknown index is ignored.
void TGridCalendar::SetCellColor(int Index, TColor Value) {
    TColor* Field = nullptr;
    switch (Index) {
    case ccSunday:
        Field = &FSundayColor;
        break;
    case ccSaturday:
        Field = &FSaturdayColor;
        break;
    case ccHoliday:
        Field = &FHolidayColor;
        break;
    case ccSelectedBG:
        Field = &FSelectedBGColor;
        break;
    case ccSelectedFont:
        Field = &FSelectedFontColor;
        break;
    case ccTodayBG:
        Field = &FTodayBGColor;
        break;
    case ccTodayFont:
        Field = &FTodayFontColor;
        break;
    default:
        return;
    }
    Update(*Field, Value);
}

void TGridCalendar::SetAutoResize(bool Value) {
    if (Value == FAutoResize) return;
    FAutoResize = Value;
    // Turning it off leaves the cells at the size they have.
    if (Value) NotifySize();
}

// A value outside its enumeration (or a weekday past Saturday) is refused: painting and the
// layout index tables by these values.
void TGridCalendar::SetCellAlign(TCellAlign Value) {
    if (Value <= caCenter) Update(FCellAlign, Value);
}
void TGridCalendar::SetCellValign(TCellValign Value) {
    if (Value <= cvBottom) Update(FCellValign, Value);
}
void TGridCalendar::SetDayName(TDayNames Value) {
    if (Value <= dnEnglish) Update(FDayName, Value);
}
void TGridCalendar::SetFixedCell3D(bool Value) {
    Update(FFixedCell3D, Value);
}
void TGridCalendar::SetSelectedStyle(TSelectedStyle Value) {
    if (Value <= stNone) Update(FSelectedStyle, Value);
}
void TGridCalendar::SetDayMarking(TDayMarking Value) {
    if (Value <= dmColorAndShape) Update(FDayMarking, Value);
}
// Moves the columns as well as the names: with 1, a month that begins on a Sunday has its day 1 in
// the last column.
void TGridCalendar::SetStartOfWeek(TDayOfWeek Value) {
    if (Value <= 6) Update(FStartOfWeek, Value);
}

// Sets or clears only the given bits; the other grid options stay as they are.
void TGridCalendar::SetLineOptions(TGridOptions Bits, bool Value) {
    SetOptions(Value ? Options() | Bits : Options() & ~Bits);
}

void TGridCalendar::SetFixedGridLine(bool Value) {
    SetLineOptions(goFixedVertLine | goFixedHorzLine, Value);
}

void TGridCalendar::SetGridLine(bool Value) {
    SetLineOptions(goVertLine | goHorzLine, Value);
}

// Switching it on returns to today without applying the year bounds or raising OnChange. A written
// day, month or year clears the flag again in SetDatePart.
void TGridCalendar::SetUseCurrentDate(bool Value) {
    if (Value == FUseCurrentDate) return;
    FUseCurrentDate = Value;
    if (!Value) return;
    ShownDate = Today();
    UpdateCalendar();
}

// Seven cells share what six lines between them leave, rounded down: 225 pixels with 1-pixel lines
// give 219 / 7 = 31, and 2 pixels stay over.
void TGridCalendar::Resize(int ClientW, int ClientH) {
    if (!FAutoResize) return;
    SetDefaultColWidth((ClientW - 6 * GridLineWidth()) / 7);
    SetDefaultRowHeight((ClientH - 6 * GridLineWidth()) / 7);
}
