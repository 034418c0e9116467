// Prints every day of the given years with what the calendar shows for it, one line a
// day, for checking against a printed calendar:
//   YYYY-MM-DD 六曜 旧暦月 閏(0|1) 旧暦日 和暦年 ISO週

#include "common/Date.h"
#include "common/IsoWeek.h"
#include "holiday/Era.h"
#include "holiday/Kyureki.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

bool ReadYear(const char* Text, int& Year) {
    char* End = nullptr;
    const long Value = std::strtol(Text, &End, 10);
    if (End == Text || *End || Value < 1970 || Value > 2035) return false;
    Year = static_cast<int>(Value);
    return true;
}

} // namespace

int main(int argc, char** argv) {
    int First = 0, Last = 0;
    if (argc < 2 || argc > 3 || !ReadYear(argv[1], First) || !ReadYear(argv[argc - 1], Last) ||
        Last < First) {
        std::fprintf(stderr, "usage: koyomi_days <first year> [<last year>] (1970..2035)\n");
        return 2;
    }
    for (int Y = First; Y <= Last; ++Y)
        for (int M = 1; M <= 12; ++M)
            for (int D = 1, N = DaysInMonth(Y, M); D <= N; ++D) {
                const TKyureki Old = *KyurekiOf(Y, M, D);
                const std::string Era = EraYearText(*EraOf(Y, M, D));
                const std::string Week = IsoWeekText(IsoWeekOf(Y, M, D));
                std::printf("%04d-%02d-%02d %s %d %d %d %s %s\n", Y, M, D, RokuyoOf(Old), Old.Month,
                            Old.Leap ? 1 : 0, Old.Day, Era.c_str(), Week.c_str());
            }
    return 0;
}
