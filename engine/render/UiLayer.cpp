/*
 * Keeps the interface as a picture in a render target, repaints only the box that changed and
 * blends the picture over the frame. Changed compares the new list with the copy kept from the
 * last redraw, so it must run before Keep overwrites that copy. Cover then reads the kept vertices
 * to work out which rectangles of the picture need blending. When nothing changed, Draw goes
 * straight to the blend with the rectangles it already has.
 */
#include "engine/render/UiLayer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/render/RenderTarget.h"
#include "engine/render/ShaderProgram.h"
#include "engine/ui/Texture.h"

namespace engine {
namespace {

// Cells of the cover: small enough to follow the bar's rounded ends, the runs of them few.
constexpr int kCell = 8;
// Bilinear pictures and glyphs may touch the pixel next to a quad's edge.
constexpr int kPad = 1;

// Maps pixels to clip space: x = 0 becomes -1 and x = u_Screen.x becomes 1. The y axis is not
// flipped, so a fragment and the texel it fetches share the same pixel coordinates.
constexpr const char* kCoverVertex = R"(
layout(location = 0) in vec2 a_Position;
uniform vec2 u_Screen;
void main() { gl_Position = vec4(a_Position / u_Screen * 2.0 - 1.0, 0.0, 1.0); }
)";

// The picture holds premultiplied colour, so it goes over the frame as it is.
constexpr const char* kCoverFragment = R"(
uniform sampler2D u_Picture;
layout(location = 0) out vec4 o_Color;
void main() { o_Color = texelFetch(u_Picture, ivec2(gl_FragCoord.xy), 0); }
)";

// The box includes x0 and y0 but not x1 and y1. Rounding goes outwards before the padding: a quad
// from 10.3 to 20.6 gives 9 to 22.
PixelBox QuadBox(const ui::UiVertex* q) {
    float x0 = q[0].position.x, y0 = q[0].position.y, x1 = x0, y1 = y0;
    for (int k = 1; k < 4; ++k) {
        x0 = std::min(x0, q[k].position.x);
        y0 = std::min(y0, q[k].position.y);
        x1 = std::max(x1, q[k].position.x);
        y1 = std::max(y1, q[k].position.y);
    }
    return {static_cast<int>(std::floor(x0)) - kPad, static_cast<int>(std::floor(y0)) - kPad,
            static_cast<int>(std::ceil(x1)) + kPad, static_cast<int>(std::ceil(y1)) + kPad};
}

// The coordinates of an empty box mean nothing, so they must not enter the minimum and maximum.
void Grow(PixelBox& box, const PixelBox& add) {
    if (add.empty()) return;
    if (box.empty()) {
        box = add;
        return;
    }
    box = {std::min(box.x0, add.x0), std::min(box.y0, add.y0), std::max(box.x1, add.x1),
           std::max(box.y1, add.y1)};
}

// One corner with alpha is enough, because the colour is interpolated across the quad.
bool Visible(const ui::UiVertex* q) {
    for (int k = 0; k < 4; ++k)
        if (q[k].color.a > 0.0f) return true;
    return false;
}

bool AnyVisible(const std::vector<ui::UiVertex>& vertices) {
    for (size_t i = 0; i + 3 < vertices.size(); i += 4)
        if (Visible(&vertices[i])) return true;
    return false;
}

// The clip rectangles are compared only for clipped batches, so a leftover value in an unclipped
// one forces no redraw.
bool SameBatches(const std::vector<ui::DrawBatch>& a, const std::vector<ui::DrawBatch>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].texture != b[i].texture || a[i].firstIndex != b[i].firstIndex ||
            a[i].indexCount != b[i].indexCount || a[i].clipped != b[i].clipped ||
            (a[i].clipped && !(a[i].clip == b[i].clip)))
            return false;
    return true;
}

}  // namespace

UiLayer::UiLayer(GlApi api) {
    static const ShaderSource source{"UiLayer", kCoverVertex, kCoverFragment, {}};
    program_ = std::make_unique<ShaderProgram>(source, api);
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glEnableVertexAttribArray(0);
    // The vertex array remembers vbo_ from this call, so Cover can give the buffer new storage
    // without setting the attribute again.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
    glBindVertexArray(0);
}

UiLayer::~UiLayer() {
    glDeleteBuffers(1, &vbo_);
    glDeleteVertexArrays(1, &vao_);
}

void UiLayer::CollectTextures(const ui::DrawList& list) {
    currentTextures_.clear();
    auto add = [&](const ui::Texture* t) {
        // The repaint count is kept beside the id, so new contents in the same texture cause a
        // redraw although the batches still compare equal.
        if (t) currentTextures_.push_back({t->id(), t->repaints()});
    };
    add(list.fontTexture);
    for (const ui::DrawBatch& b : list.batches()) add(b.texture);
}

// Everything when the list's make-up changed, else the quads that moved or changed, at both
// their old and their new place.
PixelBox UiLayer::Changed(const ui::DrawList& list, int width, int height) {
    const PixelBox all{0, 0, width, height};
    CollectTextures(list);
    const auto& v = list.vertices();
    // Without a picture or a blank state nothing has been kept yet. The loop below walks both
    // vertex arrays in step by fours, which needs equal sizes divisible by 4.
    if ((!picture_ && !blank_) || keptWidth_ != width || keptHeight_ != height ||
        v.size() != vertices_.size() || v.size() % 4 != 0 || list.indices() != indices_ ||
        !SameBatches(list.batches(), batches_) || currentTextures_ != textures_)
        return all;
    // A single box gathers all changes, so two small ones in opposite corners repaint everything
    // between them.
    PixelBox changed;
    for (size_t i = 0; i < v.size(); i += 4) {
        if (std::memcmp(&v[i], &vertices_[i], 4 * sizeof(ui::UiVertex)) == 0) continue;
        Grow(changed, QuadBox(&v[i]));
        Grow(changed, QuadBox(&vertices_[i]));
    }
    // Clamping leaves no area for what lies off the screen: a box from -31 to -9 ends up with x0 =
    // 0 and x1 = -9.
    changed = {std::max(changed.x0, 0), std::max(changed.y0, 0), std::min(changed.x1, width),
               std::min(changed.y1, height)};
    // A blank interface has no picture whose remaining part could be reused, so the first change
    // paints all of it.
    return blank_ && !changed.empty() ? all : changed;
}

// Copies reuse the kept vectors' storage, so a steady interface allocates nothing.
void UiLayer::Keep(const ui::DrawList& list) {
    vertices_ = list.vertices();
    indices_ = list.indices();
    batches_ = list.batches();
    textures_ = currentTextures_;
}

// Cells under any visible quad as rectangles: runs of cells along a row, continued over the
// rows above while they span the same cells, so a panel goes over as one rectangle (a software
// renderer pays for every triangle in every tile of its own that it touches).
void UiLayer::Cover(int width, int height) {
    // Rounded up, so a width of 100 has 13 columns; the overhang of the last one is cut off when
    // the rectangles are written.
    const int columns = (width + kCell - 1) / kCell, rows = (height + kCell - 1) / kCell;
    cells_.assign(static_cast<size_t>(columns * rows), 0);
    for (size_t i = 0; i + 3 < vertices_.size(); i += 4) {
        if (!Visible(&vertices_[i])) continue;
        const PixelBox b = QuadBox(&vertices_[i]);
        const int tx0 = std::max(b.x0, 0) / kCell, ty0 = std::max(b.y0, 0) / kCell;
        // The box's end is exclusive, hence the - 1: a box from 0 to 16 marks cells 0 and 1, not
        // 2.
        const int tx1 = std::min((b.x1 - 1) / kCell, columns - 1);
        const int ty1 = std::min((b.y1 - 1) / kCell, rows - 1);
        for (int ty = ty0; ty <= ty1; ++ty)
            std::fill_n(cells_.begin() + ty * columns + tx0, std::max(tx1 - tx0 + 1, 0), 1);
    }
    cover_.clear();
    open_.clear();
    const auto cell = [&](int tx, int ty) {
        return cells_[static_cast<size_t>(ty * columns + tx)] != 0;
    };
    // The extra round at ty == rows reads no cells and finds no runs, which closes and writes out
    // every run still open.
    for (int ty = 0; ty <= rows; ++ty) {
        next_.clear();
        for (int tx = 0; ty < rows && tx < columns;) {
            if (!cell(tx, ty)) {
                ++tx;
                continue;
            }
            const int start = tx;
            while (tx < columns && cell(tx, ty)) ++tx;
            next_.push_back({start, tx, ty});
        }
        for (const Run& o : open_) {
            const auto same = std::find_if(next_.begin(), next_.end(), [&](const Run& n) {
                return n.x0 == o.x0 && n.x1 == o.x1;
            });
            if (same != next_.end()) {
                // The matching run takes over the earlier start and stays open. A panel over cells
                // 1 to 3 of rows 2 to 5 opens with y0 = 2, finds no match at row 6 and becomes one
                // rectangle, x 8 to 32 and y 16 to 48.
                same->y0 = o.y0;
                continue;
            }
            const float x0 = static_cast<float>(o.x0 * kCell);
            const float x1 = static_cast<float>(std::min(o.x1 * kCell, width));
            const float y0 = static_cast<float>(o.y0 * kCell);
            const float y1 = static_cast<float>(std::min(ty * kCell, height));
            const float quad[12] = {x0, y0, x1, y0, x1, y1, x0, y0, x1, y1, x0, y1};
            cover_.insert(cover_.end(), std::begin(quad), std::end(quad));
        }
        std::swap(open_, next_);
    }
    coverVertices_ = static_cast<int>(cover_.size() / 2);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    if (cover_.size() > vboCapacity_) {
        // Counted in floats and grown by half, so a slowly growing cover rarely needs new storage:
        // 1000 floats reserve 1564.
        vboCapacity_ = cover_.size() + cover_.size() / 2 + 64;
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vboCapacity_ * sizeof(float)),
                     nullptr, GL_DYNAMIC_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(cover_.size() * sizeof(float)),
                    cover_.data());
}

// Returns whether the kept state was renewed, not whether anything was blended: a change that
// leaves the interface blank returns true without a draw call.
bool UiLayer::Draw(UiRenderer& renderer, const ui::DrawList& list, GLuint framebuffer, int width,
                   int height) {
    drawCalls_ = 0;
    const PixelBox changed = Changed(list, width, height);
    const bool redraw = !changed.empty();
    if (redraw) {
        Keep(list);
        keptWidth_ = width;
        keptHeight_ = height;
        // Quads without alpha leave a cleared picture as it is.
        blank_ = !picture_ && !AnyVisible(vertices_);
        // No picture is made until something is visible; with no cover vertices, unchanged frames
        // also leave before the blend.
        if (blank_) {
            coverVertices_ = 0;
            return true;
        }
        if (!picture_ || picture_->width() != width || picture_->height() != height)
            picture_ = std::make_unique<RenderTarget>(width, height, TargetFormat::Rgba8, false);
        picture_->Bind();
        glEnable(GL_SCISSOR_TEST);
        // glClear obeys the scissor, so the picture outside the box survives. A newly made picture
        // comes with a box of the full size and is cleared whole.
        glScissor(changed.x0, changed.y0, changed.x1 - changed.x0, changed.y1 - changed.y0);
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
        glDisable(GL_SCISSOR_TEST);
        renderer.Draw(list, width, height, &changed);
        drawCalls_ += renderer.lastDrawCalls();
        // Rebuilt from all kept quads, not just the changed ones, since the blend needs the whole
        // interface.
        Cover(width, height);
    }
    if (coverVertices_ == 0 || !program_->valid()) return redraw;
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_BLEND);
    // The source factor is one because the colour is already multiplied by its alpha; GL_SRC_ALPHA
    // would apply it twice.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    program_->Use();
    program_->Set("u_Screen", Vec2(static_cast<float>(width), static_cast<float>(height)));
    program_->SetSampler("u_Picture", 0);
    // Unit 0 stays active with this picture bound, and the depth test stays off, so a later pass
    // has to set what it needs.
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, picture_->texture());
    glBindVertexArray(vao_);
    glDrawArrays(GL_TRIANGLES, 0, coverVertices_);
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    ++drawCalls_;
    return redraw;
}

}  // namespace engine
