// Hints over the grid: a day's holiday and what the options add to it, a week number's days.

#include "app/velmo_form.h"
#include "calendar/CellDescription.h"
#include "holiday/DaysOff.h"
#include "holiday/Kyureki.h"

// Joins up to three parts for a day of the shown month, in a fixed order: era date, day-off name,
// rokuyo. Add skips empty parts, so the separator stands only between two that have text.
// AppShowHint picks the row header or day cell under the cursor and takes a day's text from here.
std::string TVelmoForm::DayText(int Day, const char* Separator) const {
    const int Y = Calendar.Year(), M = Calendar.Month();
    std::string Text;
    const auto Add = [&](const std::string& Part) {
        if (Part.empty()) return;
        if (!Text.empty()) Text += Separator;
        Text += Part;
    };
    if (Action_JapaneseEra.Checked)
        if (const auto Era = EraOf(Eras, Y, M, Day)) Add(EraDateText(*Era, M, Day));
    if (Holiday) Add(DayOffName(*Holiday, UserHolidays.Days(), Day));
    if (Action_Rokuyo.Checked)
        if (const auto Old = KyurekiOf(Y, M, Day)) Add(RokuyoText(*Old));
    return Text;
}

void TVelmoForm::AppShowHint(std::string& HintStr, bool& CanShow, THintInfo& HintInfo) {
    // Hints of other controls pass through unchanged.
    if (HintInfo.HintControl != &Calendar) return;
    const TPoint P = HintInfo.CursorPos;
    if (const int Row = Calendar.RowHeaderAt(P.X, P.Y); Row >= 0) {
        HintStr = WeekSpanText(Calendar, Row);
        HintInfo.CursorRect = Calendar.RowHeaderRect(Row);
        CanShow = !HintStr.empty();
        return;
    }
    int Col, Row;
    Calendar.CellFromPoint(P.X, P.Y, Col, Row);
    const std::string Text = Calendar.GetCellText(Col, Row);
    // Must come before std::stoi below, which throws on text that does not start with a number.
    if (Row == 0 || Text.empty()) {
        CanShow = false;
        return;
    }
    HintStr = DayText(std::stoi(Text), "　");
    Calendar.GetCellRect(Col, Row, HintInfo.CursorRect);
    // A day for which no part has text shows no hint.
    if (HintStr.empty()) CanShow = false;
}
