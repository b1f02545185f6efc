/*
 * Draws the built-in sprites into one atlas texture and keeps them in a map by name, next to
 * pictures supplied at run time. The first Get runs the constructor, which whitens the atlas and
 * then paints panels, toggles and icons, mostly from signed distances that Coverage turns into
 * alpha. AddAtlasSprite records each painted cell under its name. Row 0 is the bottom of a
 * picture, so shapes are drawn with y pointing up. Cells are placed by hand or by the icon grid,
 * and a new one needs free space.
 */
#include <algorithm>
#include <functional>

#include "engine/ui/IconShapes.h"
#include "engine/ui/SdfShapes.h"
#include "engine/ui/Sprite.h"

namespace engine::ui {
namespace {

constexpr int kAtlasSize = 1024;
constexpr int kIconPixels = 96;
constexpr int kIconStride = 104;
// The cells above reach row 128, so the icons start 8 pixels clear of them. The stride leaves the
// same gap between icons, which keeps filtering from picking up a neighbour.
constexpr int kIconTop = 136;

// Paints white with the coverage of a shape given as a distance in pixels over the cell.
void Paint(Texture& atlas, int x0, int y0, int w, int h,
           const std::function<float(Vec2)>& alphaAt) {
    auto& px = atlas.pixels();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const float a = std::clamp(alphaAt({x + 0.5f, y + 0.5f}), 0.0f, 1.0f);
            const size_t i =
                (static_cast<size_t>(y0 + y) * kAtlasSize + static_cast<size_t>(x0 + x)) * 4;
            // Only alpha is written and the larger value wins, so a second shape painted over a
            // cell adds to it. The 0.5 rounds: a coverage of 0.5 becomes 128.
            px[i + 3] = std::max(px[i + 3], static_cast<uint8_t>(a * 255.0f + 0.5f));
        }
}

// Gives a soft edge one pixel wide: 1 at half a pixel inside, 0.5 on the outline, 0 at half a
// pixel outside. The result is not clamped, so code that blends with it must clamp first.
float Coverage(float distancePixels) {
    return 0.5f - distancePixels;
}

// Paints a cell whose colour varies: the function gives premultiplied-free RGBA.
void PaintColor(Texture& atlas, int x0, int y0, int w, int h,
                const std::function<Color(Vec2)>& colorAt) {
    auto& px = atlas.pixels();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const Color c = colorAt({x + 0.5f, y + 0.5f});
            const size_t i =
                (static_cast<size_t>(y0 + y) * kAtlasSize + static_cast<size_t>(x0 + x)) * 4;
            auto byte = [](float v) {
                return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
            };
            px[i] = byte(c.r);
            px[i + 1] = byte(c.g);
            px[i + 2] = byte(c.b);
            px[i + 3] = byte(c.a);
        }
}

// Blends straight-alpha colours: an edge of alpha 0.8 over an opaque fill gives 0.8 of the edge's
// colour and 0.2 of the fill's. Where both are clear, the bottom's colour is kept, which avoids
// dividing by zero.
Color Over(Color top, Color bottom) {
    const float a = top.a + bottom.a * (1.0f - top.a);
    if (a <= 0.0f) return {bottom.r, bottom.g, bottom.b, 0.0f};
    auto mix = [&](float t, float b) { return (t * top.a + b * bottom.a * (1.0f - top.a)) / a; };
    return {mix(top.r, bottom.r), mix(top.g, bottom.g), mix(top.b, bottom.b), a};
}

}  // namespace

SpriteLibrary& SpriteLibrary::Get() {
    static SpriteLibrary library;
    return library;
}

SpriteLibrary::SpriteLibrary() {
    atlas_ = std::make_shared<Texture>(kAtlasSize, kAtlasSize, TextureFormat::Rgba8, "ui_atlas");
    // White everywhere so that filtering at shape edges never darkens a tint.
    auto& px = atlas_->pixels();
    for (size_t i = 0; i < px.size(); i += 4) px[i] = px[i + 1] = px[i + 2] = 255;
    // Painting must follow the whitening, which would otherwise erase the tabs' own colours.
    PaintPanels();
    PaintToggles();
    PaintIcons();
}

void SpriteLibrary::AddAtlasSprite(const std::string& name, int x, int y, int w, int h, Vec4 border,
                                   float ppu, UiRect inset) {
    const float size = static_cast<float>(kAtlasSize);
    Sprite s;
    s.name = name;
    s.texture = atlas_;
    s.uv = {Vec2(static_cast<float>(x), static_cast<float>(y)) / size + inset.min,
            Vec2(static_cast<float>(x + w), static_cast<float>(y + h)) / size - inset.max};
    s.pixelSize = {static_cast<float>(w), static_cast<float>(h)};
    s.border = border;
    s.pixelsPerUnit = ppu;
    sprites_[name] = s;
}

// White, rounded panels, their shadow, circles, rings and a fade.
void SpriteLibrary::PaintPanels() {
    // Two pixels as a fraction of the atlas, the unit an inset is given in. ui_white thus samples
    // pixels 2 to 6 of its 8, away from the cell's edge.
    const float half = 2.0f / static_cast<float>(kAtlasSize);
    Paint(*atlas_, 0, 0, 8, 8, [](Vec2) { return 1.0f; });
    AddAtlasSprite("ui_white", 0, 0, 8, 8, Vec4(0.0f), 1.0f, {{half, half}, {half, half}});
    // Elements of an unordered_map keep their address when others are inserted, so this pointer
    // survives the sprites added later.
    white_ = &sprites_["ui_white"];

    Paint(*atlas_, 16, 0, 72, 72, [](Vec2 p) {
        return Coverage(sdf::Box(p, {36, 36}, {35, 35}, 30));
    });
    // The 30 pixel corners and the 1 pixel margin fit inside the 34 pixel border, which leaves 4
    // pixels in the middle to stretch. At 4 pixels per unit the border is 8.5 layout units.
    AddAtlasSprite("ui_rounded", 16, 0, 72, 72, Vec4(34.0f), 4.0f);

    Paint(*atlas_, 96, 0, 96, 96, [](Vec2 p) {
        const float d = sdf::Box(p, {48, 48}, {22, 22}, 14);
        // Full strength lasts until 6 pixels inside the box and fades out 24 pixels outside it,
        // just before the cell ends at 26. On the box's edge t is 0.2 and the alpha about 0.54.
        const float t = std::clamp((d + 6.0f) / 30.0f, 0.0f, 1.0f);
        return (1.0f - t) * (1.0f - t) * 0.85f;
    });
    AddAtlasSprite("ui_shadow", 96, 0, 96, 96, Vec4(48.0f), 2.0f);

    Paint(*atlas_, 200, 0, 128, 128, [](Vec2 p) { return Coverage(sdf::Circle(p, {64, 64}, 63)); });
    AddAtlasSprite("ui_circle", 200, 0, 128, 128, Vec4(64.0f), 1.0f);

    Paint(*atlas_, 336, 0, 128, 128, [](Vec2 p) {
        return Coverage(std::abs(sdf::Circle(p, {64, 64}, 60)) - 3.0f);
    });
    AddAtlasSprite("ui_ring", 336, 0, 128, 128, Vec4(64.0f), 1.0f);

    Paint(*atlas_, 472, 0, 4, 64, [](Vec2 p) { return 1.0f - p.y / 64.0f; });
    AddAtlasSprite("ui_fade", 472, 0, 4, 64, Vec4(0.0f), 1.0f, {{0.0f, half}, {0.0f, half}});
}

// Outlines and toggles (white, so that a tint colours them), and tab backgrounds in their own
// colours: dark with an accent edge, and accent.
void SpriteLibrary::PaintToggles() {
    Paint(*atlas_, 480, 0, 72, 72, [](Vec2 p) {
        return Coverage(std::abs(sdf::Box(p, {36, 36}, {33, 33}, 28)) - 2.5f);
    });
    AddAtlasSprite("ui_rounded_outline", 480, 0, 72, 72, Vec4(34.0f), 4.0f);
    Paint(*atlas_, 560, 0, 64, 64, [](Vec2 p) {
        const float ring = std::abs(sdf::Circle(p, {32, 32}, 27)) - 3.0f;
        return Coverage(ring);
    });
    AddAtlasSprite("ui_toggle_off", 560, 0, 64, 64, Vec4(0.0f), 1.0f);
    Paint(*atlas_, 632, 0, 64, 64, [](Vec2 p) {
        const float check = std::min(sdf::Segment(p, {19, 33}, {28, 23}, 3.5f),
                                     sdf::Segment(p, {28, 23}, {46, 42}, 3.5f));
        // The check is cut out of the disc, so the background shows through it. The disc's radius
        // equals the outer radius of the ring in ui_toggle_off.
        return Coverage(sdf::Subtract(sdf::Circle(p, {32, 32}, 30), check));
    });
    AddAtlasSprite("ui_toggle_on", 632, 0, 64, 64, Vec4(0.0f), 1.0f);

    const Color accent{0.0f, 198.0f / 255.0f, 1.0f, 1.0f};
    PaintColor(*atlas_, 704, 0, 72, 72, [&](Vec2 p) {
        const float d = sdf::Box(p, {36, 36}, {35, 35}, 30);
        const Color fill{0.13f, 0.14f, 0.17f, std::clamp(Coverage(d), 0.0f, 1.0f)};
        const Color edge{accent.r, accent.g, accent.b,
                         std::clamp(Coverage(std::abs(d + 2.0f) - 1.5f), 0.0f, 1.0f) * 0.8f};
        return Over(edge, fill);
    });
    AddAtlasSprite("ui_tab", 704, 0, 72, 72, Vec4(34.0f), 4.0f);
    PaintColor(*atlas_, 784, 0, 72, 72, [&](Vec2 p) {
        return Color{accent.r, accent.g, accent.b,
                     std::clamp(Coverage(sdf::Box(p, {36, 36}, {35, 35}, 30)), 0.0f, 1.0f)};
    });
    AddAtlasSprite("ui_tab_selected", 784, 0, 72, 72, Vec4(34.0f), 4.0f);
}

void SpriteLibrary::PaintIcons() {
    const auto& icons = BuiltInIcons();
    // Nine icons fit in a row, so index 10 lands at x 108, y 240. The atlas has room for eight
    // rows, 72 icons in all, and Paint does not check bounds.
    const int perRow = (kAtlasSize - 8) / kIconStride;
    for (size_t i = 0; i < icons.size(); ++i) {
        const int x = 4 + static_cast<int>(i % static_cast<size_t>(perRow)) * kIconStride;
        const int y = kIconTop + static_cast<int>(i / static_cast<size_t>(perRow)) * kIconStride;
        const auto& shape = icons[i].distance;
        Paint(*atlas_, x, y, kIconPixels, kIconPixels, [&](Vec2 p) {
            // Icon shapes work in a cell of size 1; the scaling turns their distances into the
            // pixels Coverage expects.
            return Coverage(shape(p / static_cast<float>(kIconPixels)) * kIconPixels);
        });
        AddAtlasSprite(icons[i].name, x, y, kIconPixels, kIconPixels, Vec4(0.0f), 1.0f);
    }
}

bool SpriteLibrary::Alias(const std::string& alias, const std::string& name) {
    auto it = sprites_.find(name);
    if (it == sprites_.end()) return false;
    // Copied before the insertion, which may rehash and invalidate the iterator. Replacing the
    // original later does not change the alias.
    Sprite s = it->second;
    s.name = alias;
    sprites_[alias] = std::move(s);
    return true;
}

// The pointer stays valid until the name is unregistered; registering the name again changes the
// sprite it points to.
const Sprite* SpriteLibrary::Find(const std::string& name) const {
    auto it = sprites_.find(name);
    return it == sprites_.end() ? nullptr : &it->second;
}

void SpriteLibrary::Register(Sprite sprite) {
    const std::string name = sprite.name;
    sprites_[name] = std::move(sprite);
    white_ = &sprites_["ui_white"];
}

void SpriteLibrary::Unregister(const std::string& name) {
    // white_ points at this entry, so erasing it would leave white() dangling.
    if (name != "ui_white") sprites_.erase(name);
}

void SpriteLibrary::RegisterPicture(const std::string& name, int width, int height,
                                    const uint8_t* rgbaTopDown) {
    if (width <= 0 || height <= 0 || !rgbaTopDown) return;
    auto texture = std::make_shared<Texture>(width, height, TextureFormat::Rgba8, name);
    const size_t row = static_cast<size_t>(width) * 4;
    // Source rows start at the top and texture rows at the bottom, so row 0 takes the last source
    // row.
    for (int y = 0; y < height; ++y)
        std::copy_n(rgbaTopDown + static_cast<size_t>(height - 1 - y) * row, row,
                    texture->pixels().data() + static_cast<size_t>(y) * row);
    Sprite s;
    s.name = name;
    s.texture = std::move(texture);
    s.pixelSize = {static_cast<float>(width), static_cast<float>(height)};
    Register(std::move(s));
}

}  // namespace engine::ui
