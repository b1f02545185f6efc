#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/ui/UiRect.h"

namespace engine::ui {

class Texture;

// One UI vertex in pixels (origin lower left). font selects the alpha glyph atlas instead of
// the batch's colour texture, so text and pictures share batches.
struct UiVertex {
    Vec2 position;
    Vec2 uv;
    Color color;
    float font;
};

// A run of triangles with one colour texture and one clip rectangle (pixels).
struct DrawBatch {
    const Texture* texture = nullptr;
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
    bool clipped = false;
    UiRect clip;
};

// What the renderer draws over the 3D view, built headless from the laid out UI. The storage
// is kept between frames, so a steady UI does not allocate.
class DrawList {
  public:
    void Clear();
    // A quad given by its corners counter-clockwise from the lower left.
    void AddQuad(const Texture* texture, const Vec2 (&corners)[4], const UiRect& uv,
                 const Color& color, bool font, const UiRect* clip);

    const std::vector<UiVertex>& vertices() const { return vertices_; }
    const std::vector<uint32_t>& indices() const { return indices_; }
    const std::vector<DrawBatch>& batches() const { return batches_; }
    const Texture* fontTexture = nullptr;
    size_t quadCount() const { return vertices_.size() / 4; }

  private:
    std::vector<UiVertex> vertices_;
    std::vector<uint32_t> indices_;
    std::vector<DrawBatch> batches_;
};

}  // namespace engine::ui
