#pragma once
// How the calendar window looks, in one place: the window applies it, and the paint tests
// and the paint benchmark draw the very grid that the program shows. There are three looks,
// chosen by what the system says: the light one of old; high contrast, where every colour is
// one of the system's pairs and shapes tell what colours told; and a dark one of the same
// meaning as the light. Portable, so that the native tests can use it too.

#include "calendar/GridCalendar.h"

enum TLook : uint8_t { lkLight, lkDark, lkHighContrast };

// High contrast wins over the app mode.
constexpr TLook ChooseLook(bool HighContrast, bool DarkAppMode) {
    return HighContrast ? lkHighContrast : DarkAppMode ? lkDark : lkLight;
}

// The colours of one look: the face is the window, its header and buttons; the grid is the
// calendar with its day names.
struct TLookColors {
    TColor Face, FaceText, EdgeLight, EdgeShadow;
    TColor Grid, GridText, Sunday, Saturday, Holiday;
    TColor TodayBG, TodayFont, SelectedBG, SelectedFont;
    TSelectedStyle SelectedStyle;
    TDayMarking DayMarking;
};

constexpr TLookColors LightColors{
    .Face = clBtnFace,
    .FaceText = clWindowText,
    .EdgeLight = clBtnHighlight,
    .EdgeShadow = clBtnShadow,
    .Grid = clBtnFace,
    .GridText = clWindowText,
    .Sunday = clMaroon,
    .Saturday = clNavy,
    .Holiday = clRed,
    .TodayBG = clGray,
    .TodayFont = clBlack,
    .SelectedBG = clTeal,
    .SelectedFont = clBlack,
    .SelectedStyle = stNone,
    .DayMarking = dmColor,
};

// Only the system's pairs: text on the button face in the button text, on the grid in the
// window text, on the current day in the highlight text. The current day is filled, so that
// its text never meets another background; today is framed, Sundays and holidays are bold
// and underlined.
constexpr TLookColors HighContrastColors{
    .Face = clBtnFace,
    .FaceText = clBtnText,
    .EdgeLight = clWindowText,
    .EdgeShadow = clWindowText,
    .Grid = clWindow,
    .GridText = clWindowText,
    .Sunday = clWindowText,
    .Saturday = clWindowText,
    .Holiday = clWindowText,
    .TodayBG = clHighlight,
    .TodayFont = clHighlightText,
    .SelectedBG = clHighlight,
    .SelectedFont = clHighlightText,
    .SelectedStyle = stFill,
    .DayMarking = dmColorAndShape,
};

// The light look's meaning on a dark face: each text colour keeps a contrast of at least
// 4.5:1 on both backgrounds it can meet, the grid and today's cell.
constexpr TLookColors DarkColors{
    .Face = RGBColor(0x20, 0x20, 0x20),
    .FaceText = RGBColor(0xE8, 0xE8, 0xE8),
    .EdgeLight = RGBColor(0x48, 0x48, 0x48),
    .EdgeShadow = RGBColor(0x08, 0x08, 0x08),
    .Grid = RGBColor(0x20, 0x20, 0x20),
    .GridText = RGBColor(0xE8, 0xE8, 0xE8),
    .Sunday = RGBColor(0xFF, 0x8A, 0x8A),
    .Saturday = RGBColor(0x8C, 0xB4, 0xFF),
    .Holiday = RGBColor(0xFF, 0x8A, 0x8A),
    .TodayBG = RGBColor(0x40, 0x40, 0x40),
    .TodayFont = RGBColor(0xFF, 0xFF, 0xFF),
    .SelectedBG = RGBColor(0x20, 0x60, 0x60),
    .SelectedFont = RGBColor(0xFF, 0xFF, 0xFF),
    .SelectedStyle = stNone,
    .DayMarking = dmColor,
};

constexpr const TLookColors& LookColors(TLook Look) {
    return Look == lkHighContrast ? HighContrastColors : Look == lkDark ? DarkColors : LightColors;
}

// The window's own font, which its controls and the grid share.
inline TFont FormFont() {
    constexpr uint8_t ShiftJisCharset = 128;
    return TFont{"ＭＳ Ｐゴシック", -12, false, ShiftJisCharset, clWindowText, false};
}

// The grid's colours of a look; its font keeps its face and size.
inline void UseCalendarColors(TGridCalendar& Calendar, TLook Look) {
    const TLookColors& Colors = LookColors(Look);
    Calendar.SetColor(Colors.Grid);
    Calendar.SetFixedColor(Colors.Grid);
    TFont Font = Calendar.Font();
    Font.Color = Colors.GridText;
    Calendar.SetFont(Font);
    Calendar.SetSaturdayColor(Colors.Saturday);
    Calendar.SetSelectedBGColor(Colors.SelectedBG);
    Calendar.SetSelectedFontColor(Colors.SelectedFont);
    Calendar.SetSelectedStyle(Colors.SelectedStyle);
    Calendar.SetSundayColor(Colors.Sunday);
    Calendar.SetHolidayColor(Colors.Holiday);
    Calendar.SetTodayBGColor(Colors.TodayBG);
    Calendar.SetTodayFontColor(Colors.TodayFont);
    Calendar.SetDayMarking(Colors.DayMarking);
}

// The grid's stored settings at 96 dpi, in their stored order: MaxYear before MinYear; then
// the colours of the look. The events are the window's to set, after these.
inline void UseCalendarLook(TGridCalendar& Calendar, TLook Look = lkLight) {
    Calendar.SetBorderStyle(bsNone);
    Calendar.SetFont(FormFont());
    Calendar.SetDayName(dnEnglish);
    Calendar.SetDefaultColWidth(30);
    Calendar.SetDefaultRowHeight(25);
    Calendar.SetFixedCell3D(false);
    Calendar.SetFixedGridLine(false);
    Calendar.SetGridLine(false);
    Calendar.SetMaxYear(2035);
    Calendar.SetMinYear(1970);
    Calendar.SetStartOfWeek(0);
    UseCalendarColors(Calendar, Look);
}
