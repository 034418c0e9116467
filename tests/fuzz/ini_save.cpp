// Read, then save with our keys: the first byte chooses which of our keys are written and
// with what, the rest is the file. Any broken rule of a save is a finding.

#include "common/IniStore.h"
#include "tests/unit/IniFixedPoint.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
    if (Size == 0) return 0;
    const unsigned Choice = Data[0];
    const std::string Bytes(reinterpret_cast<const char*>(Data + 1), Size - 1);
    // The keys and values the window writes.
    const char* const Keys[][2] = {{"Form", "Left"},          {"Form", "Top"},
                                   {"Setting", "StayOnTop"},  {"Setting", "IntoDisplay"},
                                   {"Setting", "CurrentLaw"}, {"Setting", "StartOfWeek"}};
    std::vector<TIniWrite> Writes;
    for (unsigned I = 0; I < 6; ++I)
        if (Choice >> I & 1)
            Writes.push_back(
                {Keys[I][0], Keys[I][1],
                 I < 2 ? (Choice & 0x40 ? "-35" : "300") : (Choice & 0x80 ? "1" : "0")});
    const std::string Broken = BrokenFixedPoint(Bytes, Latin1Codec(), Writes);
    if (!Broken.empty()) {
        std::fprintf(stderr, "broken: %s\n", Broken.c_str());
        std::abort();
    }
    return 0;
}
