#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <span>

#include "engine/audio/AudioClip.h"

namespace engine {

// Mono frames a capture thread writes while a source plays them: a fixed buffer, written in a
// loop or until full, read without locks.
class CaptureBuffer final : public ClipContent, public std::enable_shared_from_this<CaptureBuffer> {
  public:
    CaptureBuffer(int64_t frames, bool loop);

    // Capture thread. Returns false once a buffer that does not loop is full.
    bool Write(std::span<const float> frames);
    // The frame the next write goes to.
    int64_t position() const { return position_.load(std::memory_order_acquire); }
    int64_t frames() const { return frames_; }

    std::unique_ptr<ClipReader> OpenReader(bool realtime) const override;
    float At(int64_t index) const {
        return data_[static_cast<size_t>(index)].load(std::memory_order_relaxed);
    }

  private:
    const int64_t frames_;
    const bool loop_;
    std::unique_ptr<std::atomic<float>[]> data_;
    std::atomic<int64_t> position_{0};
};

}  // namespace engine
