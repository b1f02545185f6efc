#pragma once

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

// Sound with a known length: name, channel count, sample rate and frames per channel. Shared
// between sources; immutable once made (a capture clip's frames change, its shape does not).
class AudioClip {
  public:
    static std::shared_ptr<AudioClip> FromPCM(std::string name, int channels, int frequency,
                                              std::vector<float> interleaved);
    static std::shared_ptr<AudioClip> FromContent(std::string name, int channels, int frequency,
                                                  int64_t samples,
                                                  std::shared_ptr<const ClipContent> content);

    const std::string& name() const { return name_; }
    int channels() const { return channels_; }
    int frequency() const { return frequency_; }
    // Frames per channel.
    int64_t samples() const { return samples_; }
    // Seconds.
    float length() const {
        return frequency_ > 0 ? static_cast<float>(static_cast<double>(samples_) / frequency_)
                              : 0.0f;
    }

    std::unique_ptr<ClipReader> OpenReader(bool realtime) const;

  private:
    AudioClip(std::string name, int channels, int frequency, int64_t samples,
              std::shared_ptr<const ClipContent> content);

    std::string name_;
    int channels_;
    int frequency_;
    int64_t samples_;
    std::shared_ptr<const ClipContent> content_;
};

}  // namespace engine
