#pragma once
// The Japanese national holidays of one month. All date arithmetic happens in SetMonth;
// IsHoliday and HolidayName are plain reads of the month's day codes, cheap enough to ask
// for every cell on every paint.

#include <array>
#include <cstdint>
#include <string>

// Which law the table follows: the rules as first given, the default, or the national
// holidays of the law as amended up to now.
enum THolidayRules { hrOriginal, hrCurrentLaw };

class TJpnHoliday {
public:
    // Holds today's month under the original rules.
    TJpnHoliday();
    // Holds today's month under those rules.
    explicit TJpnHoliday(THolidayRules Rules);

    // Rebuilds the table for that month. A year outside 1..9999 or a month outside 1..12
    // throws EConvertError and leaves the table as it was.
    void SetMonth(int Year, int Month);

    // Rebuilds the month held under those rules.
    void SetRules(THolidayRules Rules);
    THolidayRules Rules() const { return FRules; }

    // Day is first brought into 1..DayCount, so any value may be asked.
    bool IsHoliday(int Day) const {
        const int D = Day < 1 ? 1 : (Day > DayCount ? DayCount : Day);
        return DayCodes[D] >= HolidayCodeMin;
    }

    // UTF-8 name of the holiday on Day; "" for an ordinary day or a day outside the month.
    std::string HolidayName(int Day) const;

protected:
    // Day codes: 0..6 the weekday from Sunday, 7..22 the holiday on that day; today's law
    // adds 23..32.
    static constexpr uint8_t HolidayCodeMin = 7;
    static constexpr uint8_t BetweenHolidays = 7;
    static constexpr uint8_t Substitute = 8;

    int DaysInMonth(int Year, int Month) const;
    uint8_t WeekdayCode(int Year, int Month, int Day) const;
    void ApplyHolidayRules(int Year, int Month);
    void SetHoliday(int Day, uint8_t Code);
    int SecondMonday(int Year, int Month) const;
    static int VernalEquinoxDay(int Year);
    static int AutumnalEquinoxDay(int Year);
    // The current law's rules for the month, which also look at the days around it.
    void ApplyCurrentLawRules(int Year, int Month);
    // The current law's equinox day of March (Month 3) or September (Month 9); 0 outside
    // 1900..2150, where there is no formula.
    static int CurrentLawEquinoxDay(int Year, int Month);

    int Year = 0;
    int Month = 0;
    int DayCount = 0;
    std::array<uint8_t, 32> DayCodes{}; // indexed 1..31; [0] is never a day

private:
    void ApplyBetweenHolidaysRule();

    THolidayRules FRules = hrOriginal;
};
