/*
 * Asks the PulseAudio server for a sink's latency and keeps the latest answer for other threads to
 * read. Each query builds its own main loop and context, drives them by hand until the server
 * replies or time runs out, then tears them down. The watcher's thread repeats the query and
 * stores the result in an atomic; the mutex and condition variable serve to end its pause early at
 * shutdown.
 */
#include "engine/audio/SinkLatency.h"

#include <pulse/pulseaudio.h>

#include <cstdlib>
#include <string>

namespace engine {
namespace {

constexpr auto kServerTimeout = std::chrono::milliseconds(1500);

class PulseSinkLatencyProbe final : public SinkLatencyProbe {
  public:
    std::optional<double> Seconds() override {
        pa_mainloop* loop = pa_mainloop_new();
        if (!loop) return std::nullopt;
        std::optional<double> result;
        pa_context* context = pa_context_new(pa_mainloop_get_api(loop), "auralume latency");
        if (context && pa_context_connect(context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) >= 0)
            result = Ask(loop, context);
        if (context) {
            pa_context_disconnect(context);
            pa_context_unref(context);
        }
        pa_mainloop_free(loop);
        return result;
    }

  private:
    struct Answer {
        bool done = false;
        std::optional<double> seconds;
    };

    static void OnSink(pa_context*, const pa_sink_info* info, int eol, void* user) {
        auto* answer = static_cast<Answer*>(user);
        // A lookup calls back with the sink, then again with eol set; on an error eol is negative
        // and seconds stays empty.
        if (eol != 0 || !info) {
            answer->done = true;
            return;
        }
        // PulseAudio counts in microseconds: 180000 becomes 0.18.
        answer->seconds = static_cast<double>(info->latency) / 1e6;
    }

    // Runs the loop until `ready` or the server's time is up.
    template <typename Ready>
    static bool RunUntil(pa_mainloop* loop, Ready ready) {
        const auto deadline = std::chrono::steady_clock::now() + kServerTimeout;
        while (!ready()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            // The 50000 microsecond poll limit brings control back to the deadline check even when
            // the server is silent.
            if (pa_mainloop_prepare(loop, 50000) < 0 || pa_mainloop_poll(loop) < 0 ||
                pa_mainloop_dispatch(loop) < 0)
                return false;
        }
        return true;
    }

    static std::optional<double> Ask(pa_mainloop* loop, pa_context* context) {
        bool failed = false;
        const bool connected = RunUntil(loop, [&] {
            const pa_context_state_t s = pa_context_get_state(context);
            failed = !PA_CONTEXT_IS_GOOD(s);
            return s == PA_CONTEXT_READY || failed;
        });
        if (!connected || failed) return std::nullopt;
        const char* sink = std::getenv("PULSE_SINK");
        Answer answer;
        pa_operation* op = pa_context_get_sink_info_by_name(
            context, sink && *sink ? sink : "@DEFAULT_SINK@", &OnSink, &answer);
        if (!op) return std::nullopt;
        const bool answered = RunUntil(loop, [&] { return answer.done; });
        // The callback writes to answer on this stack frame, so a pending operation must be
        // cancelled before returning.
        if (!answered) pa_operation_cancel(op);
        pa_operation_unref(op);
        return answered ? answer.seconds : std::nullopt;
    }
};

}  // namespace

std::unique_ptr<SinkLatencyProbe> MakePulseSinkLatencyProbe() {
    return std::make_unique<PulseSinkLatencyProbe>();
}

// thread_ is declared last in the class, so the probe, mutex and flag exist before Run uses them.
LatencyWatcher::LatencyWatcher(std::unique_ptr<SinkLatencyProbe> probe,
                               std::chrono::milliseconds period)
    : probe_(std::move(probe)), period_(period), thread_([this] { Run(); }) {}

LatencyWatcher::~LatencyWatcher() {
    {
        // Under the mutex the flag cannot change between Run's check and its sleep, which would
        // lose the wake-up.
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

std::optional<double> LatencyWatcher::seconds() const {
    const double s = seconds_.load(std::memory_order_relaxed);
    return s >= 0.0 ? std::optional<double>(s) : std::nullopt;
}

void LatencyWatcher::Run() {
    std::unique_lock lock(mutex_);
    while (!stop_) {
        // Unlocked while asking, so the destructor can set stop_ meanwhile; its join still waits
        // for the query to end.
        lock.unlock();
        const std::optional<double> s = probe_->Seconds();
        // A negative or absurd answer is taken as none; ten seconds is beyond any real output.
        seconds_.store(s && *s >= 0.0 && *s < 10.0 ? *s : -1.0, std::memory_order_relaxed);
        lock.lock();
        wake_.wait_for(lock, period_, [this] { return stop_; });
    }
}

}  // namespace engine
