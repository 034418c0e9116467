// What a large settings file costs: reading 10 MB (split into lines, decoded, our five keys
// looked up) and writing our keys into it, in UTF-8 and in UTF-16 LE without a mark.

#include "common/IniText.h"
#include "common/UtfText.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

constexpr const char* OurKeys[][2] = {{"Form", "Left"},
                                      {"Form", "Top"},
                                      {"Setting", "StayOnTop"},
                                      {"Setting", "IntoDisplay"},
                                      {"Setting", "CurrentLaw"}};

// About 10 MB of a user's own lines, with our keys in the middle and at the end.
std::string TenMegabytes(bool Wide) {
    std::string Text = "; notes\r\n[Mine]\r\n";
    for (int I = 0; Text.size() < 5'000'000; ++I)
        Text += "Line" + std::to_string(I) + "=" + std::string(90, 'v') + "\r\n";
    Text += "[Form]\r\nLeft=100\r\nTop=120\r\n[More]\r\n";
    for (int I = 0; Text.size() < 10'000'000; ++I)
        Text += "Line" + std::to_string(I) + "=" + std::string(90, 'w') + "\r\n";
    Text += "[Setting]\r\nStayOnTop=0\r\nIntoDisplay=0\r\nCurrentLaw=0\r\n";
    if (!Wide) return Text;
    std::string Bytes;
    for (char16_t C : Utf8ToUtf16(Text))
        Bytes += static_cast<char>(C & 0xFF), Bytes += static_cast<char>(C >> 8);
    return Bytes;
}

void Read(benchmark::State& State, bool Wide) {
    const std::string Bytes = TenMegabytes(Wide);
    for (auto _ : State) {
        const TIniText Ini(Bytes, {});
        for (const auto& Key : OurKeys)
            benchmark::DoNotOptimize(Ini.Value(Key[0], Key[1]));
    }
    State.SetBytesProcessed(static_cast<int64_t>(State.iterations() * Bytes.size()));
}

void Write(benchmark::State& State, bool Wide) {
    const std::string Bytes = TenMegabytes(Wide);
    const TIniText Read(Bytes, {});
    for (auto _ : State) {
        TIniText Ini = Read;
        for (const auto& Key : OurKeys)
            Ini.SetValue(Key[0], Key[1], "1");
        benchmark::DoNotOptimize(Ini.Bytes());
    }
}

BENCHMARK_CAPTURE(Read, Utf8, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Read, Utf16, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Write, Utf8, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Write, Utf16, true)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
