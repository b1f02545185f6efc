#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/media/VideoCodecs.h"
#include "engine/media/VideoEncoderSettings.h"

namespace engine {

// Writes pictures and sound into an MP4 file: H.264 video and AAC sound, through libavformat and
// libavcodec. The file is written as fragments of about a second each, so whatever ends the
// writing (a full disk, a crash) leaves a playable file of every complete fragment; a failed
// write truncates the file back to the last one. One thread at a time uses an encoder.
class VideoEncoder final : public VideoWriter {
  public:
    VideoEncoder();
    ~VideoEncoder() override;
    VideoEncoder(const VideoEncoder&) = delete;
    VideoEncoder& operator=(const VideoEncoder&) = delete;

    // Creates the file and both streams; false with the reason in `error`.
    bool Open(const std::filesystem::path& path, const VideoEncoderSettings& settings,
              std::string& error) override;
    // One picture of RGBA rows, the bottom row first (as GL reads them), of any size (scaled to
    // the video's; twice the video's size is halved on the way into the encoder at little cost).
    // frameIndex counts frames from the start at the video's rate; a gap is a longer-showing
    // picture.
    bool WriteVideo(const uint8_t* rgba, int width, int height, int64_t frameIndex,
                    std::string& error) override;
    // The same for pixels in either order.
    bool WriteVideo(const uint8_t* pixels, int width, int height, PixelOrder order,
                    int64_t frameIndex, std::string& error);
    // Shows the last picture written again from frameIndex on, so the picture lasts as long as
    // the sound when no new one came. Nothing happens before the first picture or at an index
    // already written.
    bool RepeatLastPicture(int64_t frameIndex, std::string& error) override;
    // Interleaved float samples at the sound's rate and channel count.
    bool WriteAudio(const float* interleaved, int frames, std::string& error) override;
    // Flushes the encoders and completes the file. After a failure it only keeps what was
    // complete. False when the file is not complete (the reason in `error`).
    bool Close(std::string& error) override;

    bool isOpen() const override;
    // Seconds of video written so far.
    double videoSeconds() const override;
    // Test hook: writes beyond this many bytes fail as on a full disk (negative: no limit).
    void SetByteLimit(int64_t bytes) override;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
