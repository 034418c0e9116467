// What a month of the holiday table costs: SetMonth and then IsHoliday for every day, as
// the calendar asks on a paint, under either set of rules, and IsHoliday alone.

#include "common/Date.h"
#include "holiday/JpnHoliday.h"

#include <benchmark/benchmark.h>

#include <utility>
#include <vector>

namespace {

std::vector<std::pair<int, int>> Months(int FirstYear, int LastYear, int YearStep) {
    std::vector<std::pair<int, int>> All;
    for (int Y = FirstYear; Y <= LastYear; Y += YearStep)
        for (int M = 1; M <= 12; ++M)
            All.emplace_back(Y, M);
    return All;
}

// One iteration is one month: the figure is nanoseconds per month.
void MonthAndEveryDay(benchmark::State& State, int FirstYear, int LastYear, int YearStep,
                      THolidayRules Rules = hrOriginal) {
    const auto All = Months(FirstYear, LastYear, YearStep);
    TJpnHoliday Table(Rules);
    size_t I = 0;
    for (auto _ : State) {
        const auto [Y, M] = All[I];
        I = I + 1 == All.size() ? 0 : I + 1;
        Table.SetMonth(Y, M);
        int Holidays = 0;
        for (int D = 1, N = DaysInMonth(Y, M); D <= N; ++D)
            Holidays += Table.IsHoliday(D);
        benchmark::DoNotOptimize(Holidays);
    }
}

void BM_Month_1970_2035(benchmark::State& State) {
    MonthAndEveryDay(State, 1970, 2035, 1);
}
void BM_Month_Years_1_to_9999(benchmark::State& State) {
    MonthAndEveryDay(State, 1, 9999, 7);
}
void BM_CurrentLaw_Month_1970_2035(benchmark::State& State) {
    MonthAndEveryDay(State, 1970, 2035, 1, hrCurrentLaw);
}
void BM_CurrentLaw_Month_Years_1_to_9999(benchmark::State& State) {
    MonthAndEveryDay(State, 1, 9999, 7, hrCurrentLaw);
}

// One iteration is one IsHoliday.
void BM_IsHoliday(benchmark::State& State) {
    TJpnHoliday Table;
    Table.SetMonth(2019, 5);
    int Day = 0;
    for (auto _ : State) {
        Day = Day == 31 ? 1 : Day + 1;
        benchmark::DoNotOptimize(Day);
        bool Holiday = Table.IsHoliday(Day);
        benchmark::DoNotOptimize(Holiday);
    }
}

} // namespace

BENCHMARK(BM_Month_1970_2035);
BENCHMARK(BM_Month_Years_1_to_9999);
BENCHMARK(BM_CurrentLaw_Month_1970_2035);
BENCHMARK(BM_CurrentLaw_Month_Years_1_to_9999);
BENCHMARK(BM_IsHoliday);
BENCHMARK_MAIN();
