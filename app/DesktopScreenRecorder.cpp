#include "app/DesktopScreenRecorder.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/media/RecordedPictureSize.h"
#include "engine/platform/Platform.h"
#include "engine/render/RenderSystem.h"

namespace auralume {

namespace {
// Serves both as the rate given to the encoder and as the factor that turns seconds into picture
// numbers; the two must agree or the video plays at the wrong speed.
constexpr int kFramesPerSecond = 30;

// Tests make the disk "full" after this many bytes of a recording.
int64_t ByteLimitFromEnvironment() {
    const char* limit = std::getenv("AURALUME_RECORDING_BYTE_LIMIT");
    // Unset or empty gives -1, while text that does not start with a number becomes 0 through
    // atoll.
    return limit && *limit ? std::atoll(limit) : -1;
}
}  // namespace

DesktopScreenRecorder::DesktopScreenRecorder(engine::RenderSystem& renderer,
                                             engine::AudioSystem* audio,
                                             const engine::Screen& screen,
                                             engine::VideoCodecsModule& codecs)
    : renderer_(renderer), audio_(audio), screen_(screen), codecs_(codecs) {}

// A running recording is stopped first because Stop still uses the readback; the error has nobody
// left to receive it.
DesktopScreenRecorder::~DesktopScreenRecorder() {
    if (session_) {
        std::string error;
        Stop(error);
    }
    readback_.Release();
}

bool DesktopScreenRecorder::Start(const std::filesystem::path& file, std::string& error) {
    if (session_) {
        error = "already recording";
        return false;
    }
    engine::VideoCodecs* codecs = codecs_.Get(error);
    if (!codecs) return false;
    engine::VideoEncoderSettings settings;
    settings.framesPerSecond = kFramesPerSecond;
    const engine::PictureSize picture = engine::RecordedPictureSize(screen_.width, screen_.height);
    settings.width = picture.width;
    settings.height = picture.height;
    settings.sampleRate = engine::AudioSystem::kOutputRate;
    settings.channels = 2;
    sound_ = audio_ ? &audio_->outputTap() : nullptr;
    session_ = codecs->StartRecording(file, settings, sound_, error, ByteLimitFromEnvironment());
    if (!session_) return false;
    picture_ = picture;
    wholeOrder_ =
        engine::FrameReadback::CanReadBgra() ? engine::PixelOrder::Bgra : engine::PixelOrder::Rgba;
    renderer_.SetWindowFrameReader([this](int w, int h) { ReadWindowFrame(w, h); });
    start_ = std::chrono::steady_clock::now();
    lastRequested_ = -1;
    failure_.clear();
    engine::Log::Info("recording into " + file.string());
    return true;
}

void DesktopScreenRecorder::Deliver(const uint8_t* rgba, int width, int height,
                                    int64_t frameIndex) {
    if (!session_) return;
    // The worker is behind: this picture is left out and the last one shows longer. The closing
    // pictures wait for it instead, or the picture would end before the sound.
    std::vector<uint8_t>* buffer = session_->AcquireBuffer(closing_);
    if (!buffer) return;
    buffer->resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    std::memcpy(buffer->data(), rgba, buffer->size());
    session_->Submit(buffer, width, height, engine::PixelOrder::Rgba, frameIndex);
}

void DesktopScreenRecorder::ReadWindowFrame(int width, int height) {
    if (!session_ || session_->failed()) return;
    // A display faster than the video's rate is read only as often as the video needs.
    const auto frameIndex = static_cast<int64_t>(RecordedSeconds() * kFramesPerSecond);
    if (frameIndex <= lastRequested_) return;
    // On a software renderer a scaled read costs the frame more than a whole one (the blit
    // runs on the same CPU), and any read waits for the frame, as presenting it does anyway: the
    // window is read whole, straight into the worker's buffer, and halved as it is converted.
    if (renderer_.softwareRenderer() && ((width / 2) & ~1) == picture_.width &&
        ((height / 2) & ~1) == picture_.height) {
        lastRequested_ = frameIndex;
        std::vector<uint8_t>* buffer = session_->AcquireBuffer();
        if (!buffer) return;
        buffer->resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
        engine::FrameReadback::ReadNow(0, width, height, wholeOrder_, buffer->data());
        session_->Submit(buffer, width, height, wholeOrder_, frameIndex);
        return;
    }
    // Scaled on the GPU to the video's size: a resized window still fills the video.
    if (readback_.Request(0, width, height, picture_.width, picture_.height, frameIndex))
        lastRequested_ = frameIndex;
}

void DesktopScreenRecorder::AfterRender() {
    if (!session_) return;
    readback_.Collect([this](const uint8_t* p, int w, int h, int64_t i) { Deliver(p, w, h, i); });
    if (session_->failed()) {
        std::string error;
        Stop(error);
        failure_ = error.empty() ? "the recording failed" : error;
    }
}

double DesktopScreenRecorder::RecordedSeconds() const {
    // The pictures follow the sound's clock, so the two stay together whether a device plays
    // the mix in real time or the frames pull it; without sound, the wall clock.
    if (sound_)
        return static_cast<double>(sound_->writtenSinceOpen()) /
               (2.0 * engine::AudioSystem::kOutputRate);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
}

bool DesktopScreenRecorder::Stop(std::string& error) {
    if (!session_) {
        error = "not recording";
        return false;
    }
    renderer_.SetWindowFrameReader(nullptr);
    // The sound ends here, not when the worker has caught up with the pictures.
    session_->EndSound();
    const double seconds = RecordedSeconds();
    closing_ = true;
    readback_.Finish([this](const uint8_t* p, int w, int h, int64_t i) { Deliver(p, w, h, i); });
    closing_ = false;
    const bool complete = session_->Stop(error, static_cast<int64_t>(seconds * kFramesPerSecond));
    const int64_t dropped = session_->droppedPictures();
    leftOut_ = dropped;
    if (sound_ && sound_->dropped() > 0)
        engine::Log::Warning("recording: " + std::to_string(sound_->dropped() / 2) +
                             " sound frames lost while the encoder was behind");
    char length[32];
    std::snprintf(length, sizeof length, "%.2f", seconds);
    engine::Log::Info("recording: " + session_->file().string() + ", " + length + " s (" +
                      std::to_string(session_->soundFrames()) + " sound frames), " +
                      std::to_string(dropped) + " pictures left out while the encoder was behind");
    session_.reset();
    return complete;
}

// Swapping with an empty string hands each failure out once; the next call returns empty.
std::string DesktopScreenRecorder::TakeFailure() {
    std::string f;
    f.swap(failure_);
    return f;
}

}  // namespace auralume
