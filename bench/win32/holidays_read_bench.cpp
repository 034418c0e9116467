// What reading the user's days costs in the program as shipped: a settings file of 10,000
// [Holidays] lines read whole, its section's lines taken out and turned into days, as the
// window does at the start and after each change of the file. Prints milliseconds per
// read (wall clock and the thread's own time), the median of 21 reads; it passes or fails
// nothing.

#include "bench/HolidayLines.h"
#include "common/IniFile.h"
#include "common/Windows_win.h"
#include "holiday/UserHolidays.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

int main() {
    const auto Path = std::filesystem::temp_directory_path() / "velmo-read-bench.ini";
    std::ofstream(Path, std::ios::binary) << HolidayLines(false);
    const std::u8string Name = Path.u8string();
    const std::string File(Name.begin(), Name.end());
    // The thread's own time too: on a busy machine the wall clock counts the others' turns.
    const auto CpuMs = [] {
        FILETIME Created, Ended, Kernel, User;
        GetThreadTimes(GetCurrentThread(), &Created, &Ended, &Kernel, &User);
        const auto Ms = [](FILETIME T) {
            return double((uint64_t(T.dwHighDateTime) << 32) | T.dwLowDateTime) / 10000;
        };
        return Ms(Kernel) + Ms(User);
    };
    std::vector<double> Ms, Cpu;
    TUserHolidays Own;
    for (int I = 0; I < 21; ++I) {
        const auto Start = std::chrono::steady_clock::now();
        const double CpuStart = CpuMs();
        Own.Read(TIniFile(File).ReadSectionEntries("Holidays"));
        Cpu.push_back(CpuMs() - CpuStart);
        Ms.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - Start)
                .count());
    }
    // The days alone, from lines already read.
    const auto Entries = TIniFile(File).ReadSectionEntries("Holidays");
    std::vector<double> DaysMs;
    for (int I = 0; I < 21; ++I) {
        const auto Start = std::chrono::steady_clock::now();
        Own.Read(Entries);
        DaysMs.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - Start)
                .count());
    }
    std::sort(DaysMs.begin(), DaysMs.end());
    std::printf("the lines turned into days alone: %.2f ms\n", DaysMs[DaysMs.size() / 2]);
    std::filesystem::remove(Path);
    std::sort(Ms.begin(), Ms.end());
    std::sort(Cpu.begin(), Cpu.end());
    std::printf("10000 lines read into %zu days off (%zu unreadable): %.2f ms, %.2f ms of the "
                "thread's time (medians of 21)\n",
                Own.Count(), Own.Unreadable().size(), Ms[Ms.size() / 2], Cpu[Cpu.size() / 2]);
}
