#pragma once

#include <chrono>
#include <cstdio>
#include <string>

namespace auralume {

// The --stats file: every interval of wall time, one line of how the run is going, for long
// soak runs and for watching memory: "<wall s> <game s> <frames> <rss MiB> <worst frame ms>",
// the worst frame being the slowest frame step since the previous line.
class RunStats {
  public:
    explicit RunStats(const std::string& path, double intervalSeconds = 10.0);
    ~RunStats();
    RunStats(const RunStats&) = delete;
    RunStats& operator=(const RunStats&) = delete;

    bool open() const { return file_ != nullptr; }
    // After each frame step: how long it took, and where the clocks stand.
    void Frame(double frameSeconds, double gameSeconds, long long frames);

  private:
    using Clock = std::chrono::steady_clock;
    std::FILE* file_ = nullptr;
    double interval_;
    Clock::time_point start_ = Clock::now();
    Clock::time_point nextLine_;
    double worst_ = 0.0;
};

}  // namespace auralume
