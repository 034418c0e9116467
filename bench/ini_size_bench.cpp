// What the settings engine costs at the sizes people never expect: a 10 MB file of short
// lines read, and saved with our keys, each in a child process of its own so that its peak
// memory is its own; and the name of a day that 36,000 lines of [Holidays] name.
// Prints figures; never fails on them.

#include "common/IniFile.h"
#include "common/IniStore.h"
#include "holiday/UserHolidays.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using TClock = std::chrono::steady_clock;

long PeakKilobytes() {
    rusage Usage{};
    getrusage(RUSAGE_SELF, &Usage);
    return Usage.ru_maxrss;
}

// Runs this program again for one step, so that the step's peak memory is a fresh
// process's own, and prints its time and how far its peak rose above where it began.
void Measure(const char* What, const char* Step, const std::string& Path, size_t FileSize) {
    std::fflush(stdout);
    const pid_t Child = fork();
    if (Child == 0) {
        execl("/proc/self/exe", "ini_size_bench", Step, Path.c_str(),
              std::to_string(FileSize).c_str(), What, static_cast<char*>(nullptr));
        _exit(1);
    }
    waitpid(Child, nullptr, 0);
}

// About 10 MB of short lines of the user's, our sections among them.
std::string ShortLines() {
    std::string Text = "[Mine]\r\n";
    for (int I = 0; Text.size() < 5'000'000; ++I)
        Text.append("k").append(std::to_string(I)).append("=v\r\n");
    Text += "[Form]\r\nLeft=100\r\nTop=120\r\n[More]\r\n";
    for (int I = 0; Text.size() < 10'000'000; ++I)
        Text.append("k").append(std::to_string(I)).append("=w\r\n");
    return Text + "[Setting]\r\nStayOnTop=0\r\n";
}

void SaveOurKeys(const std::string& Path) {
    TIniFile Ini(Path);
    Ini.WriteInteger("Form", "Left", 300);
    Ini.WriteInteger("Form", "Top", 200);
    Ini.WriteString("Setting", "StayOnTop", "1");
    Ini.WriteString("Setting", "IntoDisplay", "0");
    Ini.WriteString("Setting", "CurrentLaw", "0");
    Ini.WriteString("Setting", "StartOfWeek", "1");
    Ini.UpdateFile();
}

// One step in a process of its own: "read" or "save", the file, its size, the step's name.
int Step(char** Arguments) {
    const std::string Which = Arguments[1], Path = Arguments[2];
    const double FileSize = std::stod(Arguments[3]);
    const long Before = PeakKilobytes();
    const auto Start = TClock::now();
    if (Which == "read")
        (void)TIniFile(Path).ReadInteger("Setting", "StayOnTop", 0);
    else
        SaveOurKeys(Path);
    const double Ms = std::chrono::duration<double, std::milli>(TClock::now() - Start).count();
    const long Rise = PeakKilobytes() - Before;
    std::printf("%-28s %9.1f ms  peak +%8.1f MB  (%.2f x the file)\n", Arguments[4], Ms,
                Rise / 1024.0, Rise * 1024.0 / FileSize);
    return 0;
}

struct TEntry {
    int Line;
    std::string Key, Value;
};

// 36,000 lines that each name every day of January, each with a name of its own.
void OneDayManyLines() {
    std::vector<TEntry> Entries;
    for (int I = 0; I < 36'000; ++I)
        Entries.push_back({I + 2, "1/1-1/31", std::string("休み").append(std::to_string(I))});
    TUserHolidays Own;
    Own.Read(Entries);
    Own.SetMonth(2026, 1);
    const auto Start = TClock::now();
    size_t Size = 0;
    for (int Day = 1; Day <= 31; ++Day)
        Size += Own.HolidayName(Day).size();
    const double Ms = std::chrono::duration<double, std::milli>(TClock::now() - Start).count();
    std::printf("%-28s %9.1f ms  (%zu bytes of names)\n", "31 names of 36,000 lines", Ms, Size);
}

} // namespace

int main(int Count, char** Arguments) {
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    if (Count == 5) return Step(Arguments);
    const auto Path =
        (std::filesystem::temp_directory_path() /
         (std::string("velmo-size-bench-").append(std::to_string(getpid())).append(".ini")))
            .string();
    size_t Size;
    {
        const std::string Text = ShortLines();
        Size = Text.size();
        std::ofstream(Path, std::ios::binary) << Text;
    }
    std::printf("file: %.1f MB of short lines\n", Size / 1e6);
    Measure("read", "read", Path, Size);
    Measure("save (six keys)", "save", Path, Size);
    Measure("save again (nothing new)", "save", Path, Size);
    std::filesystem::remove(Path);
    std::filesystem::remove(IniTempName(Path));
    OneDayManyLines();
}
