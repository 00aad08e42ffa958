// Start-up of the tool's window beside an empty dialog, each measured in a
// fresh process so that neither inherits the other's loaded libraries, fonts
// or caches, and so that peak memory is the window's own.
#include <cstdio>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

namespace {

struct ProbeResult {
    double seconds = 0;
    double peakKiB = 0;
    bool ok = false;
};

ProbeResult RunProbe(const char* mode) {
    const std::string command =
        std::string("QT_QPA_PLATFORM=offscreen '") + QUORVEL_STARTUP_PROBE + "' " + mode + " 2>/dev/null";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    ProbeResult result;
    long long nanoseconds = 0;
    long peak = 0;
    if (pipe && std::fscanf(pipe.get(), "%lld %ld", &nanoseconds, &peak) == 2) {
        result = {static_cast<double>(nanoseconds) / 1e9, static_cast<double>(peak), true};
    }
    return result;
}

void MeasureStartUp(benchmark::State& state, const char* mode) {
    // One start first, unmeasured, so that neither side pays for loading the
    // libraries from disk.
    RunProbe(mode);
    double peakSum = 0;
    for (auto _ : state) {
        const ProbeResult probe = RunProbe(mode);
        if (!probe.ok) return state.SkipWithError("the start-up probe failed");
        state.SetIterationTime(probe.seconds);
        peakSum += probe.peakKiB;
    }
    state.counters["peak_rss_kib"] = peakSum / static_cast<double>(state.iterations());
}

void StartUpWindow(benchmark::State& state) { MeasureStartUp(state, "--full"); }
void StartUpEmptyDialog(benchmark::State& state) { MeasureStartUp(state, "--empty"); }
void StartUpTextDialog(benchmark::State& state) { MeasureStartUp(state, "--text"); }

BENCHMARK(StartUpEmptyDialog)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(StartUpTextDialog)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(StartUpWindow)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

}  // namespace
