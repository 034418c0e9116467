// What a day's entry in the Japanese calendar costs: the old date and its six-day label,
// the era, and the ISO week, as the calendar asks for each cell.

#include "common/IsoWeek.h"
#include "holiday/Era.h"
#include "holiday/Kyureki.h"

#include <benchmark/benchmark.h>

#include <array>
#include <vector>

namespace {

std::vector<std::array<int, 3>> AllDays() {
    std::vector<std::array<int, 3>> Days;
    const int Lengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    for (int Y = 1970; Y <= 2035; ++Y)
        for (int M = 1; M <= 12; ++M) {
            const int N = Lengths[M - 1] + (M == 2 && Y % 4 == 0 && (Y % 100 || Y % 400 == 0));
            for (int D = 1; D <= N; ++D)
                Days.push_back({Y, M, D});
        }
    return Days;
}

// One iteration is one day, visited in order over 1970..2035: the figure is ns per look-up.
template <typename F> void EveryDay(benchmark::State& State, F LookUp) {
    const auto Days = AllDays();
    size_t I = 0;
    for (auto _ : State) {
        const auto& [Y, M, D] = Days[I];
        I = I + 1 == Days.size() ? 0 : I + 1;
        benchmark::DoNotOptimize(LookUp(Y, M, D));
    }
}

void BM_KyurekiAndRokuyo(benchmark::State& State) {
    EveryDay(State, [](int Y, int M, int D) { return RokuyoOf(*KyurekiOf(Y, M, D)); });
}
BENCHMARK(BM_KyurekiAndRokuyo);

void BM_EraOf(benchmark::State& State) {
    EveryDay(State, [](int Y, int M, int D) { return EraOf(Y, M, D)->Year; });
}
BENCHMARK(BM_EraOf);

void BM_IsoWeekOf(benchmark::State& State) {
    EveryDay(State, [](int Y, int M, int D) { return IsoWeekOf(Y, M, D).Week; });
}
BENCHMARK(BM_IsoWeekOf);

} // namespace

BENCHMARK_MAIN();
