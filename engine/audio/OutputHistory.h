#pragma once

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>

namespace engine {

// The most recent stereo frames one voice produced, written by the mixing thread and read by
// the main thread without locks. Frames are indexed by the mixer's clock; `Read` sees them once
// the clock published them.
class OutputHistory {
  public:
    // About a second at 48 kHz: room for a delayed reading (a slow output) of a window.
    static constexpr int64_t kFrames = 49152;
    // The longest delay a reading of up to 4096 frames may ask for.
    static constexpr uint64_t kMaxDelayFrames = kFrames - 8192;

    OutputHistory();

    // Mixing thread.
    void Write(uint64_t clock, float left, float right) {
        const size_t i = static_cast<size_t>(clock % kFrames) * 2;
        std::atomic_ref<float>(frames_[i]).store(left, std::memory_order_relaxed);
        std::atomic_ref<float>(frames_[i + 1]).store(right, std::memory_order_relaxed);
    }

    // Fills `out` with the frames before `clock - delay` on `channel`, newest last; zeros before
    // `firstFrame` (when the voice began), for channels other than 0 and 1, and for more
    // frames than are kept. The delay is capped at kMaxDelayFrames.
    void Read(std::span<float> out, int channel, uint64_t clock, uint64_t firstFrame,
              uint64_t delay = 0) const;

  private:
    struct Free {
        void operator()(float* p) const { std::free(p); }
    };
    // Zeroed by calloc, so the pages of voices that never play are never touched: the mixer's 32
    // histories written at construction took a tenth of the start-up.
    std::unique_ptr<float[], Free> frames_;
};

}  // namespace engine
