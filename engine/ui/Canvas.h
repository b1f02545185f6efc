#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine::ui {

// The root of a UI tree drawn over the 3D view. Its rectangle is the whole screen in layout
// units (origin at the lower left); canvases draw in ascending sortingOrder, ties in scene
// order. An object with only a CanvasScaler is a canvas too.
class Canvas : public Component {
  public:
    int sortingOrder = 0;

    // Layout units to pixels, and the screen in layout units, as of the last layout.
    float scaleFactor() const { return scaleFactor_; }
    Vec2 size() const { return size_; }

    const char* TypeName() const override { return "Canvas"; }
    void Dump(nlohmann::json& out) const override;

  private:
    friend class UiSystem;
    float scaleFactor_ = 1.0f;
    Vec2 size_{0.0f};
};

// Scales a canvas designed for a reference resolution to the screen by height: the screen is
// always referenceHeight units tall; the width follows the screen's aspect. On a screen so
// narrow that the canvas would be less than minimumWidth units wide, it scales by width instead,
// so a layout designed for that width always fits.
class CanvasScaler : public Component {
  public:
    float referenceWidth = 1136.0f;
    float referenceHeight = 640.0f;
    float minimumWidth = 0.0f;

    float ScaleFor(Vec2 screen) const {
        float scale = referenceHeight > 0.0f ? screen.y / referenceHeight : 1.0f;
        if (minimumWidth > 0.0f && screen.x / scale < minimumWidth) scale = screen.x / minimumWidth;
        return scale;
    }

    const char* TypeName() const override { return "CanvasScaler"; }
    void Dump(nlohmann::json& out) const override;
};

}  // namespace engine::ui
