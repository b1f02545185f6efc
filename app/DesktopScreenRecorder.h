#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "app/VideoCodecsPaths.h"
#include "engine/media/RecordedPictureSize.h"
#include "engine/media/VideoCodecs.h"
#include "engine/platform/ScreenRecorder.h"
#include "engine/render/FrameReadback.h"

namespace engine {
class AudioSystem;
class RenderSystem;
struct Screen;
}  // namespace engine

namespace auralume {

// The desktop's screen recorder: as each window frame is finished, before it is presented, it
// scales the back buffer down to the video's size (RecordedPictureSize) and starts an
// asynchronous read of that (at most 30 a second, whatever the display's rate), and after the
// frame it hands finished reads to a recording session, which converts and
// encodes them with the app's sound on its worker thread. On a software renderer, where the
// scaling would cost the frame more than the whole read, the window is read whole at once into
// the session's buffer (in the order the renderer keeps it, a plain copy) and the worker halves
// it as it converts. Main (GL) thread only.
class DesktopScreenRecorder : public engine::ScreenRecorder {
  public:
    // `audio` may be null (then the file has a silent sound track); `screen` gives the size of
    // the video at each start. The first Start waits for `codecs` if they are not loaded yet.
    DesktopScreenRecorder(engine::RenderSystem& renderer, engine::AudioSystem* audio,
                          const engine::Screen& screen,
                          engine::VideoCodecsModule& codecs = AppVideoCodecs());
    ~DesktopScreenRecorder() override;

    bool Start(const std::filesystem::path& file, std::string& error) override;
    bool Stop(std::string& error) override;
    bool recording() const override { return session_ != nullptr; }
    std::string TakeFailure() override;
    // Pictures the last recording (or this one so far) left out because its worker was behind.
    int64_t picturesLeftOut() const { return session_ ? session_->droppedPictures() : leftOut_; }

    // Called once the frame is presented, with the GL context current.
    void AfterRender();

  private:
    // The renderer's window-frame reader: the back buffer still holds the frame.
    void ReadWindowFrame(int width, int height);
    double RecordedSeconds() const;
    void Deliver(const uint8_t* rgba, int width, int height, int64_t frameIndex);

    engine::RenderSystem& renderer_;
    engine::AudioSystem* audio_;
    engine::SampleRing* sound_ = nullptr;
    const engine::Screen& screen_;
    engine::VideoCodecsModule& codecs_;
    engine::FrameReadback readback_;
    engine::PictureSize picture_;  // the video's, fixed at the start
    // How the window is read whole on a software renderer: in the order it keeps its pixels.
    engine::PixelOrder wholeOrder_ = engine::PixelOrder::Rgba;
    std::unique_ptr<engine::VideoRecording> session_;
    std::chrono::steady_clock::time_point start_;
    int64_t lastRequested_ = -1;
    bool closing_ = false;  // Stop is collecting the last pictures
    int64_t leftOut_ = 0;   // by the last recording
    std::string failure_;
};

}  // namespace auralume
