#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/media/PixelOrder.h"
#include "engine/media/VideoEncoderSettings.h"

namespace engine {

class SampleRing;

// What the video module (VideoCodecsModule) provides, as plain interfaces: the encoding stack
// it links is large and only a recording or an export needs it, so programs reach it only
// through these. VideoEncoder and RecordingSession implement them; their headers say what each
// call means.

// An MP4 file being written on the caller's thread (VideoEncoder).
class VideoWriter {
  public:
    virtual ~VideoWriter() = default;
    virtual bool Open(const std::filesystem::path& path, const VideoEncoderSettings& settings,
                      std::string& error) = 0;
    virtual bool WriteVideo(const uint8_t* rgba, int width, int height, int64_t frameIndex,
                            std::string& error) = 0;
    virtual bool RepeatLastPicture(int64_t frameIndex, std::string& error) = 0;
    virtual bool WriteAudio(const float* interleaved, int frames, std::string& error) = 0;
    virtual bool Close(std::string& error) = 0;
    virtual bool isOpen() const = 0;
    virtual double videoSeconds() const = 0;
    virtual void SetByteLimit(int64_t bytes) = 0;
};

// A recording encoded on a worker thread (RecordingSession).
class VideoRecording {
  public:
    virtual ~VideoRecording() = default;
    virtual std::vector<uint8_t>* AcquireBuffer(bool wait = false) = 0;
    virtual void Submit(std::vector<uint8_t>* buffer, int width, int height, PixelOrder order,
                        int64_t frameIndex) = 0;
    virtual bool failed() const = 0;
    virtual std::string failure() const = 0;
    virtual void EndSound() = 0;
    virtual bool Stop(std::string& error, int64_t endFrameIndex = -1) = 0;
    virtual int64_t droppedPictures() const = 0;
    virtual int64_t soundFrames() const = 0;
    virtual const std::filesystem::path& file() const = 0;
    virtual const VideoEncoderSettings& settings() const = 0;
};

class VideoCodecs {
  public:
    virtual ~VideoCodecs() = default;
    virtual std::unique_ptr<VideoWriter> NewWriter() = 0;
    // Null with the reason in `error`, as RecordingSession::Start.
    virtual std::unique_ptr<VideoRecording> StartRecording(const std::filesystem::path& file,
                                                           const VideoEncoderSettings& settings,
                                                           SampleRing* sound, std::string& error,
                                                           int64_t byteLimit = -1) = 0;
};

// The module's one exported symbol: returns its VideoCodecs, which lives as long as the process.
using VideoCodecsFactory = VideoCodecs* (*)();
inline constexpr const char* kVideoCodecsFactorySymbol = "auralume_video_codecs";

}  // namespace engine
