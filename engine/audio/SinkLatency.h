#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

namespace engine {

// How long the sound server holds what the app hands it before it is heard (a Bluetooth sink
// reports 150-250 ms). Asked on a worker thread; may block briefly.
class SinkLatencyProbe {
  public:
    virtual ~SinkLatencyProbe() = default;
    // Seconds; nothing when no server answers.
    virtual std::optional<double> Seconds() = 0;
};

// The default sink's latency from PulseAudio (or PipeWire's PulseAudio server): the sink SDL
// plays on, or $PULSE_SINK when set.
std::unique_ptr<SinkLatencyProbe> MakePulseSinkLatencyProbe();

// Asks a probe now and then on its own thread (the user may switch to headphones while the app
// runs), so a slow server never holds a frame.
class LatencyWatcher {
  public:
    LatencyWatcher(std::unique_ptr<SinkLatencyProbe> probe, std::chrono::milliseconds period);
    ~LatencyWatcher();
    LatencyWatcher(const LatencyWatcher&) = delete;
    LatencyWatcher& operator=(const LatencyWatcher&) = delete;

    // The last answer, in seconds; nothing before the first or while the server is away.
    std::optional<double> seconds() const;

  private:
    void Run();

    std::unique_ptr<SinkLatencyProbe> probe_;
    std::chrono::milliseconds period_;
    std::atomic<double> seconds_{-1.0};
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stop_ = false;
    std::thread thread_;
};

}  // namespace engine
