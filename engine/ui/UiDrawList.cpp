/*
 * Walks the nodes left by the last layout and appends textured quads in screen pixels for their
 * images and texts, then for the current toast. Everything ends in EmitRect, which applies the
 * node's transform and clip but not its alpha, so callers fade the colour first. Nodes, clips and
 * the font texture must be in place before the emitters run.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ListView.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystemDetail.h"

namespace engine::ui {

// The draw list: images (plain, filled, nine-sliced), texts and the toast, in node order.

using detail::Alive;
using detail::Apply;
using detail::Bounds;
using detail::DefaultPlacement;
using detail::HasCanvas;

void UiSystem::EmitRect(const Node& node, const UiRect& r, const UiRect& uv, const Texture* texture,
                        const Color& color, bool font, float shear, bool snap) {
    // Corners run bottom left, bottom right, top right, top left; the shear below relies on
    // indices 2 and 3 being the top edge.
    Vec2 c[4] = {Apply(node.toScreen, r.min), Apply(node.toScreen, {r.max.x, r.min.y}),
                 Apply(node.toScreen, r.max), Apply(node.toScreen, {r.min.x, r.max.y})};
    if (snap) {
        // Moves the whole quad by the rounding of its first corner, so its size stays: a corner at
        // (10.4, 20.7) shifts everything by (-0.4, 0.3).
        const Vec2 d = glm::round(c[0]) - c[0];
        for (Vec2& v : c) v += d;
    }
    if (shear != 0.0f) {
        // Added after the transform, so the shear is in screen pixels.
        c[2].x += shear;
        c[3].x += shear;
    }
    // A negative index means the node is not clipped.
    const int clip = node.clip;
    drawList_.AddQuad(texture, c, uv, color, font,
                      clip >= 0 ? &clips_[static_cast<size_t>(clip)] : nullptr);
}

void UiSystem::EmitImage(const Node& node, const Image& image) {
    Color color = image.color * image.stateTint_;
    color.a *= node.alpha;
    if (color.a <= 0.001f) return;
    // A texture set on the image wins over its sprite. white() then only gives the sprite
    // reference something valid to bind to; its texture, uv and border go unused.
    const Sprite* resolved = image.texture ? &SpriteLibrary::Get().white() : image.ResolvedSprite();
    if (!resolved) return;
    const Sprite& sprite = *resolved;
    const Texture* texture = image.texture ? image.texture.get() : sprite.texture.get();
    UiRect uv = image.texture ? UiRect{{0, 0}, {1, 1}} : sprite.uv;
    UiRect r = node.local;
    if (image.preserveAspect) {
        const Vec2 px = image.texture ? Vec2(static_cast<float>(image.texture->width()),
                                             static_cast<float>(image.texture->height()))
                                      : sprite.pixelSize;
        if (px.x > 0.0f && px.y > 0.0f && r.width() > 0.0f && r.height() > 0.0f) {
            const float aspect = px.x / px.y;
            Vec2 size = r.size();
            // Shrinks the side that is too long and centres the result: a picture twice as wide as
            // high becomes 100 x 50 in a 100 x 100 rectangle.
            if (size.x / size.y > aspect)
                size.x = size.y * aspect;
            else
                size.y = size.x / aspect;
            const Vec2 c = r.center();
            r = {c - size * 0.5f, c + size * 0.5f};
        }
    }
    if (image.type == ImageType::Filled) {
        const float f = Clamp01(image.fillAmount);
        // Cuts the rectangle and the uv by the same share from the right, so the picture is
        // revealed and not squeezed: 0.25 of a 200 wide image shows its left quarter in 50 units.
        r.max.x = r.min.x + r.width() * f;
        uv.max.x = uv.min.x + uv.width() * f;
        if (f <= 0.0f) return;
    }
    // Without a sprite border, or with a direct texture, there is nothing to slice and one quad
    // does.
    if (image.type != ImageType::Sliced || image.texture || sprite.border == Vec4(0.0f)) {
        EmitRect(node, r, uv, texture, color, false);
        return;
    }
    // Nine slices: corners keep their size (shrunk together when the rectangle is smaller).
    const float ppu = std::max(1e-3f, sprite.pixelsPerUnit * image.pixelsPerUnitMultiplier);
    // Border order is left, bottom, right, top, as the cuts below use it.
    Vec4 b = sprite.border / ppu;
    // Borders of 20 + 20 in a width of 30 give 0.75. The smaller factor serves both axes, so
    // corners keep their proportions.
    const float sx = b.x + b.z > r.width() ? r.width() / (b.x + b.z) : 1.0f;
    const float sy = b.y + b.w > r.height() ? r.height() / (b.y + b.w) : 1.0f;
    const float s = std::min(sx, sy);
    b *= s;
    // The border as a share of the sprite, mapped into its part of the texture: 16 of 64 pixels is
    // 0.25, or 0.125 where the uv is 0.5 wide. It is not shrunk by s, so a smaller corner still
    // shows its whole picture.
    const Vec4 ub =
        sprite.border / Vec4(sprite.pixelSize, sprite.pixelSize) * Vec4(uv.size(), uv.size());
    const float xs[4] = {r.min.x, r.min.x + b.x, r.max.x - b.z, r.max.x};
    const float ys[4] = {r.min.y, r.min.y + b.y, r.max.y - b.w, r.max.y};
    const float us[4] = {uv.min.x, uv.min.x + ub.x, uv.max.x - ub.z, uv.max.x};
    const float vs[4] = {uv.min.y, uv.min.y + ub.y, uv.max.y - ub.w, uv.max.y};
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) {
            // Drops collapsed slices, such as the middle ones when the borders meet or a border
            // side that is zero.
            if (xs[x + 1] - xs[x] <= 1e-4f || ys[y + 1] - ys[y] <= 1e-4f) continue;
            EmitRect(node, {{xs[x], ys[y]}, {xs[x + 1], ys[y + 1]}},
                     {{us[x], vs[y]}, {us[x + 1], vs[y + 1]}}, texture, color, false);
        }
}

void UiSystem::EmitText(const Node& node, const Text& text) {
    if (text.text.empty()) return;
    const TextLayoutResult& layout = text.Layout(node.local, node.pixelsPerUnit);
    // Glyphs land on whole pixels when nothing rotates or scales the element.
    const Mat4& m = node.toScreen;
    const bool snap =
        m[0][1] == 0.0f && m[1][0] == 0.0f && std::abs(m[0][0] - node.pixelsPerUnit) < 1e-4f;
    const Texture* atlas = drawList_.fontTexture;
    // A forced colour replaces the text's and the tags' colours, yet keeps a tag's alpha, so the
    // shadow of a faint word is faint too.
    auto emit = [&](Vec2 offset, const Color* forced) {
        for (const GlyphQuad& q : layout.quads) {
            Color c = forced ? *forced : (q.tinted ? q.color : text.color);
            if (forced && q.tinted) c.a *= q.color.a;
            c.a *= node.alpha;
            // The slant is a fifth of the quad's height in pixels: 10 units at 2 pixels per unit
            // lean by 4.
            const float shear = q.italic ? q.position.height() * 0.2f * node.pixelsPerUnit : 0.0f;
            EmitRect(node, {q.position.min + offset, q.position.max + offset}, q.uv, atlas, c, true,
                     shear, snap);
        }
    };
    // Emitted first so the text comes after it in the list. At size 24 the offset is 0.72 right
    // and 1.44 down, and the shadow fades with the text's own alpha.
    if (text.shadow) {
        Color sc = text.shadowColor;
        sc.a *= text.color.a;
        const float d = std::max(1.0f, text.fontSize * 0.06f);
        emit({d * 0.5f, -d}, &sc);
    }
    emit({0.0f, 0.0f}, nullptr);
}

void UiSystem::EmitToast() {
    if (!toasts_.showing()) return;
    const float opacity = toasts_.opacity();
    if (opacity <= 0.0f) return;
    // Lays the toast out on a screen 640 units high: 1280 pixels give a scale of 2.
    const float scale = std::max(1e-3f, screen_.y / 640.0f);
    Node n;
    n.toScreen = glm::scale(Mat4(1.0f), Vec3(scale, scale, 1.0f));
    n.pixelsPerUnit = scale;
    const Vec2 size = screen_ / scale;
    TextSettings s;
    s.fontSize = 20.0f;
    const float maxWidth = std::min(size.x * 0.8f, 640.0f);
    const Vec2 measured = MeasureText(DefaultFont(), toasts_.current(), s, scale);
    const float width = std::min(measured.x, maxWidth);
    // A first layout in a tall rectangle, used just for the height of the wrapped text, which
    // sizes the box.
    LayoutText(DefaultFont(), toasts_.current(), s, {{0, 0}, {width, 1000.0f}}, scale,
               toastLayout_);
    const Vec2 textSize{width, toastLayout_.size.y};
    const Vec2 center{size.x * 0.5f, size.y * 0.25f};
    const Vec2 pad{22.0f, 12.0f};
    const UiRect box{center - textSize * 0.5f - pad, center + textSize * 0.5f + pad};
    const Sprite* rounded = SpriteLibrary::Get().Find("ui_rounded");
    // A local image that only carries settings to EmitImage; it belongs to no object.
    Image background;
    background.sprite = "ui_rounded";
    background.type = ImageType::Sliced;
    background.color = {0.08f, 0.09f, 0.11f, 0.9f};
    n.local = box;
    n.alpha = opacity;
    if (rounded) EmitImage(n, background);
    // The box less its padding has the width of the first pass, so the lines break alike and now
    // get their final positions.
    LayoutText(DefaultFont(), toasts_.current(), s, {box.min + pad, box.max - pad}, scale,
               toastLayout_);
    for (const GlyphQuad& q : toastLayout_.quads) {
        Color c = q.tinted ? q.color : Color::White();
        // These quads bypass EmitText, so the fade is applied here; the background gets it through
        // n.alpha.
        c.a *= opacity;
        EmitRect(n, q.position, q.uv, drawList_.fontTexture, c, true, 0.0f, true);
    }
}

const DrawList& UiSystem::BuildDrawList() {
    drawList_.Clear();
    Font* font = DefaultFont();
    // Set before the walk because EmitText and EmitToast take the atlas from the list.
    drawList_.fontTexture = font ? &font->atlas() : nullptr;
    for (const Node& n : nodes_) {
        if (n.alpha <= 0.001f) continue;
        if (n.image && n.image->enabled()) EmitImage(n, *n.image);
        if (n.text && n.text->enabled() && font) EmitText(n, *n.text);
    }
    // Comes after all nodes, so the toast ends the list.
    if (font) EmitToast();
    return drawList_;
}

}  // namespace engine::ui
