#include "app/DesktopFrontend.h"

#include "engine/audio/PulseMonitorCapture.h"
#include "engine/platform/desktop/DesktopWindow.h"

namespace auralume {
namespace {

class WindowFrontend : public DesktopFrontend {
  public:
    explicit WindowFrontend(std::unique_ptr<engine::DesktopWindow> window)
        : window_(std::move(window)) {}

    engine::NativeAudioCapture& nativeCapture() override { return capture_; }
    // The window's own end-of-frame step holds the target rate.
    void WaitForNextFrame(int) override {}
    void KeepFrames() override { window_->SetKeepFrames(true); }
    bool SaveScreenshot(const std::string& path) override { return window_->SaveScreenshot(path); }

  private:
    std::unique_ptr<engine::DesktopWindow> window_;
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
    return std::make_unique<WindowFrontend>(std::move(window));
}

}  // namespace auralume
