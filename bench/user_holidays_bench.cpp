// What the user's own days cost: reading 10,000 lines of [Holidays] from the settings file
// (the file read and split, the lines turned into days), and a change of month as the
// window makes it (both tables set to the month, then every day asked, as a paint asks)
// with no lines, with 10,000 lines spread over the years, and with 10,000 in one year.

#include "bench/HolidayLines.h"
#include "common/Date.h"
#include "common/IniFile.h"
#include "holiday/DaysOff.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

std::string WriteFile(const std::string& Text) {
    const auto Path = std::filesystem::temp_directory_path() / "velmo-bench-holidays.ini";
    std::ofstream(Path, std::ios::binary) << Text;
    return Path.string();
}

// One iteration: the file read whole, its section's lines taken out, the lines turned into
// days. The figure is milliseconds for the 10,000 lines.
void BM_Read10000Lines(benchmark::State& State) {
    const std::string Path = WriteFile(HolidayLines(false));
    TUserHolidays Own;
    for (auto _ : State) {
        Own.Read(TIniFile(Path).ReadSectionEntries("Holidays"));
        benchmark::DoNotOptimize(Own.Count());
    }
    std::filesystem::remove(Path);
}
BENCHMARK(BM_Read10000Lines)->Unit(benchmark::kMillisecond);

// The two halves of that: the file's section read into lines, and the lines into days.
void BM_Read10000Lines_FileOnly(benchmark::State& State) {
    const std::string Path = WriteFile(HolidayLines(false));
    for (auto _ : State)
        benchmark::DoNotOptimize(TIniFile(Path).ReadSectionEntries("Holidays"));
    std::filesystem::remove(Path);
}
void BM_Read10000Lines_DaysOnly(benchmark::State& State) {
    const std::string Path = WriteFile(HolidayLines(false));
    const auto Entries = TIniFile(Path).ReadSectionEntries("Holidays");
    std::filesystem::remove(Path);
    TUserHolidays Own;
    for (auto _ : State) {
        Own.Read(Entries);
        benchmark::DoNotOptimize(Own.Count());
    }
}
BENCHMARK(BM_Read10000Lines_FileOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Read10000Lines_DaysOnly)->Unit(benchmark::kMillisecond);

// One iteration is one month of the years, in turn: the figure is nanoseconds a month.
void MonthChange(benchmark::State& State, const std::string& Text, int FirstYear = 1970,
                 int LastYear = 2035) {
    TUserHolidays Own;
    if (!Text.empty()) {
        const std::string Path = WriteFile(Text);
        Own.Read(TIniFile(Path).ReadSectionEntries("Holidays"));
        std::filesystem::remove(Path);
    }
    TJpnHoliday National;
    int Y = FirstYear, M = 1;
    for (auto _ : State) {
        National.SetMonth(Y, M);
        Own.SetMonth(Y, M);
        int Off = 0;
        for (int D = 1, N = DaysInMonth(Y, M); D <= N; ++D)
            Off += IsDayOff(National, Own, D);
        benchmark::DoNotOptimize(Off);
        if (++M > 12) M = 1, Y = Y == LastYear ? FirstYear : Y + 1;
    }
}
void BM_MonthChange_NoLines(benchmark::State& State) {
    MonthChange(State, "");
}
void BM_MonthChange_10000LinesOverTheYears(benchmark::State& State) {
    MonthChange(State, HolidayLines(false));
}
void BM_MonthChange_NoLines_2026(benchmark::State& State) {
    MonthChange(State, "", 2026, 2026);
}
void BM_MonthChange_10000LinesIn2026_2026(benchmark::State& State) {
    MonthChange(State, HolidayLines(true), 2026, 2026);
}
BENCHMARK(BM_MonthChange_NoLines);
BENCHMARK(BM_MonthChange_10000LinesOverTheYears);
BENCHMARK(BM_MonthChange_NoLines_2026);
BENCHMARK(BM_MonthChange_10000LinesIn2026_2026);

} // namespace

BENCHMARK_MAIN();
