#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "engine/core/Math.h"
#include "engine/ui/Texture.h"
#include "engine/ui/UiRect.h"

namespace engine::ui {

// A region of a texture. border (left, bottom, right, top, in pixels) marks the corners that a
// sliced image keeps unscaled; pixelsPerUnit converts pixels to layout units for them.
struct Sprite {
    std::string name;
    std::shared_ptr<Texture> texture;
    UiRect uv{{0.0f, 0.0f}, {1.0f, 1.0f}};
    Vec2 pixelSize{0.0f};
    Vec4 border{0.0f};
    float pixelsPerUnit = 1.0f;
};

// Sprites by name: the built-in shapes and icons, drawn once into one atlas at first use, and
// any the app registers (generated pictures).
class SpriteLibrary {
  public:
    static SpriteLibrary& Get();

    // Null for an unknown name.
    const Sprite* Find(const std::string& name) const;
    void Register(Sprite sprite);
    // A picture made at run time (a theme preview, a gradient) under a name, from RGBA rows
    // that start at the top, as image files and read-backs store them.
    void Unregister(const std::string& name);
    void RegisterPicture(const std::string& name, int width, int height,
                         const uint8_t* rgbaTopDown);
    // Another name for a known sprite (an application's names for the built-in pictures); false
    // when there is no sprite by that name.
    bool Alias(const std::string& alias, const std::string& name);
    // The plain white sprite that untextured images draw with.
    const Sprite& white() const { return *white_; }
    const std::shared_ptr<Texture>& atlas() const { return atlas_; }

  private:
    SpriteLibrary();
    void AddAtlasSprite(const std::string& name, int x, int y, int w, int h, Vec4 border, float ppu,
                        UiRect inset = {});
    void PaintPanels();
    void PaintToggles();
    void PaintIcons();
    std::shared_ptr<Texture> atlas_;
    std::unordered_map<std::string, Sprite> sprites_;
    const Sprite* white_ = nullptr;
};

}  // namespace engine::ui
