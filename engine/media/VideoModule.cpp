// The video module's entry: hands out the encoders as the plain interfaces of VideoCodecs.h.
// Only this library links the encoding stack; programs load it with VideoCodecsModule.
#include "engine/media/RecordingSession.h"
#include "engine/media/VideoCodecs.h"
#include "engine/media/VideoEncoder.h"

namespace engine {
namespace {

class Codecs final : public VideoCodecs {
  public:
    std::unique_ptr<VideoWriter> NewWriter() override { return std::make_unique<VideoEncoder>(); }
    std::unique_ptr<VideoRecording> StartRecording(const std::filesystem::path& file,
                                                   const VideoEncoderSettings& settings,
                                                   SampleRing* sound, std::string& error,
                                                   int64_t byteLimit) override {
        return RecordingSession::Start(file, settings, sound, error, byteLimit);
    }
};

}  // namespace
}  // namespace engine

extern "C" __attribute__((visibility("default"))) engine::VideoCodecs* auralume_video_codecs() {
    static engine::Codecs codecs;
    return &codecs;
}
