// The keys of Windows' own month calendar, in the window's grid: a month or a year on or
// back, the month's first and last day, and arrows that go on into the next or previous
// month, within the grid's year bounds. The grid's own contract stays for other users of it.

#include "app/velmo_form.h"

#include "ui/win32/Application.h"

void TVelmoForm::CalendarKeyDown(TObject*, TKey& Key, TShiftState Shift) {
    const bool Ctrl = Shift & ssCtrl;
    switch (Key) {
    case vkPrior:
        Application.CancelHint(); // it named a day of the month that goes
        Ctrl ? Action_PrevYearExecute(this) : Action_PrevMonthExecute(this);
        break;
    case vkNext:
        Application.CancelHint();
        Ctrl ? Action_NextYearExecute(this) : Action_NextMonthExecute(this);
        break;
    case vkHome:
        Calendar.SetDay(1);
        break;
    case vkEnd:
        Calendar.SetDay(Calendar.DaysInShownMonth());
        break;
    case 'C':
        // Ctrl+C alone copies the day; with Alt it is AltGr, a letter of some keyboards.
        if (!Ctrl || (Shift & ssAlt)) return;
        Action_CopyDate.Execute();
        Key = 0;
        return;
    case vkLeft:
    case vkRight:
    case vkUp:
    case vkDown: {
        if (Ctrl) return; // the grid's own move
        const int Step = Key == vkLeft ? -1 : Key == vkRight ? 1 : Key == vkUp ? -7 : 7;
        MoveCurrentDay(Step);
        break;
    }
    default:
        return;
    }
    UpdateHeader();
    Key = 0;
}

// A day in the shown month is picked as a click picks it; one in another month is shown as
// the menu's commands show a month (the header follows), unless it lies beyond the years.
void TVelmoForm::MoveCurrentDay(int Days) {
    const TDateSerial Target = MakeDate(Calendar.Year(), Calendar.Month(), Calendar.Day()) + Days;
    uint16_t Year, Month, Day;
    SplitDate(Target, Year, Month, Day);
    if (Year == Calendar.Year() && Month == Calendar.Month()) {
        Calendar.SetDay(Day);
        return;
    }
    if (Year < Calendar.MinYear() || Year > Calendar.MaxYear()) return;
    Application.CancelHint();
    Calendar.SetDate(Target);
}
