// What laying out a month costs the calendar: UpdateCalendar, then the text of all 49 cells,
// as a full paint asks for them.

#include "calendar/GridCalendar.h"

#include <benchmark/benchmark.h>

namespace {

class TBenchCalendar : public TGridCalendar {
public:
    TBenchCalendar() : TGridCalendar(nullptr) {}
    void Show(TDateSerial Date) {
        ShownDate = Date;
        UpdateCalendar();
    }
};

// One iteration is one month of 1970..2035.
void BM_LayoutAndCellTexts(benchmark::State& State) {
    TBenchCalendar Cal;
    int Y = 1970, M = 1;
    for (auto _ : State) {
        Cal.Show(MakeDate(Y, M, 15));
        size_t Chars = 0;
        for (int R = 0; R < 7; ++R)
            for (int C = 0; C < 7; ++C)
                Chars += Cal.GetCellText(C, R).size();
        benchmark::DoNotOptimize(Chars);
        if (++M > 12) M = 1, Y = Y == 2035 ? 1970 : Y + 1;
    }
}

} // namespace

BENCHMARK(BM_LayoutAndCellTexts);
BENCHMARK_MAIN();
