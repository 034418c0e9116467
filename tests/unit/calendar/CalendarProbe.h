/*
 * Show puts a date straight into the calendar and lays its month out, and the press and click
 * helpers then drive it as a window would. The handlers set in the constructor count what comes
 * back.
 */
#pragma once
// A calendar on a fake window, with its layout open to the tests and its notifications
// counted.

#include "calendar/GridCalendar.h"
#include "tests/unit/FakeHost.h"

#include <gtest/gtest.h>

struct TYmd {
    int Year, Month, Day;
};

class TCalendarProbe : public TGridCalendar {
public:
    explicit TCalendarProbe(TGridHost* Host = nullptr) : TGridCalendar(Host) {
        OnChange = [this](TObject* Sender) {
            EXPECT_EQ(Sender, this);
            ++Changes;
        };
        OnClick = [this](TObject* Sender) {
            EXPECT_EQ(Sender, this);
            ++Clicks;
        };
    }
    using TGridCalendar::FirstCellDay;
    using TGridCalendar::InUpdate;
    using TGridCalendar::ShownDate;

    // Writes the date past the setters, so the year bounds are not applied and UseCurrentDate
    // stays as it was: with MaxYear 2035 a test can still start in 2040.
    void Show(int Y, int M, int D) { ShownDate = MakeDate(Y, M, D), UpdateCalendar(); }
    bool Shows(int Y, int M, int D) const { return Year() == Y && Month() == M && Day() == D; }
    TPoint Centre(int ACol, int ARow) const {
        TRect R;
        GetCellRect(ACol, ARow, R);
        return {(R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2};
    }
    bool PressKey(TKey Key, TShiftState Shift = 0) { return KeyDown(Key, Shift); }
    void Click(int ACol, int ARow) {
        const TPoint P = Centre(ACol, ARow);
        MouseDown(mbLeft, ckSingle, P.X, P.Y);
        MouseUp(mbLeft, P.X, P.Y);
    }

    int Changes = 0;
    int Clicks = 0;
};
