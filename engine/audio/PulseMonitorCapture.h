#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/audio/FrequencyAnalyzer.h"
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
    using NativeAudioCapture::ReadMagnitudes;
    void ReadMagnitudes(std::vector<float>& magnitudes) override;
    void Stop() override;

  private:
    // Owned jointly with the reader thread: a read on an idle monitor blocks until something
    // plays, so Stop leaves the thread to finish (and free the stream) on its own.
    struct Shared {
        pa_simple* stream = nullptr;
        std::atomic<bool> stop{false};
        std::mutex mutex;
        std::vector<float> recent;  // the newest 2 × kBins samples, oldest first
        bool filled = false;
        std::string error;
    };
    static void Run(std::shared_ptr<Shared> shared);

    std::string source_;
    std::shared_ptr<Shared> shared_;
    SpectrumAnalyzer analyzer_;
    std::vector<float> samples_;  // the copy taken under the lock, kept between reads
};

}  // namespace engine
