/*
 * Builds today's serial from local time, whose tm_year counts from 1900 and tm_mon from 0.
 */
#include "common/Clock.h"

#include <ctime>

TDateSerial ClockToday() {
    const std::time_t Now = std::time(nullptr);
    std::tm Local{};
    localtime_r(&Now, &Local);
    return MakeDate(Local.tm_year + 1900, Local.tm_mon + 1, Local.tm_mday);
}
