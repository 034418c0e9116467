// Holiday names as hints over the grid's cells.

#include "app/velmo_form.h"
#include "holiday/DaysOff.h"

void TVelmoForm::AppShowHint(std::string& HintStr, bool& CanShow, THintInfo& HintInfo) {
    if (HintInfo.HintControl != &Calendar) return;
    int Col, Row;
    Calendar.CellFromPoint(HintInfo.CursorPos.X, HintInfo.CursorPos.Y, Col, Row);
    const std::string Text = Calendar.GetCellText(Col, Row);
    if (Row == 0 || Text.empty() || !Holiday) {
        CanShow = false;
        return;
    }
    HintStr = DayOffName(*Holiday, UserHolidays.Days(), std::stoi(Text));
    Calendar.GetCellRect(Col, Row, HintInfo.CursorRect);
    if (HintStr.empty()) CanShow = false;
}
