#include "tests/unit/calendar/CalendarProbe.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Writing the value a property already holds neither lays out nor repaints; writing a new
// one repaints where the property affects the look.
TEST(WriterTest, WritersCompareFirst) {
    using TWrite = std::function<void(TCalendarProbe&, bool New)>;
    const struct {
        const char* Property;
        TWrite Write;
        bool NewRepaints;
    } Cases[] = {
        {"CellAlign", [](auto& C, bool N) { C.SetCellAlign(N ? caLeftJustify : caCenter); }, true},
        {"CellValign", [](auto& C, bool N) { C.SetCellValign(N ? cvTop : cvCenter); }, true},
        {"DayName", [](auto& C, bool N) { C.SetDayName(N ? dnEnglish : dnJapanese); }, true},
        {"FixedCell3D", [](auto& C, bool N) { C.SetFixedCell3D(!N); }, true},
        {"SelectedStyle", [](auto& C, bool N) { C.SetSelectedStyle(N ? stLine : stFill); }, true},
        {"StartOfWeek", [](auto& C, bool N) { C.SetStartOfWeek(N ? 1 : 0); }, true},
        {"SundayColor", [](auto& C, bool N) { C.SetSundayColor(N ? clMaroon : clRed); }, true},
        {"SaturdayColor", [](auto& C, bool N) { C.SetSaturdayColor(N ? clNavy : clBlue); }, true},
        {"HolidayColor", [](auto& C, bool N) { C.SetHolidayColor(N ? clBlue : clRed); }, true},
        {"SelectedBGColor", [](auto& C, bool N) { C.SetSelectedBGColor(N ? clTeal : clHighlight); },
         true},
        {"SelectedFontColor",
         [](auto& C, bool N) { C.SetSelectedFontColor(N ? clBlack : clHighlightText); }, true},
        {"TodayBGColor", [](auto& C, bool N) { C.SetTodayBGColor(N ? clGray : clWindow); }, true},
        {"TodayFontColor", [](auto& C, bool N) { C.SetTodayFontColor(N ? clBlack : clWindowText); },
         true},
        {"FixedGridLine", [](auto& C, bool N) { C.SetFixedGridLine(!N); }, true},
        {"GridLine", [](auto& C, bool N) { C.SetGridLine(!N); }, true},
        {"Color", [](auto& C, bool N) { C.SetColor(N ? clBtnFace : clWindow); }, true},
        {"MaxYear", [](auto& C, bool N) { C.SetMaxYear(N ? 2035 : 0); }, false},
        {"MinYear", [](auto& C, bool N) { C.SetMinYear(N ? 1970 : 0); }, false},
        {"ReadOnly", [](auto& C, bool N) { C.SetReadOnly(N); }, false},
        {"AutoResize", [](auto& C, bool N) { C.SetAutoResize(N); }, true},
        {"UseCurrentDate", [](auto& C, bool N) { C.SetUseCurrentDate(!N); }, false},
    };
    for (const auto& C : Cases) {
        TFakeHost Host;
        TCalendarProbe Cal(&Host);
        Cal.Show(2010, 5, 12);
        Host.Invalidated.clear();
        C.Write(Cal, false);
        EXPECT_TRUE(Host.Invalidated.empty()) << C.Property << " unchanged";
        C.Write(Cal, true);
        EXPECT_EQ(!Host.Invalidated.empty(), C.NewRepaints) << C.Property << " changed";
        EXPECT_TRUE(Cal.Shows(2010, 5, 12)) << C.Property;
        EXPECT_EQ(Cal.Changes, 0) << C.Property;
        EXPECT_EQ(Cal.GetCellText(Cal.Col(), Cal.Row()), "12") << C.Property;
    }
}

TEST(WriterTest, ReadsGiveWhatWasWritten) {
    TCalendarProbe Cal;
    Cal.SetFixedGridLine(false);
    EXPECT_FALSE(Cal.FixedGridLine());
    EXPECT_TRUE(Cal.GridLine());
    EXPECT_EQ(Cal.Options(), 0x400C);
    Cal.SetGridLine(false);
    EXPECT_EQ(Cal.Options(), 0x4000);
    Cal.SetFixedGridLine(true);
    EXPECT_EQ(Cal.Options(), 0x4003);
    const int Indices[] = {TGridCalendar::ccSunday,       TGridCalendar::ccSaturday,
                           TGridCalendar::ccHoliday,      TGridCalendar::ccSelectedBG,
                           TGridCalendar::ccSelectedFont, TGridCalendar::ccTodayBG,
                           TGridCalendar::ccTodayFont};
    TColor Value = 0x010203;
    for (int Index : Indices)
        Cal.SetCellColor(Index, ++Value);
    Value = 0x010203;
    for (int Index : Indices)
        EXPECT_EQ(Cal.GetCellColor(Index), ++Value) << Index;
}

// The default sizes repaint even when written unchanged, as the size rule relies on.
TEST(WriterTest, DefaultSizesAlwaysRepaint) {
    TFakeHost Host;
    TCalendarProbe Cal(&Host);
    Host.Invalidated.clear();
    Cal.SetDefaultColWidth(Cal.DefaultColWidth());
    EXPECT_EQ(Host.Invalidated.size(), 1u);
    Cal.SetDefaultRowHeight(Cal.DefaultRowHeight());
    EXPECT_EQ(Host.Invalidated.size(), 2u);
}

} // namespace
