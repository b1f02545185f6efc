#pragma once

#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"

namespace engine {

// A clip decoded from an MP3 file while it plays: each reader runs its own decoder on a worker
// thread, a bounded ring of blocks ahead of playback, so memory stays the same whatever the
// file's size. Seeks restart the decoder at the wanted frame.
class Mp3StreamContent final : public ClipContent {
  public:
    Mp3StreamContent(std::string path, int channels, int rate, int64_t frames)
        : path_(std::move(path)), channels_(channels), rate_(rate), frames_(frames) {}

    std::unique_ptr<ClipReader> OpenReader(bool realtime) const override;

    // Frames of decoded audio one reader keeps ahead of playback.
    static constexpr int kBlockFrames = 4096;
    static constexpr int kBlocks = 16;

  private:
    std::string path_;
    int channels_;
    int rate_;
    int64_t frames_;
};

}  // namespace engine
