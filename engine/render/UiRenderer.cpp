/*
 * Uploads a list of coloured, textured triangles and draws it batch by batch over whatever the
 * bound framebuffer holds. The constructor records the vertex layout once in a vertex array; Draw
 * then refills the buffers, sets the state and uniforms, and goes through Bind for its textures.
 * Bind stamps the textures it caches with the frame counter, and the sweep at the end of Draw
 * reads those stamps to drop the ones long out of use. The OpenGL context must be current
 * throughout, in the destructor too.
 */
#include "engine/render/UiRenderer.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "engine/render/ShaderProgram.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/Texture.h"

namespace engine {
namespace {

// Pixels map to clip space without a flip: on a screen 200 wide, x = 50 gives 50 / 200 * 2 - 1 =
// -0.5. As y = 0 lands on the framebuffer's lowest row, Draw can hand its clip boxes to glScissor
// unflipped.
constexpr const char* kUiVertex = R"(
layout(location = 0) in vec2 a_Position;
layout(location = 1) in vec2 a_Uv;
layout(location = 2) in vec4 a_Color;
layout(location = 3) in float a_Font;
uniform vec2 u_Screen;
out vec2 v_Uv;
out vec4 v_Color;
out float v_Font;
void main() {
    v_Uv = a_Uv;
    v_Color = a_Color;
    v_Font = a_Font;
    gl_Position = vec4(a_Position / u_Screen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The choice between font and picture travels with the vertices, so both kinds can share one draw
// call. A glyph takes its coverage from the red channel and its colour from the vertex.
constexpr const char* kUiFragment = R"(
in vec2 v_Uv;
in vec4 v_Color;
in float v_Font;
uniform sampler2D u_Texture;
uniform sampler2D u_Font;
layout(location = 0) out vec4 o_Color;
void main() {
    vec4 picture = texture(u_Texture, v_Uv);
    float glyph = texture(u_Font, v_Uv).r;
    vec4 c = v_Font > 0.5 ? vec4(1.0, 1.0, 1.0, glyph) : picture;
    o_Color = c * v_Color;
}
)";

constexpr int64_t kTextureCacheFrames = 300;

const void* Offset(size_t bytes) {
    return reinterpret_cast<const void*>(bytes);
}

}  // namespace

UiRenderer::UiRenderer(GlApi api) {
    static const ShaderSource source{"UI", kUiVertex, kUiFragment, {}};
    program_ = std::make_unique<ShaderProgram>(source, api);
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ibo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // The vertex array stores this binding, so it must be made while vao_ is bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    constexpr GLsizei stride = sizeof(ui::UiVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                          Offset(offsetof(ui::UiVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(ui::UiVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(ui::UiVertex, color)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(ui::UiVertex, font)));
    glBindVertexArray(0);

    const uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    // The default minifying filter expects mipmaps; without them the texture would be incomplete
    // and not sample as white.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glBindTexture(GL_TEXTURE_2D, 0);
}

UiRenderer::~UiRenderer() {
    for (auto& [id, t] : textures_) glDeleteTextures(1, &t.id);
    glDeleteTextures(1, &white_);
    glDeleteBuffers(1, &ibo_);
    glDeleteBuffers(1, &vbo_);
    glDeleteVertexArrays(1, &vao_);
}

// Null selects the white pixel, which leaves the vertex colour unchanged in the shader's product.
// `unit` stays the active one afterwards.
GLuint UiRenderer::Bind(const ui::Texture* texture, int unit) {
    glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
    if (!texture) {
        glBindTexture(GL_TEXTURE_2D, white_);
        return white_;
    }
    // An id seen for the first time gets an entry with GL name 0 and version 0, so the name is
    // created here and a non-zero version leads to an upload.
    CachedTexture& t = textures_[texture->id()];
    t.lastUsed = frame_;
    if (t.id == 0) glGenTextures(1, &t.id);
    glBindTexture(GL_TEXTURE_2D, t.id);
    if (t.version != texture->version()) {
        const bool alpha = texture->format() == ui::TextureFormat::Alpha8;
        // Rows are tightly packed. With the default alignment of 4, an alpha texture 5 pixels wide
        // would be read as 8 bytes per row and come out skewed.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, alpha ? GL_R8 : GL_RGBA8, texture->width(),
                     texture->height(), 0, alpha ? GL_RED : GL_RGBA, GL_UNSIGNED_BYTE,
                     texture->pixels().data());
        const GLint filter = texture->linearFilter ? GL_LINEAR : GL_NEAREST;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        t.version = texture->version();
    }
    return t.id;
}

void UiRenderer::Draw(const ui::DrawList& list, int width, int height, const PixelBox* limit) {
    ++frame_;
    drawCalls_ = 0;
    if (list.batches().empty() || !program_->valid()) return;
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    const auto& vertices = list.vertices();
    const auto& indices = list.indices();
    if (vertices.size() > vertexCapacity_) {
        // Capacities count elements, not bytes, and grow with room to spare: 1000 vertices reserve
        // 1000 + 500 + 256 = 1756, so a slowly growing list seldom reallocates.
        vertexCapacity_ = vertices.size() + vertices.size() / 2 + 256;
        glBufferData(GL_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(vertexCapacity_ * sizeof(ui::UiVertex)), nullptr,
                     GL_DYNAMIC_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0,
                    static_cast<GLsizeiptr>(vertices.size() * sizeof(ui::UiVertex)),
                    vertices.data());
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    if (indices.size() > indexCapacity_) {
        indexCapacity_ = indices.size() + indices.size() / 2 + 384;
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(indexCapacity_ * sizeof(uint32_t)), nullptr,
                     GL_DYNAMIC_DRAW);
    }
    glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0,
                    static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)), indices.data());

    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has factors of its own so that it adds up as coverage: half-opaque white over a
    // cleared, transparent target leaves alpha 0.5, where GL_SRC_ALPHA would leave 0.25.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    program_->Use();
    program_->Set("u_Screen", Vec2(static_cast<float>(width), static_cast<float>(height)));
    program_->SetSampler("u_Texture", 0);
    program_->SetSampler("u_Font", 1);
    Bind(list.fontTexture, 1);
    const ui::Texture* bound = nullptr;
    // Null is a valid batch texture and equals the initial `bound`, so a flag is needed to make
    // the first batch bind at all.
    bool first = true;
    for (const ui::DrawBatch& b : list.batches()) {
        if (first || b.texture != bound) {
            Bind(b.texture, 0);
            bound = b.texture;
            first = false;
        }
        if (b.clipped || limit) {
            PixelBox box = limit ? *limit : PixelBox{0, 0, width, height};
            if (b.clipped) {
                // The box grows outward to whole pixels: a clip from 10.4 to 20.2 covers 10 up to
                // 21, while a maximum of exactly 20 stays 20.
                box.x0 = std::max(box.x0, static_cast<int>(b.clip.min.x));
                box.y0 = std::max(box.y0, static_cast<int>(b.clip.min.y));
                box.x1 = std::min(box.x1, static_cast<int>(b.clip.max.x + 0.999f));
                box.y1 = std::min(box.y1, static_cast<int>(b.clip.max.y + 0.999f));
            }
            if (box.empty()) continue;
            glEnable(GL_SCISSOR_TEST);
            glScissor(box.x0, box.y0, box.x1 - box.x0, box.y1 - box.y0);
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(b.indexCount), GL_UNSIGNED_INT,
                       Offset(b.firstIndex * sizeof(uint32_t)));
        ++drawCalls_;
    }
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(0);
    // Runs every 300th frame and frees textures unused for more than 300: at frame 600 one last
    // bound at 299 goes, one bound at 300 stays.
    if (frame_ % kTextureCacheFrames == 0)
        std::erase_if(textures_, [&](auto& kv) {
            if (frame_ - kv.second.lastUsed <= kTextureCacheFrames) return false;
            glDeleteTextures(1, &kv.second.id);
            return true;
        });
}

}  // namespace engine
