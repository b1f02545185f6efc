#pragma once

#include <epoxy/gl.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/GlApi.h"
#include "engine/render/UiRenderer.h"
#include "engine/ui/DrawList.h"

namespace engine {

class RenderTarget;
class ShaderProgram;

// The interface kept in a picture of its own: each frame only the part that changed since the
// last one is drawn again, and the picture is laid over the frame on the cells where the
// interface shows anything. Drawn directly, every overlapping quad blends with two texture
// lookups each frame; kept, a steady interface costs one lookup per covered pixel. Until any of
// it shows (the first frames of a start), no picture is made at all: a window-sized picture is a
// window-sized allocation and clear.
class UiLayer {
  public:
    explicit UiLayer(GlApi api);
    ~UiLayer();
    UiLayer(const UiLayer&) = delete;
    UiLayer& operator=(const UiLayer&) = delete;

    // Brings the picture up to date with `list` through `renderer` and lays it over
    // `framebuffer`. Returns whether any of it was drawn again.
    bool Draw(UiRenderer& renderer, const ui::DrawList& list, GLuint framebuffer, int width,
              int height);
    // Draw calls of the last Draw, redrawing included.
    int lastDrawCalls() const { return drawCalls_; }

  private:
    struct TextureState {
        uint64_t id, repaints;  // a picture that only grew leaves the kept one right
        friend bool operator==(const TextureState&, const TextureState&) = default;
    };
    PixelBox Changed(const ui::DrawList& list, int width, int height);
    void Keep(const ui::DrawList& list);
    void Cover(int width, int height);
    void CollectTextures(const ui::DrawList& list);

    std::unique_ptr<ShaderProgram> program_;
    std::unique_ptr<RenderTarget> picture_;
    // No picture was made because nothing of the kept list shows; the first change draws it whole.
    bool blank_ = false;
    int keptWidth_ = 0, keptHeight_ = 0;
    GLuint vao_ = 0, vbo_ = 0;
    size_t vboCapacity_ = 0;
    // The list as last drawn.
    std::vector<ui::UiVertex> vertices_;
    std::vector<uint32_t> indices_;
    std::vector<ui::DrawBatch> batches_;
    std::vector<TextureState> textures_, currentTextures_;
    // Cells with anything to show, and the rectangles laid over the frame.
    struct Run {
        int x0, x1, y0;
    };
    std::vector<uint8_t> cells_;
    std::vector<Run> open_, next_;
    std::vector<float> cover_;
    int coverVertices_ = 0;
    int drawCalls_ = 0;
};

}  // namespace engine
