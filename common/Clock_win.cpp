#include "common/Clock.h"

#include "common/Windows_win.h"

// GetLocalTime rather than the C runtime's localtime: the runtime parses a TZ variable
// in its own format, and under Wine a Unix TZ such as "Asia/Tokyo" would be misread.
TDateSerial ClockToday() {
    SYSTEMTIME Now{};
    GetLocalTime(&Now);
    return MakeDate(Now.wYear, Now.wMonth, Now.wDay);
}
