#pragma once
// How the calendar window's grid looks, in one place: the window applies it, and the paint
// tests and the paint benchmark draw the very grid that the program shows. Portable, so that
// the native tests can use it too.

#include "calendar/GridCalendar.h"

// The window's own font, which its controls and the grid share.
inline TFont FormFont() {
    constexpr uint8_t ShiftJisCharset = 128;
    return TFont{"ＭＳ Ｐゴシック", -12, false, ShiftJisCharset, clWindowText};
}

// The grid's stored settings at 96 dpi, in their stored order: MaxYear before MinYear. The
// events are the window's to set, after these.
inline void UseCalendarLook(TGridCalendar& Calendar) {
    Calendar.SetBorderStyle(bsNone);
    Calendar.SetColor(clBtnFace);
    Calendar.SetFont(FormFont());
    Calendar.SetDayName(dnEnglish);
    Calendar.SetDefaultColWidth(30);
    Calendar.SetDefaultRowHeight(25);
    Calendar.SetFixedCell3D(false);
    Calendar.SetFixedGridLine(false);
    Calendar.SetGridLine(false);
    Calendar.SetMaxYear(2035);
    Calendar.SetMinYear(1970);
    Calendar.SetSaturdayColor(clNavy);
    Calendar.SetSelectedBGColor(clTeal);
    Calendar.SetSelectedFontColor(clBlack);
    Calendar.SetSelectedStyle(stNone);
    Calendar.SetStartOfWeek(0);
    Calendar.SetSundayColor(clMaroon);
    Calendar.SetTodayBGColor(clGray);
    Calendar.SetTodayFontColor(clBlack);
}
