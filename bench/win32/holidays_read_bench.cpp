// What reading the user's days costs in the program as shipped: a settings file of 10,000
// [Holidays] lines read whole, its section's lines taken out and turned into days, as the
// window does at the start and after each change of the file. Prints milliseconds per
// read, the median of 21 reads; it passes or fails nothing.

#include "bench/HolidayLines.h"
#include "common/IniFile.h"
#include "holiday/UserHolidays.h"

#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

int main() {
    const auto Path = std::filesystem::temp_directory_path() / "velmo-read-bench.ini";
    std::ofstream(Path, std::ios::binary) << HolidayLines(false);
    const std::u8string Name = Path.u8string();
    const std::string File(Name.begin(), Name.end());
    std::vector<double> Ms;
    TUserHolidays Own;
    for (int I = 0; I < 21; ++I) {
        const auto Start = std::chrono::steady_clock::now();
        Own.Read(TIniFile(File).ReadSectionEntries("Holidays"));
        Ms.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - Start)
                .count());
    }
    std::filesystem::remove(Path);
    std::sort(Ms.begin(), Ms.end());
    std::printf("10000 lines read into %zu days off (%zu unreadable): %.2f ms (median of 21)\n",
                Own.Count(), Own.Unreadable().size(), Ms[Ms.size() / 2]);
}
