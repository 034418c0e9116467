// One iteration is one full paint; the figure is microseconds per paint.
// What a full paint of the 7 x 7 calendar costs with the recording canvas: the grid's walk,
// PaintCell's rules and one bitmap per cell, without any drawing behind them.

#include "calendar/GridCalendar.h"
#include "holiday/JpnHoliday.h"
#include "ui/RecordingCanvas.h"

#include <benchmark/benchmark.h>

namespace {

void BM_FullPaintRecording(benchmark::State& State) {
    TGridCalendar Cal(nullptr);
    TJpnHoliday Holidays;
    Cal.SetBorderStyle(bsNone);
    Cal.SetBounds(211, 177);
    Cal.OnCheckHoliday = [&](bool& IsHoliday, int, int, int D) {
        IsHoliday = Holidays.IsHoliday(D);
    };
    TRecordingCanvas Canvas;
    const TRect All{0, 0, 211, 177};
    for (auto _ : State) {
        Canvas.ClearLog();
        Cal.Paint(Canvas, All);
        benchmark::DoNotOptimize(Canvas.Log().data());
    }
}

} // namespace

BENCHMARK(BM_FullPaintRecording)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
