#include "app/DesktopFrontend.h"

#include <chrono>

#include "app/DesktopScreenRecorder.h"
#include "app/VideoCodecsPaths.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/PulseMonitorCapture.h"
#include "engine/core/Scene.h"
#include "engine/platform/Engine.h"
#include "engine/platform/desktop/DesktopWindow.h"

namespace auralume {
namespace {

// The video module loads this long after the first frame, on a worker: off the start's path,
// and usually done before a record press, which would otherwise wait for it.
constexpr std::chrono::seconds kVideoModuleDelay{3};

class WindowFrontend : public DesktopFrontend {
  public:
    WindowFrontend(engine::Engine& engine, std::unique_ptr<engine::DesktopWindow> window)
        : engine_(engine),
          window_(std::move(window)),
          recorder_(std::make_unique<DesktopScreenRecorder>(
              window_->renderer(), engine.scene().GetService<engine::AudioSystem>(),
              engine.platform().screen)) {
        engine.platform().screenRecorder = recorder_.get();
        // After the window's own hook has drawn the frame, with its context current.
        engine.AddHook(engine::Engine::Hook::Render, [alive = std::weak_ptr<int>(alive_), this] {
            if (!alive.lock()) return;
            recorder_->AfterRender();
            PreloadVideoModule();
        });
    }
    ~WindowFrontend() override {
        if (engine_.platform().screenRecorder == recorder_.get())
            engine_.platform().screenRecorder = nullptr;
    }

    engine::NativeAudioCapture& nativeCapture() override { return capture_; }
    // The window's own end-of-frame step holds the target rate.
    void WaitForNextFrame(int) override {}
    void KeepFrames() override { window_->SetKeepFrames(true); }
    bool SaveScreenshot(const std::string& path) override { return window_->SaveScreenshot(path); }

  private:
    void PreloadVideoModule() {
        if (videoModuleAsked_) return;
        const auto now = std::chrono::steady_clock::now();
        if (firstFrame_ == std::chrono::steady_clock::time_point{}) firstFrame_ = now;
        if (now - firstFrame_ < kVideoModuleDelay) return;
        videoModuleAsked_ = true;
        AppVideoCodecs().LoadInBackground();
    }

    engine::Engine& engine_;
    std::unique_ptr<engine::DesktopWindow> window_;
    // Declared after the window: it goes first, while the window's GL context still exists.
    std::unique_ptr<DesktopScreenRecorder> recorder_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
    std::chrono::steady_clock::time_point firstFrame_{};
    bool videoModuleAsked_ = false;
    // What the machine plays; its set-up fails cleanly where no sound server runs.
    engine::PulseMonitorCapture capture_;
};

}  // namespace

std::unique_ptr<DesktopFrontend> DesktopFrontend::Create(engine::Engine& engine, int width,
                                                         int height) {
    engine::DesktopWindowOptions options;
    options.width = width;
    options.height = height;
    auto window = engine::DesktopWindow::Create(engine, options);
    if (!window) return nullptr;
    return std::make_unique<WindowFrontend>(engine, std::move(window));
}

}  // namespace auralume
