#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/Spectrum.h"
#include "engine/platform/NativeAudioCapture.h"

struct pa_simple;

namespace engine {

// What the machine plays, read from the sound server's monitor of the default output
// (PulseAudio or PipeWire's Pulse server) and reduced to FFT magnitudes.
class PulseMonitorCapture final : public NativeAudioCapture {
  public:
    static constexpr int kRate = 48000;
    static constexpr size_t kBins = 1024;

    explicit PulseMonitorCapture(std::string source = "@DEFAULT_MONITOR@");
    ~PulseMonitorCapture() override;

    // Throws std::runtime_error with the server's message when no sound server answers.
    void SetUp() override;
    // kBins magnitudes of the newest 2 × kBins samples (Blackman-Harris); empty until the
    // first block has arrived. Throws when not set up.
    std::vector<float> ReadMagnitudes() override;
    void Stop() override;

  private:
    void Run();

    std::string source_;
    pa_simple* stream_ = nullptr;
    std::thread reader_;
    std::atomic<bool> stop_{false};
    std::mutex mutex_;
    std::vector<float> recent_;  // the newest 2 × kBins samples, oldest first
    bool filled_ = false;
    std::string error_;
    SpectrumAnalyzer analyzer_;
};

}  // namespace engine
