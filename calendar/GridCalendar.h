#pragma once
// A month calendar on the grid base: it holds one date, lays out that date's month in seven
// columns under a row of day names, keeps the current cell on the date's day, steps by month
// and year inside optional year bounds, and paints every cell itself. The whole layout is
// FirstCellDay; cell texts are computed when asked for.
//
// What the control publishes:
// - properties of its own: AutoResize, CellAlign, CellValign, Day, DayName, FixedCell3D,
//   FixedGridLine, GridLine, HolidayColor, MaxYear, MinYear, Month, ReadOnly,
//   SaturdayColor, SelectedBGColor, SelectedFontColor, SelectedStyle, StartOfWeek,
//   SundayColor, TodayBGColor, TodayFontColor, UseCurrentDate, Year; DayMarking, for a
//   look that cannot tell days by colour;
// - of its base: BorderStyle, Color, Ctl3D, DefaultColWidth, DefaultRowHeight, FixedColor,
//   Font, GridLineWidth. Placement, popup menu, hint, visibility and focus order belong to
//   the window that shows the grid (TGridWindow);
// - operations: SetDate, UpdateCalendar, NextMonth, PrevMonth, NextYear, PrevYear,
//   ShiftMonth, GetDatePart, SetDatePart, GetCellText, GetCellRect, CellFromPoint,
//   DaysInMonth, DaysInShownMonth, and Canvas during a paint; of our own, GetRowWeek and
//   SmallFont for the week numbers in the base's header strip and the days' notes;
// - events: OnChange, OnCheckHoliday, OnDrawCell of its own, and OnDayNote of ours;
//   OnClick, OnDblClick, OnEnter, OnExit, OnKeyDown, OnKeyPress, OnKeyUp and OnMouseMove
//   of its base. The drag-and-dock events are left out, for want of a drag manager (see
//   ui/Grid.h); mouse press and release are not published.
//
// Values outside an enumeration, and a StartOfWeek past 6, are refused by their writers.

#include "common/Date.h"
#include "common/IsoWeek.h"
#include "ui/Grid.h"

#include <functional>
#include <string>

enum TCellAlign : uint8_t { caLeftJustify, caRightJustify, caCenter };
enum TCellValign : uint8_t { cvTop, cvCenter, cvBottom };
enum TDayNames : uint8_t { dnJapanese, dnEnglish };
using TDayOfWeek = uint8_t; // 0 is Sunday, 6 Saturday
enum TSelectedStyle : uint8_t { stFill, stLine, stNone };
// How Sundays, holidays and today are told apart: by colour alone, or also by a shape (bold
// underlined text, a frame round today) for a look whose colours all mean the same thing.
enum TDayMarking : uint8_t { dmColor, dmColorAndShape };

using TDrawCellEvent = std::function<void(TObject* Sender, int ACol, int ARow, const TRect& Rect,
                                          TGridDrawState State)>;
// A short text shown under a day's number in smaller type ("" for none): the 六曜, say.
using TDayNoteEvent = std::function<std::string(int AYear, int AMonth, int ADay)>;
// IsHoliday is false on entry; the owner sets it for a holiday.
using TCheckHolidayEvent = std::function<void(bool& IsHoliday, int AYear, int AMonth, int ADay)>;

class TGridCalendar : public TCustomGrid {
public:
    explicit TGridCalendar(TGridHost* Host);

    // Indices of the shared accessors.
    static constexpr int dpDay = 0, dpMonth = 1, dpYear = 2;
    static constexpr int ybMaxYear = 0, ybMinYear = 1;
    static constexpr int ccSunday = 0, ccSaturday = 6, ccHoliday = -1, ccSelectedBG = 10,
                         ccSelectedFont = 11, ccTodayBG = 20, ccTodayFont = 21;

    int GetDatePart(int Index) const;
    void SetDatePart(int Index, int Value);
    int Day() const { return GetDatePart(dpDay); }
    void SetDay(int Value) { SetDatePart(dpDay, Value); }
    int Month() const { return GetDatePart(dpMonth); }
    void SetMonth(int Value) { SetDatePart(dpMonth, Value); }
    int Year() const { return GetDatePart(dpYear); }
    void SetYear(int Value) { SetDatePart(dpYear, Value); }

    void SetYearBound(int Index, int Value);
    int MaxYear() const { return FMaxYear; }
    void SetMaxYear(int Value) { SetYearBound(ybMaxYear, Value); }
    int MinYear() const { return FMinYear; }
    void SetMinYear(int Value) { SetYearBound(ybMinYear, Value); }

    TColor GetCellColor(int Index) const;
    void SetCellColor(int Index, TColor Value);
    TColor SundayColor() const { return FSundayColor; }
    void SetSundayColor(TColor Value) { SetCellColor(ccSunday, Value); }
    TColor SaturdayColor() const { return FSaturdayColor; }
    void SetSaturdayColor(TColor Value) { SetCellColor(ccSaturday, Value); }
    TColor HolidayColor() const { return FHolidayColor; }
    void SetHolidayColor(TColor Value) { SetCellColor(ccHoliday, Value); }
    TColor SelectedBGColor() const { return FSelectedBGColor; }
    void SetSelectedBGColor(TColor Value) { SetCellColor(ccSelectedBG, Value); }
    TColor SelectedFontColor() const { return FSelectedFontColor; }
    void SetSelectedFontColor(TColor Value) { SetCellColor(ccSelectedFont, Value); }
    TColor TodayBGColor() const { return FTodayBGColor; }
    void SetTodayBGColor(TColor Value) { SetCellColor(ccTodayBG, Value); }
    TColor TodayFontColor() const { return FTodayFontColor; }
    void SetTodayFontColor(TColor Value) { SetCellColor(ccTodayFont, Value); }

    bool AutoResize() const { return FAutoResize; }
    void SetAutoResize(bool Value);
    TCellAlign CellAlign() const { return FCellAlign; }
    void SetCellAlign(TCellAlign Value);
    TCellValign CellValign() const { return FCellValign; }
    void SetCellValign(TCellValign Value);
    TDayNames DayName() const { return FDayName; }
    void SetDayName(TDayNames Value);
    bool FixedCell3D() const { return FFixedCell3D; }
    void SetFixedCell3D(bool Value);
    // The line options of the day-name row and of the day rows, two bits each.
    bool FixedGridLine() const { return Options() & goFixedVertLine; }
    void SetFixedGridLine(bool Value);
    bool GridLine() const { return Options() & goVertLine; }
    void SetGridLine(bool Value);
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool Value) { FReadOnly = Value; }
    TSelectedStyle SelectedStyle() const { return FSelectedStyle; }
    void SetSelectedStyle(TSelectedStyle Value);
    TDayMarking DayMarking() const { return FDayMarking; }
    void SetDayMarking(TDayMarking Value);
    TDayOfWeek StartOfWeek() const { return FStartOfWeek; }
    void SetStartOfWeek(TDayOfWeek Value);
    bool UseCurrentDate() const { return FUseCurrentDate; }
    void SetUseCurrentDate(bool Value);

    // Shows Value's month with its day current, unbounded, and always notifies.
    void SetDate(TDateSerial Value);
    void UpdateCalendar();
    void ShiftMonth(uint8_t Direction); // 0 one month on, 1 one month back
    void NextMonth() { ShiftMonth(0); }
    void PrevMonth() { ShiftMonth(1); }
    void NextYear();
    void PrevYear();

    // A day name in row 0, the day number in a cell of the month, "" anywhere else.
    std::string GetCellText(int ACol, int ARow) const;
    void GetCellRect(int ACol, int ARow, TRect& Rect) const { Rect = CellRect(ACol, ARow); }
    void CellFromPoint(int X, int Y, int& ACol, int& ARow) const { MouseToCell(X, Y, ACol, ARow); }
    static int DaysInMonth(int AYear, int AMonth);
    int DaysInShownMonth() const;
    // The ISO week a row of days shows (that of the Monday among its seven days) and that
    // Monday; false for the day names, for a row without a day of the shown month and for
    // a week that ends past the year 9999.
    bool GetRowWeek(int ARow, TIsoWeek& Week, TDateSerial& Monday) const;
    // The type of the day notes and the week numbers: the font's, five sixths as high.
    TFont SmallFont() const;

    TNotifyEvent OnChange;
    TDrawCellEvent OnDrawCell;
    TCheckHolidayEvent OnCheckHoliday;
    // While set, every day keeps the bottom line of its cell, as high as the small type, for
    // its note, and its number is placed in what is left above.
    TDayNoteEvent OnDayNote;

protected:
    virtual void Change();
    bool CanSelectCell(int ACol, int ARow) override;
    void NotifyClick() override;
    void GestureCancelled() override;
    void Resize(int ClientW, int ClientH) override;
    void PaintCell(int ACol, int ARow, const TRect& Rect, TGridDrawState State) override;
    // A row's week number in the small type, in the day names' colours; in the header strip
    // that the owner sizes (RowHeaderWidth).
    void PaintRowHeader(int ARow, const TRect& Rect) override;

    TDateSerial ShownDate = 0;
    int FirstCellDay = 0; // the day that cell (0, 1) stands for: -5..1
    bool InUpdate = false;

private:
    // Stores Value in Field and lays the month out again, unless nothing changes.
    template <typename T> void Update(T& Field, T Value) {
        if (Field == Value) return;
        Field = Value;
        UpdateCalendar();
    }
    void SetLineOptions(TGridOptions Bits, bool Value);

    bool FAutoResize = false;
    TDayNames FDayName = dnJapanese;
    TDayOfWeek FStartOfWeek = 0;
    bool FUseCurrentDate = false;
    int FMaxYear = 0;
    int FMinYear = 0;
    TCellAlign FCellAlign = caLeftJustify;
    TCellValign FCellValign = cvTop;
    bool FFixedCell3D = false;
    TColor FSundayColor = clBlack;
    TColor FSaturdayColor = clBlack;
    TColor FHolidayColor = clBlack;
    TColor FSelectedBGColor = clBlack;
    TColor FSelectedFontColor = clBlack;
    TSelectedStyle FSelectedStyle = stFill;
    TDayMarking FDayMarking = dmColor;
    TColor FTodayBGColor = clBlack;
    TColor FTodayFontColor = clBlack;
    bool FReadOnly = false;
};
