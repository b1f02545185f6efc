/*
 * Pairs sound data with a name, format and length, and hands out readers that walk its frames.
 * FromPCM trims the samples, wraps them in a PcmContent and passes them through the FromContent
 * overloads to the private constructor. Streamed content enters at FromContent with a ClipLength
 * that can be refined later. OpenReader asks the content for a reader, so playback need not know
 * where the frames come from.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {

namespace {

// Readers share this one copy of the samples. It must be owned by a shared_ptr, because OpenReader
// calls shared_from_this.
class PcmContent final : public ClipContent, public std::enable_shared_from_this<PcmContent> {
  public:
    PcmContent(int channels, std::vector<float> data)
        : channels_(channels), data_(std::move(data)) {}

    std::unique_ptr<ClipReader> OpenReader(bool) const override;

    int channels_;
    std::vector<float> data_;
};

class PcmReader final : public ClipReader {
  public:
    explicit PcmReader(std::shared_ptr<const PcmContent> content) : content_(std::move(content)) {}

    // No range check: index must be at least 0 and below the frame count. In stereo, frame 5
    // starts at sample 10; mono feeds both sides, and channels past the second are ignored.
    void Frame(int64_t index, float& left, float& right) override {
        const size_t channels = static_cast<size_t>(content_->channels_);
        const float* frame = content_->data_.data() + static_cast<size_t>(index) * channels;
        left = frame[0];
        right = channels > 1 ? frame[1] : frame[0];
    }

  private:
    std::shared_ptr<const PcmContent> content_;
};

std::unique_ptr<ClipReader> PcmContent::OpenReader(bool) const {
    // The reader keeps the samples alive even if the clip is dropped mid-play.
    return std::make_unique<PcmReader>(shared_from_this());
}

}  // namespace

AudioClip::AudioClip(std::string name, int channels, int frequency,
                     std::shared_ptr<ClipLength> length, std::shared_ptr<const ClipContent> content)
    : name_(std::move(name)),
      channels_(channels),
      frequency_(frequency),
      length_(std::move(length)),
      content_(std::move(content)) {}

std::shared_ptr<AudioClip> AudioClip::FromPCM(std::string name, int channels, int frequency,
                                              std::vector<float> interleaved) {
    // Bad input still yields a clip: raising both values to at least 1 keeps the divisions below
    // defined, and without samples OpenReader returns null.
    if (channels < 1 || frequency < 1) {
        Log::Error("audio clip " + name + ": invalid channels or frequency");
        channels = std::max(channels, 1);
        frequency = std::max(frequency, 1);
        interleaved.clear();
    }
    // A partial last frame would be read past the end.
    interleaved.resize(interleaved.size() - interleaved.size() % static_cast<size_t>(channels));
    // Seven stereo samples were cut to six, giving 3 frames. Count before the vector is moved
    // away.
    const auto frames = static_cast<int64_t>(interleaved.size() / static_cast<size_t>(channels));
    auto content = std::make_shared<const PcmContent>(channels, std::move(interleaved));
    return FromContent(std::move(name), channels, frequency, frames, std::move(content));
}

std::shared_ptr<AudioClip> AudioClip::FromContent(std::string name, int channels, int frequency,
                                                  int64_t samples,
                                                  std::shared_ptr<const ClipContent> content) {
    return FromContent(std::move(name), channels, frequency, std::make_shared<ClipLength>(samples),
                       std::move(content));
}

std::shared_ptr<AudioClip> AudioClip::FromContent(std::string name, int channels, int frequency,
                                                  std::shared_ptr<ClipLength> length,
                                                  std::shared_ptr<const ClipContent> content) {
    return std::shared_ptr<AudioClip>(
        new AudioClip(std::move(name), channels, frequency, std::move(length), std::move(content)));
}

std::unique_ptr<ClipReader> AudioClip::OpenReader(bool realtime) const {
    if (!content_ || samples() <= 0) return nullptr;
    return content_->OpenReader(realtime);
}

}  // namespace engine
