#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <utility>

#include "engine/render/GlApi.h"
#include "engine/render/Image.h"

namespace engine {

class RenderTarget;

class Scene;

// Where a frame goes: the window's back buffer, or a picture of its own (theme pictures).
enum class RenderOutput { Window, Offscreen };

// Draws what the scene holds: every enabled camera in ascending depth (ties in scene order),
// each in its viewport, renderers by render queue; then bloom from the first enabled
// post-process volume and the composite into the final picture; then the interface. Without
// glow the cameras draw straight into the output, with no picture in between. Needs a current
// GL context; the desktop window creates it, and nothing is created in headless runs.
class RenderSystem {
  public:
    struct Stats {
        int cameras = 0;
        int drawCalls = 0;
        size_t dynamicVertices = 0;
        int dynamicBufferGrowths = 0;
        bool hdr = false;
        // The frame went through a picture of its own for the glow.
        bool postProcessed = false;
        // The interface was drawn again into its cached layer this frame.
        bool interfaceRedrawn = false;
    };

    explicit RenderSystem(GlApi api);
    ~RenderSystem();
    RenderSystem(const RenderSystem&) = delete;
    RenderSystem& operator=(const RenderSystem&) = delete;

    void Render(const Scene& scene, int width, int height,
                RenderOutput output = RenderOutput::Offscreen);
    // Window frames are read back only when kept: keeping copies every frame.
    void SetKeepFrames(bool keep) { keepFrames_ = keep; }
    bool keepFrames() const { return keepFrames_; }
    // Called at the end of each window frame, before it is presented, while the window's back
    // buffer (framebuffer 0) holds the finished frame: a reader that starts its copy there
    // (FrameReadback) needs no kept copy. Empty removes it.
    using WindowFrameReader = std::function<void(int width, int height)>;
    void SetWindowFrameReader(WindowFrameReader reader) { windowFrameReader_ = std::move(reader); }

    // Blocks until the GPU has finished every command so far (for timing).
    void WaitForGpu() const;
    // The last rendered picture (a window frame only when kept); empty before the first frame.
    Image ReadFrame() const;
    bool SaveScreenshot(const std::filesystem::path& path) const {
        return ReadFrame().SavePng(path);
    }
    // The framebuffer holding the last rendered picture (a window frame only when kept), for
    // readers that copy it without stalling (FrameReadback); null when there is none.
    const RenderTarget* finalPicture() const;

    GlApi api() const { return api_; }
    // The GL draws on the CPU (as on machines without a GPU): reading pictures back costs CPU
    // time, not transfers.
    bool softwareRenderer() const { return softwareRenderer_; }
    // Materials' own values reach the fragment stage through the vertex stage, which a software
    // driver takes far more cheaply between draws (SceneDrawerSources); on by default there only.
    void SetValuesThroughVertexStage(bool on);
    bool valuesThroughVertexStage() const;
    const Stats& stats() const { return stats_; }

  private:
    struct Impl;
    GlApi api_;
    std::unique_ptr<Impl> impl_;
    Stats stats_;
    bool keepFrames_ = false;
    bool softwareRenderer_ = false;
    WindowFrameReader windowFrameReader_;
};

}  // namespace engine
