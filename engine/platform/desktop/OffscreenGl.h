#pragma once

#include <memory>
#include <string>

#include "engine/render/GlApi.h"

namespace engine {

class Engine;
class RenderSystem;

// A GL context without a window or display (EGL, surfaceless where the driver has it, else a
// small pixel buffer), with a renderer drawing every frame of the engine into a picture of its
// own at a fixed size: offline renders such as a video export. Registers the renderer as the
// scene's RenderSystem service; its Render hook outlives a destroyed context harmlessly.
class OffscreenGl {
  public:
    // Null with the reason in `error` when no context can be made.
    static std::unique_ptr<OffscreenGl> Create(Engine& engine, int width, int height,
                                               std::string& error);
    ~OffscreenGl();
    OffscreenGl(const OffscreenGl&) = delete;
    OffscreenGl& operator=(const OffscreenGl&) = delete;

    RenderSystem& renderer() { return *renderer_; }
    void MakeCurrent();

  private:
    struct Egl;
    explicit OffscreenGl(Engine& engine);

    Engine& engine_;
    std::unique_ptr<Egl> egl_;
    std::unique_ptr<RenderSystem> renderer_;
    std::shared_ptr<OffscreenGl*> self_;
    int width_ = 0, height_ = 0;
};

}  // namespace engine
