#pragma once

#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"

namespace engine {

// A clip decoded from an MP3 file while it plays: each reader runs its own decoder on a worker
// thread, a bounded ring of blocks ahead of playback, so memory stays the same whatever the
// file's size. Playback starts without walking the file; seeks restart the decoder at the wanted
// frame, after one walk of the file for exact seek points. The length may be refined while it
// plays.
class Mp3StreamContent final : public ClipContent {
  public:
    Mp3StreamContent(std::string path, int channels, int rate,
                     std::shared_ptr<const ClipLength> length)
        : path_(std::move(path)), channels_(channels), rate_(rate), length_(std::move(length)) {}

    std::unique_ptr<ClipReader> OpenReader(bool realtime) const override;

    // Frames of decoded audio one reader keeps ahead of playback.
    static constexpr int kBlockFrames = 4096;
    static constexpr int kBlocks = 16;

  private:
    std::string path_;
    int channels_;
    int rate_;
    std::shared_ptr<const ClipLength> length_;
};

}  // namespace engine
