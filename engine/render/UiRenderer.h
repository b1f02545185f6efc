#pragma once

#include <epoxy/gl.h>

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/render/GlApi.h"

namespace engine {

class ShaderProgram;
namespace ui {
class DrawList;
class Texture;
}  // namespace ui

// A pixel rectangle, min inclusive, max exclusive.
struct PixelBox {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x1 <= x0 || y1 <= y0; }
};

// Draws the UI's draw list over the finished picture: one dynamic buffer, one program, the
// textures uploaded once and again only when their version changes.
class UiRenderer {
  public:
    explicit UiRenderer(GlApi api);
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    // Into the bound framebuffer of the given size; only inside `limit` when given.
    void Draw(const ui::DrawList& list, int width, int height, const PixelBox* limit = nullptr);
    int lastDrawCalls() const { return drawCalls_; }

  private:
    struct CachedTexture {
        GLuint id = 0;
        uint64_t version = 0;
        int64_t lastUsed = 0;
    };
    GLuint Bind(const ui::Texture* texture, int unit);

    std::unique_ptr<ShaderProgram> program_;
    GLuint vao_ = 0, vbo_ = 0, ibo_ = 0;
    size_t vertexCapacity_ = 0, indexCapacity_ = 0;
    std::unordered_map<uint64_t, CachedTexture> textures_;
    GLuint white_ = 0;
    int64_t frame_ = 0;
    int drawCalls_ = 0;
};

}  // namespace engine
