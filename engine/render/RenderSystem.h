#pragma once

#include <filesystem>
#include <memory>

#include "engine/render/GlApi.h"
#include "engine/render/Image.h"

namespace engine {

class Scene;

// Draws what the scene holds: every enabled camera in ascending depth (ties in scene order),
// each in its viewport, renderers by render queue; then bloom from the first enabled
// post-process volume and the composite into the final picture. Needs a current GL context;
// the desktop window creates it, and nothing is created in headless runs.
class RenderSystem {
  public:
    struct Stats {
        int cameras = 0;
        int drawCalls = 0;
        size_t dynamicVertices = 0;
        int dynamicBufferGrowths = 0;
        bool hdr = false;
    };

    explicit RenderSystem(GlApi api);
    ~RenderSystem();
    RenderSystem(const RenderSystem&) = delete;
    RenderSystem& operator=(const RenderSystem&) = delete;

    void Render(const Scene& scene, int width, int height);
    // Copies the final picture to the window's framebuffer.
    void Present(int windowWidth, int windowHeight) const;

    // Blocks until the GPU has finished every command so far (for timing).
    void WaitForGpu() const;
    // The last rendered picture; empty before the first frame.
    Image ReadFrame() const;
    bool SaveScreenshot(const std::filesystem::path& path) const {
        return ReadFrame().SavePng(path);
    }

    GlApi api() const { return api_; }
    const Stats& stats() const { return stats_; }

  private:
    struct Impl;
    GlApi api_;
    std::unique_ptr<Impl> impl_;
    Stats stats_;
};

}  // namespace engine
