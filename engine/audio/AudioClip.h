#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/ClipReader.h"

namespace engine {

// Where a clip's frames come from: memory, a decoded stream, a capture buffer.
class ClipContent {
  public:
    virtual ~ClipContent() = default;
    // `realtime`: the reader must never wait (device thread); otherwise it may wait for data.
    virtual std::unique_ptr<ClipReader> OpenReader(bool realtime) const = 0;
};

// A clip's length in frames per channel, shared with the content that streams it. A long file's
// length starts as an estimate from its header and becomes exact once a scan of the file (on a
// worker thread) has counted it.
struct ClipLength {
    explicit ClipLength(int64_t f, bool isExact = true) : frames(f), exact(isExact) {}
    std::atomic<int64_t> frames;
    std::atomic<bool> exact;

    void Refine(int64_t exactFrames) {
        frames.store(exactFrames, std::memory_order_relaxed);
        exact.store(true, std::memory_order_release);
    }
};

// Sound with a known length: name, channel count, sample rate and frames per channel. Shared
// between sources; immutable once made (a capture clip's frames change, its shape does not),
// except that an estimated length is refined once.
class AudioClip {
  public:
    static std::shared_ptr<AudioClip> FromPCM(std::string name, int channels, int frequency,
                                              std::vector<float> interleaved);
    static std::shared_ptr<AudioClip> FromContent(std::string name, int channels, int frequency,
                                                  int64_t samples,
                                                  std::shared_ptr<const ClipContent> content);
    static std::shared_ptr<AudioClip> FromContent(std::string name, int channels, int frequency,
                                                  std::shared_ptr<ClipLength> length,
                                                  std::shared_ptr<const ClipContent> content);

    const std::string& name() const { return name_; }
    int channels() const { return channels_; }
    int frequency() const { return frequency_; }
    // Frames per channel.
    int64_t samples() const { return length_->frames.load(std::memory_order_relaxed); }
    // False while the length is still an estimate.
    bool lengthExact() const { return length_->exact.load(std::memory_order_acquire); }
    // Seconds.
    float length() const {
        return frequency_ > 0 ? static_cast<float>(static_cast<double>(samples()) / frequency_)
                              : 0.0f;
    }

    std::unique_ptr<ClipReader> OpenReader(bool realtime) const;

  private:
    AudioClip(std::string name, int channels, int frequency, std::shared_ptr<ClipLength> length,
              std::shared_ptr<const ClipContent> content);

    std::string name_;
    int channels_;
    int frequency_;
    std::shared_ptr<ClipLength> length_;
    std::shared_ptr<const ClipContent> content_;
};

}  // namespace engine
