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
// always referenceHeight units tall; the width follows the screen's aspect. The reference width
// is the designed width (the narrowest layouts are checked against it).
class CanvasScaler : public Component {
  public:
    float referenceWidth = 1136.0f;
    float referenceHeight = 640.0f;

    float ScaleFor(float screenHeight) const {
        return referenceHeight > 0.0f ? screenHeight / referenceHeight : 1.0f;
    }

    const char* TypeName() const override { return "CanvasScaler"; }
    void Dump(nlohmann::json& out) const override;
};

}  // namespace engine::ui
