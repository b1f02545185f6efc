#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/UiRect.h"

namespace engine::ui {

// Places a UI element inside its parent's rectangle. The anchors are fractions of the parent's
// rectangle; the element's size is the anchors' span plus sizeDelta, and its pivot sits at the
// anchors' pivot-weighted point plus anchoredPosition. Units are the canvas's layout units.
//
// The layout writes the pivot position into the object's local position, so the transform's
// scale and rotation apply about the pivot. A local position set by hand is taken over into
// anchoredPosition at the next layout, so either way of moving an element works.
class RectTransform : public Component {
  public:
    Vec2 anchorMin{0.5f};
    Vec2 anchorMax{0.5f};
    Vec2 pivot{0.5f};
    Vec2 anchoredPosition{0.0f};
    Vec2 sizeDelta{100.0f};

    // Both anchors at one point with the pivot there too: a fixed-size element.
    void SetAnchor(Vec2 anchor);
    // Stretches over the parent with the given insets (left, bottom, right, top).
    void Stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);
    // The insets of a stretched element: offsetMin = (left, bottom), offsetMax = -(right, top).
    Vec2 offsetMin() const;
    Vec2 offsetMax() const;
    void SetOffsetMin(Vec2 v);
    void SetOffsetMax(Vec2 v);

    // The rectangle computed by the last layout, in this element's own units with the pivot at
    // the origin, and its bounds on the screen in pixels.
    const UiRect& rect() const { return rect_; }
    const UiRect& screenRect() const { return screenRect_; }
    // The rectangle this element would have inside a parent rectangle (in the parent's units,
    // origin at the parent's pivot), and the pivot position there.
    UiRect RectIn(const UiRect& parentRect, Vec2* pivotPosition = nullptr) const;

    const char* TypeName() const override { return "RectTransform"; }
    void Dump(nlohmann::json& out) const override;

  private:
    friend class UiSystem;
    UiRect rect_;
    UiRect screenRect_;
    Vec2 writtenPosition_{0.0f};
    bool positionWritten_ = false;
};

}  // namespace engine::ui
