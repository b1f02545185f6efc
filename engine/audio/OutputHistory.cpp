#include "engine/audio/OutputHistory.h"

#include <algorithm>
#include <new>

namespace engine {

// Leaves room for one block being written while the main thread reads.
static constexpr uint64_t kReadable = OutputHistory::kFrames - 4096;

OutputHistory::OutputHistory()
    : frames_(static_cast<float*>(std::calloc(static_cast<size_t>(kFrames) * 2, sizeof(float)))) {
    if (!frames_) throw std::bad_alloc();
}

void OutputHistory::Read(std::span<float> out, int channel, uint64_t mixed, uint64_t firstFrame,
                         uint64_t delay) const {
    std::fill(out.begin(), out.end(), 0.0f);
    if (channel < 0 || channel > 1) return;
    const uint64_t n = out.size();
    // What is kept is counted from the mixing clock, what is read from the heard one.
    const uint64_t oldestKept = mixed > kReadable ? mixed - kReadable : 0;
    const uint64_t oldest = std::max(oldestKept, firstFrame);
    delay = std::min(delay, kMaxDelayFrames);
    const uint64_t clock = mixed > delay ? mixed - delay : 0;
    for (uint64_t k = 0; k < n; ++k) {
        if (clock + k < n) continue;
        const uint64_t frame = clock + k - n;
        if (frame < oldest) continue;
        const size_t i = static_cast<size_t>(frame % kFrames) * 2 + static_cast<size_t>(channel);
        out[k] = std::atomic_ref<float>(frames_[i]).load(std::memory_order_relaxed);
    }
}

}  // namespace engine
