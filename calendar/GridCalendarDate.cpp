// The calendar's month model: the shown date and its writes, the year bounds, the month
// and year steps, the layout of the month, the cell texts and the user's picks of a day.

#include "calendar/GridCalendar.h"

#include <algorithm>
#include <charconv>

namespace {

constexpr const char* JapaneseDayNames[] = {"日", "月", "火", "水", "木", "金", "土"};
constexpr const char* EnglishDayNames[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};

struct TYmd {
    int Year, Month, Day;
};

TYmd Split(TDateSerial Date) {
    uint16_t Y, M, D;
    SplitDate(Date, Y, M, D);
    return {Y, M, D};
}

// Sets a flag for the life of a scope, and clears it also when the scope is left by a throw.
class TFlagScope {
public:
    explicit TFlagScope(bool& Flag) : FFlag(Flag) { FFlag = true; }
    ~TFlagScope() { FFlag = false; }
    TFlagScope(const TFlagScope&) = delete;
    TFlagScope& operator=(const TFlagScope&) = delete;

private:
    bool& FFlag;
};

} // namespace

int TGridCalendar::GetDatePart(int Index) const {
    const TYmd D = Split(ShownDate);
    switch (Index) {
    case dpDay:
        return D.Day;
    case dpMonth:
        return D.Month;
    case dpYear:
        return D.Year;
    default:
        return -1;
    }
}

void TGridCalendar::SetDatePart(int Index, int Value) {
    if (Value < 1) return;
    auto [Y, M, D] = Split(ShownDate);
    switch (Index) {
    case dpDay:
        if (Value > DaysInShownMonth() || Value == D) return;
        D = Value;
        break;
    case dpMonth:
        if (Value > 12 || Value == M) return;
        M = Value;
        break;
    case dpYear:
        // Compared before bounding: a write bounded back to the same year still lays out
        // and notifies.
        if (Value == Y) return;
        if (FMaxYear != 0 && Value > FMaxYear) Value = FMaxYear;
        if (FMinYear != 0 && Value < FMinYear) Value = FMinYear;
        Y = Value;
        break;
    default:
        return;
    }
    D = std::min(D, DaysInMonth(Y, M));
    ShownDate = MakeDate(Y, M, D); // throws outside the years 1..9999, before anything changed
    FUseCurrentDate = false;
    UpdateCalendar();
    if (Index != dpDay) Change();
}

void TGridCalendar::SetYearBound(int Index, int Value) {
    int& Bound = Index == ybMaxYear ? FMaxYear : FMinYear;
    if (Value == Bound) return;
    Bound = Value;
    // The bounds are never compared with each other, only with the shown year.
    if (Index == ybMaxYear ? Value < Year() : Value > Year()) SetDatePart(dpYear, Value);
}

void TGridCalendar::SetDate(TDateSerial Value) {
    // A value that is no date of the years 1..9999 is refused before anything changes.
    if (Split(Value).Year == 0) RaiseConvertError();
    ShownDate = Value;
    UpdateCalendar();
    Change();
}

void TGridCalendar::UpdateCalendar() {
    TFlagScope Updating(InUpdate);
    const auto [Y, M, D] = Split(ShownDate);
    const int W = WeekdayOf(MakeDate(Y, M, 1));
    const int K = (W - FStartOfWeek + 7) % 7;
    FirstCellDay = K == 0 ? -5 : 2 - K;
    MoveCurrentCell((D - FirstCellDay) % 7, (D - FirstCellDay) / 7 + 1);
    Invalidate();
}

// A drag that never got its release leaves the date as it was: the current cell goes back
// to Day, which nothing moved.
void TGridCalendar::GestureCancelled() {
    UpdateCalendar();
}

void TGridCalendar::ShiftMonth(uint8_t Direction) {
    auto [Y, M, D] = Split(ShownDate);
    M += Direction == 0 ? 1 : -1;
    if (M > 12) {
        if (FMaxYear != 0 && Y == FMaxYear) return;
        ++Y;
        M = 1;
    } else if (M == 0) {
        if (FMinYear != 0 && Y == FMinYear) return;
        --Y;
        M = 12;
    }
    D = std::min(D, DaysInMonth(Y, M));
    SetDate(MakeDate(Y, M, D));
}

void TGridCalendar::NextYear() {
    if (IsLeap(Year()) && Month() == 2 && Day() == 29) SetDatePart(dpDay, 28);
    SetDatePart(dpYear, Year() + 1);
}

void TGridCalendar::PrevYear() {
    if (IsLeap(Year()) && Month() == 2 && Day() == 29) SetDatePart(dpDay, 28);
    SetDatePart(dpYear, Year() - 1);
}

// Wide arithmetic: any coordinates give a text, the extreme ones included.
std::string TGridCalendar::GetCellText(int ACol, int ARow) const {
    if (ARow == 0) {
        const int Index = static_cast<int>(((int64_t{ACol} + FStartOfWeek) % 7 + 7) % 7);
        return FDayName == dnJapanese ? JapaneseDayNames[Index] : EnglishDayNames[Index];
    }
    const int64_t N = FirstCellDay + int64_t{ACol} + 7 * (int64_t{ARow} - 1);
    if (N < 1 || N > DaysInShownMonth()) return {};
    return std::to_string(N);
}

int TGridCalendar::DaysInMonth(int AYear, int AMonth) {
    if (AMonth < 1 || AMonth > 12) return 0;
    if (AMonth == 2) return IsLeap(AYear) ? 29 : 28;
    return AMonth == 4 || AMonth == 6 || AMonth == 9 || AMonth == 11 ? 30 : 31;
}

int TGridCalendar::DaysInShownMonth() const {
    const TYmd D = Split(ShownDate);
    return DaysInMonth(D.Year, D.Month);
}

bool TGridCalendar::GetRowWeek(int ARow, TIsoWeek& Week, TDateSerial& Monday) const {
    // The row's first day in the month; wide, for any row asked about.
    const int64_t First = FirstCellDay + 7 * (int64_t{ARow} - 1);
    if (First + 6 < 1 || First > DaysInShownMonth()) return false;
    const TDateSerial RowFirst = ShownDate - Day() + First;
    // From Sunday (1) on, the days to the Monday among the row's seven.
    Monday = RowFirst + (9 - WeekdayOf(RowFirst)) % 7;
    if (Split(Monday + 6).Year == 0) return false; // a week that ends past 9999
    const TYmd D = Split(Monday);
    Week = IsoWeekOf(D.Year, D.Month, D.Day);
    return true;
}

void TGridCalendar::Change() {
    if (OnChange) OnChange(this);
}

// The user can only make a day current, and not at all while ReadOnly; the control's own
// layout always can.
bool TGridCalendar::CanSelectCell(int ACol, int ARow) {
    return (InUpdate || !FReadOnly) && ARow != 0 && !GetCellText(ACol, ARow).empty() &&
           TCustomGrid::CanSelectCell(ACol, ARow);
}

void TGridCalendar::NotifyClick() {
    const std::string Text = GetCellText(Col(), Row());
    if (CanSelectCell(Col(), Row())) {
        int N = 0;
        std::from_chars(Text.data(), Text.data() + Text.size(), N);
        SetDatePart(dpDay, N);
    }
    TCustomGrid::NotifyClick();
}
