#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/platform/FramePacer.h"
#include "engine/platform/desktop/SdlInput.h"
#include "engine/render/GlApi.h"

namespace engine {

class Engine;
class RenderSystem;

struct DesktopWindowOptions {
    int width = 1280;
    int height = 720;
    std::string title = "Auralume";
    // Unset: from AURALUME_GL (see GlApiFromEnvironment).
    std::optional<GlApi> api;
    bool vsync = true;
    // Screenshots and frame reads need the picture after it went to the screen, which costs a
    // copy of every frame; without it the frame is drawn straight into the window.
    bool keepFrames = false;
};

// The SDL2 window with its GL context and renderer. Create installs the engine hooks: events
// feed Input at PollInput (closing the window is the normal quit), the scene is drawn and
// shown at Render, and the frame is held to the target frame rate at EndOfFrame. The hooks
// outlive a destroyed window harmlessly. F11 toggles full screen.
class DesktopWindow {
  public:
    // Null (with the reason logged) in headless mode or when no display or GL context is
    // available. Registers the renderer as the scene's RenderSystem service.
    static std::unique_ptr<DesktopWindow> Create(Engine& engine, DesktopWindowOptions options = {});
    ~DesktopWindow();
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;

    // The last drawn frame, at the render size; needs keepFrames.
    bool SaveScreenshot(const std::filesystem::path& path) const;
    void SetKeepFrames(bool keep);
    RenderSystem& renderer() { return *renderer_; }
    GlApi api() const { return api_; }
    int width() const { return drawableWidth_; }
    int height() const { return drawableHeight_; }
    void SetFullscreen(bool fullscreen);
    bool fullscreen() const { return fullscreen_; }

    // What the hooks call; public for loops that drive the window themselves.
    void PollEvents();
    void RenderFrame();
    void HoldFrameRate();
    // Shows the back buffer (for loops that draw themselves, such as benchmarks).
    void SwapBuffers();

  private:
    struct Sdl;
    DesktopWindow(Engine& engine, GlApi api);
    void UpdateScreenSaver();

    Engine& engine_;
    GlApi api_;
    std::unique_ptr<Sdl> sdl_;
    std::unique_ptr<RenderSystem> renderer_;
    std::shared_ptr<DesktopWindow*> self_;
    int drawableWidth_ = 0, drawableHeight_ = 0;
    bool fullscreen_ = false;
    SdlInput input_;
    FramePacer pacer_;
};

}  // namespace engine
