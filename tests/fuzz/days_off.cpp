// The user's own days from any file: every month of a few years asked for every day, from
// a copy that outlives the object it was made from.

#include "common/IniStore.h"
#include "common/IniText.h"
#include "holiday/UserHolidays.h"

#include <cstdint>
#include <memory>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
    const TIniText Ini(std::string(reinterpret_cast<const char*>(Data), Size), Latin1Codec());
    auto Original = std::make_unique<TUserHolidays>();
    Original->Read(Ini.SectionEntries("Holidays"));
    Original->SetMonth(2026, 1);
    TUserHolidays Days = *Original;
    Original.reset();
    size_t Total = UnreadableNotice(Days.Unreadable()).size();
    // The month the copy came with, before it sets one of its own.
    for (int Day = 1; Day <= 31; ++Day)
        Total += Days.HolidayName(Day).size();
    for (const int Year : {1, 2024, 2026, 9999, 10000})
        for (int Month = 0; Month <= 13; ++Month) {
            Days.SetMonth(Year, Month);
            for (int Day = -1; Day <= 32; ++Day)
                Total += Days.IsHoliday(Day) + Days.HolidayName(Day).size();
        }
    return static_cast<int>(Total & 0);
}
