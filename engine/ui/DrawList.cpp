/*
 * Collects UI quads into shared vertex and index arrays, and cuts them into batches where the
 * texture or clip rectangle changes. Only the last batch is ever extended, so quads keep the order
 * in which they were added.
 */
#include "engine/ui/DrawList.h"

namespace engine::ui {

void DrawList::Clear() {
    vertices_.clear();
    indices_.clear();
    batches_.clear();
}

void DrawList::AddQuad(const Texture* texture, const Vec2 (&c)[4], const UiRect& uv,
                       const Color& color, bool font, const UiRect* clip) {
    if (color.a <= 0.0f) return;
    if (clip && clip->empty()) return;
    // Glyphs need no colour texture; they join whatever batch is open.
    const bool needsTexture = !font;
    DrawBatch* batch = batches_.empty() ? nullptr : &batches_.back();
    const bool sameClip =
        batch && batch->clipped == (clip != nullptr) && (!clip || batch->clip == *clip);
    // A batch opened by glyphs has a null texture, so the first picture with the same clip can
    // join it and supply the texture.
    const bool sameTexture =
        batch && (!needsTexture || batch->texture == nullptr || batch->texture == texture);
    if (!batch || !sameClip || !sameTexture) {
        DrawBatch b;
        b.texture = needsTexture ? texture : nullptr;
        b.firstIndex = static_cast<uint32_t>(indices_.size());
        b.clipped = clip != nullptr;
        if (clip) b.clip = *clip;
        batches_.push_back(b);
        batch = &batches_.back();
    } else if (needsTexture && batch->texture == nullptr) {
        batch->texture = texture;
    }
    // Indices count from the start of the whole vertex array, not of the batch: the third quad has
    // base 8 and adds 8, 9, 10 and 8, 10, 11.
    const auto base = static_cast<uint32_t>(vertices_.size());
    const float f = font ? 1.0f : 0.0f;
    vertices_.push_back({c[0], {uv.min.x, uv.min.y}, color, f});
    vertices_.push_back({c[1], {uv.max.x, uv.min.y}, color, f});
    vertices_.push_back({c[2], {uv.max.x, uv.max.y}, color, f});
    vertices_.push_back({c[3], {uv.min.x, uv.max.y}, color, f});
    for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) indices_.push_back(base + i);
    batch->indexCount += 6;
}

}  // namespace engine::ui
