// The keys of Windows' own month calendar, in the window's grid: the rule of dates is the
// calendar's (MonthKeyTarget); here a day of the shown month is picked as a click picks it,
// and a day of another month is shown as the menu's commands show a month.

#include "app/velmo_form.h"

#include "calendar/MonthKeys.h"
#include "ui/win32/Application.h"

void TVelmoForm::CalendarKeyDown(TObject*, TKey& Key, TShiftState Shift) {
    const TDateSerial From = MakeDate(Calendar.Year(), Calendar.Month(), Calendar.Day());
    const auto Target = MonthKeyTarget(Key, Shift, From, Calendar.MinYear(), Calendar.MaxYear());
    if (!Target) return; // the grid's own key
    uint16_t Year, Month, Day;
    SplitDate(*Target, Year, Month, Day);
    const bool OtherMonth = Year != Calendar.Year() || Month != Calendar.Month();
    // A shown hint names a day of the month that goes.
    if (OtherMonth || Key == vkPrior || Key == vkNext) Application.CancelHint();
    OtherMonth ? Calendar.SetDate(*Target) : Calendar.SetDay(Day);
    UpdateHeader();
    Key = 0;
}
