/*
 * A capture thread fills a fixed array of atomic samples while readers opened on it play the same
 * array, mono copied to both sides. Each reader shares ownership of the buffer, so the samples
 * stay alive as long as something still plays them.
 */
#include "engine/audio/CaptureClip.h"

#include <cmath>

namespace engine {

namespace {
class CaptureReader final : public ClipReader {
  public:
    explicit CaptureReader(std::shared_ptr<const CaptureBuffer> buffer)
        : buffer_(std::move(buffer)) {}
    void Frame(int64_t index, float& left, float& right) override {
        left = right = buffer_->At(index);
    }

  private:
    std::shared_ptr<const CaptureBuffer> buffer_;
};
}  // namespace

CaptureBuffer::CaptureBuffer(int64_t frames, bool loop)
    : frames_(std::max<int64_t>(frames, 1)),
      loop_(loop),
      data_(new std::atomic<float>[static_cast<size_t>(frames_)]) {
    for (int64_t i = 0; i < frames_; ++i) data_[static_cast<size_t>(i)].store(0.0f);
}

bool CaptureBuffer::Write(std::span<const float> frames) {
    int64_t p = position_.load(std::memory_order_relaxed);
    for (float v : frames) {
        if (p >= frames_) {
            if (!loop_) {
                position_.store(p, std::memory_order_release);
                return false;
            }
            p = 0;
        }
        data_[static_cast<size_t>(p++)].store(std::isfinite(v) ? v : 0.0f,
                                              std::memory_order_relaxed);
    }
    // Wraps at once, so a looping buffer's position stays below frames_: with 4 frames, writing 4
    // from frame 0 publishes 0. Without loop it rests at 4, and the next non-empty write returns
    // false.
    if (loop_ && p >= frames_) p = 0;
    position_.store(p, std::memory_order_release);
    return true;
}

std::unique_ptr<ClipReader> CaptureBuffer::OpenReader(bool) const {
    return std::make_unique<CaptureReader>(shared_from_this());
}

}  // namespace engine
