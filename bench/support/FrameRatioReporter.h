#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace auralume::bench {

// Prints each "BM_Frame/..." benchmark's time as a multiple of "BM_Frame/empty...": whole-frame
// figures only mean something beside an empty frame measured in the same run on the same machine.
class FrameRatioReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs)
            if (!r.error_occurred && r.run_type == Run::RT_Iteration)
                realMs_[r.benchmark_name()] = r.GetAdjustedRealTime();
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        auto empty = realMs_.begin();
        while (empty != realMs_.end() && empty->first.rfind("BM_Frame/empty", 0) != 0) ++empty;
        if (empty == realMs_.end() || empty->second <= 0.0) return;
        const char* gl = std::getenv("AURALUME_GL");
        std::printf("\nframe time relative to the empty frame (%.3f ms, %s):\n", empty->second,
                    gl ? gl : "core");
        for (const auto& [name, ms] : realMs_)
            if (name.rfind("BM_Frame/", 0) == 0 && name != empty->first)
                std::printf("  %-45s %8.3f ms  x%.2f\n", name.c_str(), ms, ms / empty->second);
    }

  private:
    std::map<std::string, double> realMs_;
};

// Registers the whole-frame benchmark "BM_Frame/<name>": real time in milliseconds, measured for
// at least minSeconds.
template <typename Fn, typename... Args>
void RegisterFrameBenchmark(const std::string& name, double minSeconds, Fn fn, Args... args) {
    benchmark::RegisterBenchmark(("BM_Frame/" + name).c_str(), fn, args...)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->MinTime(minSeconds);
}

// A benchmark program's main: the registered benchmarks with the frame ratios at the end.
inline int RunWithFrameRatios(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    FrameRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}

}  // namespace auralume::bench
