// The video module's entry: the encoders behind the plain interfaces of VideoCodecs.h. Only
// this library links the encoding stack; programs load it with VideoCodecsModule.
#include "engine/media/RecordingSession.h"
#include "engine/media/VideoCodecs.h"
#include "engine/media/VideoEncoder.h"

namespace engine {
namespace {

class EncoderWriter final : public VideoWriter {
  public:
    bool Open(const std::filesystem::path& path, const VideoEncoderSettings& settings,
              std::string& error) override {
        return encoder_.Open(path, settings, error);
    }
    bool WriteVideo(const uint8_t* rgba, int width, int height, int64_t frameIndex,
                    std::string& error) override {
        return encoder_.WriteVideo(rgba, width, height, frameIndex, error);
    }
    bool RepeatLastPicture(int64_t frameIndex, std::string& error) override {
        return encoder_.RepeatLastPicture(frameIndex, error);
    }
    bool WriteAudio(const float* interleaved, int frames, std::string& error) override {
        return encoder_.WriteAudio(interleaved, frames, error);
    }
    bool Close(std::string& error) override { return encoder_.Close(error); }
    bool isOpen() const override { return encoder_.isOpen(); }
    double videoSeconds() const override { return encoder_.videoSeconds(); }
    void SetByteLimit(int64_t bytes) override { encoder_.SetByteLimit(bytes); }

  private:
    VideoEncoder encoder_;
};

class SessionRecording final : public VideoRecording {
  public:
    explicit SessionRecording(std::unique_ptr<RecordingSession> session)
        : session_(std::move(session)) {}
    std::vector<uint8_t>* AcquireBuffer(bool wait) override {
        return session_->AcquireBuffer(wait);
    }
    void Submit(std::vector<uint8_t>* buffer, int width, int height, int64_t frameIndex) override {
        session_->Submit(buffer, width, height, frameIndex);
    }
    bool failed() const override { return session_->failed(); }
    std::string failure() const override { return session_->failure(); }
    void EndSound() override { session_->EndSound(); }
    bool Stop(std::string& error, int64_t endFrameIndex) override {
        return session_->Stop(error, endFrameIndex);
    }
    int64_t droppedPictures() const override { return session_->droppedPictures(); }
    int64_t soundFrames() const override { return session_->soundFrames(); }
    const std::filesystem::path& file() const override { return session_->file(); }
    const VideoEncoderSettings& settings() const override { return session_->settings(); }

  private:
    std::unique_ptr<RecordingSession> session_;
};

class Codecs final : public VideoCodecs {
  public:
    std::unique_ptr<VideoWriter> NewWriter() override { return std::make_unique<EncoderWriter>(); }
    std::unique_ptr<VideoRecording> StartRecording(const std::filesystem::path& file,
                                                   const VideoEncoderSettings& settings,
                                                   SampleRing* sound, std::string& error,
                                                   int64_t byteLimit) override {
        auto session = RecordingSession::Start(file, settings, sound, error, byteLimit);
        if (!session) return nullptr;
        return std::make_unique<SessionRecording>(std::move(session));
    }
};

}  // namespace
}  // namespace engine

extern "C" __attribute__((visibility("default"))) engine::VideoCodecs* auralume_video_codecs() {
    static engine::Codecs codecs;
    return &codecs;
}
