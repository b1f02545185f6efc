#pragma once

#include <string>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/ui/TextLayout.h"

namespace engine::ui {

// A UI text element; the string may carry rich-text tags. It fills its rectangle: wrapping at
// its width, aligned inside it.
// The layout settings (size, alignment, wrapping...) are its own fields, as in TextSettings.
class Text : public Component, public TextSettings {
  public:
    std::string text;
    Color color = Color::White();
    // A soft dark copy under the glyphs keeps light text legible over bright visuals.
    bool shadow = false;
    Color shadowColor{0.0f, 0.0f, 0.0f, 0.6f};

    TextSettings settings() const;
    // The layout for a rectangle at a screen scale; cached until something changes.
    const TextLayoutResult& Layout(const UiRect& rect, float pixelsPerUnit) const;
    // The unwrapped size in layout units (for layouts that fit their children).
    Vec2 PreferredSize(float pixelsPerUnit) const;

    const char* TypeName() const override { return "Text"; }
    void Dump(nlohmann::json& out) const override;

  private:
    struct CacheKey {
        std::string text;
        TextSettings settings;
        UiRect rect;
        float ppu = 0.0f;
        uint64_t generation = 0;
    };
    mutable CacheKey key_;
    mutable TextLayoutResult layout_;
    mutable bool cached_ = false;
};

}  // namespace engine::ui
