/*
 * Draws one frame of a scene with OpenGL, to the window or to an offscreen picture, and can read
 * the result back. Render collects the scene's contents, uploads this frame's geometry and draws
 * the cameras, straight into the output or, while a glow is on, into a scene target that is then
 * composited onto it. The interface goes on top, and FinishFrame records which picture
 * finalPicture and ReadFrame give out. A GL context must be current from construction to
 * destruction.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/BloomEffect.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameContents.h"
#include "engine/render/GlowComposite.h"
#include "engine/render/PostProcessShaders.h"
#include "engine/render/PostProcessVolume.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/SceneDrawer.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/UiLayer.h"
#include "engine/render/UiRenderer.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {

Vec4 ToVec4(const Color& c) {
    return {c.r, c.g, c.b, c.a};
}

// Makes `target` a w x h picture of the format, unless it already is one.
void EnsureTarget(std::unique_ptr<RenderTarget>& target, int width, int height, TargetFormat format,
                  bool withDepth) {
    // The depth flag is not compared, so a given target must be asked for with the same one each
    // time. Replacing a target leaves pointers to the old one dangling.
    if (target && target->width() == width && target->height() == height &&
        target->format() == format)
        return;
    target = std::make_unique<RenderTarget>(width, height, format, withDepth);
}

}  // namespace

struct RenderSystem::Impl {
    GlApi api;
    FrameContents contents;
    SceneDrawer drawer;
    TargetFormat sceneFormat = TargetFormat::Rgba16F;
    // The glow's input; only while a glow is on.
    std::unique_ptr<RenderTarget> sceneTarget;
    // Offscreen frames, and the kept copy of window frames.
    std::unique_ptr<RenderTarget> offscreenTarget, keptTarget;
    std::unique_ptr<BloomEffect> bloom;
    std::unique_ptr<GlowComposite> composite;
    std::unique_ptr<UiRenderer> ui;
    std::unique_ptr<UiLayer> uiLayer;
    // Bound for the composite, whose shaders work out their corners from gl_VertexID: a core
    // profile does not draw without a vertex array, even when no attributes are read.
    GLuint emptyVao = 0;
    // Not owned: points at offscreenTarget or keptTarget, or is null. Replacing that target leaves
    // it dangling until FinishFrame sets it again, so nothing may read it in between.
    const RenderTarget* lastFrame = nullptr;
    // Tells a window frame that was not kept from no frame at all; lastFrame is null in both
    // cases.
    bool lastFrameUnkept = false;
    mutable bool warnedUnkept = false;

    explicit Impl(GlApi a) : api(a), drawer(a) {
        glGenVertexArrays(1, &emptyVao);
        ui = std::make_unique<UiRenderer>(api);
        uiLayer = std::make_unique<UiLayer>(api);
    }
    ~Impl() { glDeleteVertexArrays(1, &emptyVao); }

    GLuint OutputFramebuffer(RenderOutput output, int width, int height) {
        if (output == RenderOutput::Window) return 0;
        EnsureTarget(offscreenTarget, width, height, TargetFormat::Rgba8, true);
        return offscreenTarget->framebuffer();
    }

    // False when no picture of a glow-capable format can be made (the frame then goes without).
    bool EnsureSceneTarget(int width, int height) {
        EnsureTarget(sceneTarget, width, height, sceneFormat, true);
        // Runs at most once, as sceneFormat then stays Rgba8. The bloom and composite were built
        // for the old format, so they are dropped and made again on demand.
        if (!sceneTarget->complete() && sceneFormat != TargetFormat::Rgba8) {
            Log::Warning("render: no float colour buffers, glow is limited to the 0..1 range");
            sceneFormat = TargetFormat::Rgba8;
            bloom.reset();
            composite.reset();
            EnsureTarget(sceneTarget, width, height, sceneFormat, true);
        }
        if (!sceneTarget->complete()) return false;
        if (!bloom) bloom = std::make_unique<BloomEffect>(api, sceneFormat);
        return true;
    }

    // The whole frame starts black unless the first camera clears all of it anyway; depth is
    // cleared only for a frame that writes it.
    void BeginScene(GLuint framebuffer, int width, int height, Vec2 screen, bool depth) const {
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glViewport(0, 0, width, height);
        // The scissor box and the depth mask also limit glClear, so both are reset before the
        // clear below; a leftover box would keep old pixels outside it.
        glDisable(GL_SCISSOR_TEST);
        glDisable(GL_CULL_FACE);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glDepthMask(GL_TRUE);
        const Camera* first = contents.cameras.empty() ? nullptr : contents.cameras.front();
        bool covered = false;
        if (first && first->clearFlags == CameraClear::SolidColor) {
            const PixelRect r = first->PixelRectFor(screen);
            // In a 1280x720 frame, a rectangle at 0,0 of the same size covers it. One starting at
            // x = 640 does not, and without the clear below the left half would keep stale pixels.
            covered = r.x <= 0 && r.y <= 0 && r.x + r.width >= width && r.y + r.height >= height;
        }
        if (covered) return;
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | (depth ? GL_DEPTH_BUFFER_BIT : 0));
    }

    // The item lists run parallel to the cameras, so index c picks both. Tone mapping is asked for
    // here only when no composite follows to bring colours into range.
    int DrawCameras(Vec2 screen, bool toneMap, bool depth) {
        int draws = 0;
        for (size_t c = 0; c < contents.cameras.size(); ++c)
            draws += drawer.DrawCamera(*contents.cameras[c], contents.cameraItems[c], screen,
                                       contents.light, toneMap, depth);
        glDisable(GL_SCISSOR_TEST);
        glDisable(GL_BLEND);
        glDisable(GL_CULL_FACE);
        glDepthMask(GL_TRUE);
        return draws;
    }

    void Composite(const Bloom& settings, GLuint framebuffer, int width, int height) {
        glBindVertexArray(emptyVao);
        // Apply goes first, as the glow's size and level weight are read afterwards. With
        // intensity 1 and a level weight of 5, the tint would be scaled by 0.2.
        const GLuint glow = bloom->Apply(sceneTarget->texture(), width, height, settings);
        // The chain sums its levels; averaging keeps intensity 1 a moderate glow.
        const Vec4 tint = ToVec4(settings.tint) * (settings.intensity / bloom->levelWeight());
        if (!composite) composite = std::make_unique<GlowComposite>(api, sceneFormat);
        composite->Draw(sceneTarget->texture(), glow, bloom->glowWidth(), bloom->glowHeight(), tint,
                        framebuffer, width, height, framebuffer == 0);
        glBindVertexArray(0);
    }

    // The interface lies over the finished 3D picture, glow included. Window frames keep it
    // in a picture of its own between frames; single pictures draw it directly.
    int DrawInterface(const Scene& scene, GLuint framebuffer, int width, int height,
                      RenderOutput output, bool& redrawn) {
        auto* system = scene.GetService<ui::UiSystem>();
        if (!system) return 0;
        const ui::DrawList& list = system->BuildDrawList();
        if (output == RenderOutput::Window) {
            redrawn = uiLayer->Draw(*ui, list, framebuffer, width, height);
            return uiLayer->lastDrawCalls();
        }
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        // BeginScene turned the depth test on; left on, the scene's depth could hide parts of the
        // interface.
        glDisable(GL_DEPTH_TEST);
        ui->Draw(list, width, height);
        redrawn = true;
        return ui->lastDrawCalls();
    }

    void FinishFrame(RenderOutput output, bool keep, int width, int height) {
        lastFrameUnkept = false;
        if (output == RenderOutput::Offscreen) {
            lastFrame = offscreenTarget.get();
        } else if (keep) {
            // The copy has the frame's own size, so the blit is texel for texel. It must be taken
            // before the window's buffers are swapped, after which the back buffer's contents are
            // undefined.
            EnsureTarget(keptTarget, width, height, TargetFormat::Rgba8, false);
            glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
            glBindFramebuffer(GL_DRAW_FRAMEBUFFER, keptTarget->framebuffer());
            glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT,
                              GL_NEAREST);
            lastFrame = keptTarget.get();
        } else {
            lastFrame = nullptr;
            lastFrameUnkept = true;
        }
        // Sets both the read and the draw binding, undoing the split the blit needed.
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
};

RenderSystem::RenderSystem(GlApi api) : api_(api), impl_(std::make_unique<Impl>(api)) {
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    // glGetString may return null, and building a string from null is undefined. The name is then
    // empty and matches no renderer below.
    const std::string renderer = name ? name : "";
    Log::Info(std::string("render: ") + ToString(api) + ", " + renderer);
    // Mesa's CPU drivers and Google's; each names itself so.
    for (const char* cpu : {"llvmpipe", "softpipe", "SwiftShader", "Software Rasterizer"})
        if (renderer.find(cpu) != std::string::npos) softwareRenderer_ = true;
    impl_->drawer.SetValuesThroughVertexStage(softwareRenderer_);
    // Mesa's threaded one.
    impl_->drawer.SetSplitsLongStrips(renderer.find("llvmpipe") != std::string::npos);
}

RenderSystem::~RenderSystem() = default;

// The frame's stages in order; each lives in its own unit (FrameContents, SceneDrawer,
// BloomEffect, UiRenderer).
void RenderSystem::Render(const Scene& scene, int width, int height, RenderOutput output) {
    // An empty size leaves the previous frame's picture and statistics in place.
    if (width <= 0 || height <= 0) return;
    Impl& im = *impl_;
    stats_ = {};
    const Vec2 screen{static_cast<float>(width), static_cast<float>(height)};

    im.contents.Collect(scene);
    im.contents.BuildDrawItems();
    stats_.cameras = static_cast<int>(im.contents.cameras.size());
    stats_.dynamicVertices = im.contents.facingVertices.size() + im.contents.lineVertices.size() +
                             im.contents.spriteVertices.size();
    stats_.dynamicBufferGrowths = im.drawer.UploadFacingGeometry(im.contents.facingVertices) +
                                  im.drawer.UploadLineGeometry(im.contents.lineVertices) +
                                  im.drawer.UploadSpriteGeometry(im.contents.spriteVertices);

    const Bloom* bloom = im.contents.ActiveBloom();
    const GLuint out = im.OutputFramebuffer(output, width, height);
    // The scene target is made only when a glow is active. If it cannot be made, the cameras draw
    // straight to the output and do the tone mapping themselves.
    stats_.postProcessed = bloom && im.EnsureSceneTarget(width, height);
    stats_.hdr = stats_.postProcessed && im.sceneFormat != TargetFormat::Rgba8;

    const bool depth = im.contents.WritesDepth();
    im.BeginScene(stats_.postProcessed ? im.sceneTarget->framebuffer() : out, width, height, screen,
                  depth);
    stats_.drawCalls += im.DrawCameras(screen, !stats_.postProcessed, depth);
    if (stats_.postProcessed) im.Composite(*bloom, out, width, height);
    stats_.drawCalls +=
        im.DrawInterface(scene, out, width, height, output, stats_.interfaceRedrawn);
    im.FinishFrame(output, keepFrames_, width, height);
    // Runs after FinishFrame, with the window's framebuffer bound and the interface already drawn,
    // whether or not frames are kept.
    if (output == RenderOutput::Window && windowFrameReader_) windowFrameReader_(width, height);
    im.drawer.EndFrame();
}

void RenderSystem::WaitForGpu() const {
    glFinish();
}

void RenderSystem::SetValuesThroughVertexStage(bool on) {
    impl_->drawer.SetValuesThroughVertexStage(on);
}

bool RenderSystem::valuesThroughVertexStage() const {
    return impl_->drawer.valuesThroughVertexStage();
}

// Null before the first frame and after a window frame that was not kept. Hold the pointer no
// longer than until the next Render, which may replace the target.
const RenderTarget* RenderSystem::finalPicture() const {
    return impl_->lastFrame;
}

Image RenderSystem::ReadFrame() const {
    Image image;
    const RenderTarget* frame = impl_->lastFrame;
    // The caller gets an empty image when there is no picture. The error is logged once per render
    // system, so repeated reads do not flood the log; before the first frame nothing is logged.
    if (!frame) {
        if (impl_->lastFrameUnkept && !impl_->warnedUnkept) {
            impl_->warnedUnkept = true;
            Log::Error(
                "render: window frames are not kept, so none can be read (keep frames "
                "where screenshots are wanted)");
        }
        return image;
    }
    image.width = frame->width();
    image.height = frame->height();
    const size_t row = static_cast<size_t>(image.width) * 4;
    std::vector<uint8_t> bottomUp(row * static_cast<size_t>(image.height));
    glBindFramebuffer(GL_FRAMEBUFFER, frame->framebuffer());
    // Rows must be packed tightly to fit the buffer. With an alignment of 8, each 3-pixel row of
    // 12 bytes would start 16 bytes after the last, and the read would run past the end.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // GL rows start at the bottom; image files start at the top. The picture is opaque whatever
    // alpha the blending left behind.
    image.rgba.resize(bottomUp.size());
    // With a height of 3, image row 0 comes from buffer row 2, row 1 from row 1 and row 2 from row
    // 0.
    for (int y = 0; y < image.height; ++y)
        std::copy_n(bottomUp.data() + static_cast<size_t>(image.height - 1 - y) * row, row,
                    image.rgba.data() + static_cast<size_t>(y) * row);
    for (size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;
    return image;
}

}  // namespace engine
