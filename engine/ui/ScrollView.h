#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/UiRect.h"

namespace engine::ui {

class RectTransform;

// Moves its content (a direct child of the viewport) inside the viewport: dragged by the
// pointer with inertia afterwards, or by the mouse wheel, and kept within the content's bounds.
// The normalized position is 0 at the left / bottom and 1 at the right / top, per axis; a
// content no larger than the viewport sits at the left and at the top; a position asked for
// then is kept and taken up once the content outgrows the viewport. The viewport clips what
// it shows.
class ScrollView : public Component {
  public:
    RectTransform* content = nullptr;
    RectTransform* viewport = nullptr;  // unset: this object's own rectangle
    bool horizontal = false;
    bool vertical = true;
    bool inertia = true;
    // Fraction of the speed kept after one second of coasting.
    float decelerationRate = 0.135f;
    // Layout units per wheel step.
    float scrollSensitivity = 48.0f;
    bool clipContent = true;
    std::function<void(Vec2)> onValueChanged;

    Vec2 normalizedPosition() const;
    void SetNormalizedPosition(Vec2 position);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void SetHorizontalNormalizedPosition(float x);
    void SetVerticalNormalizedPosition(float y);
    Vec2 velocity() const { return velocity_; }
    void StopMovement() { velocity_ = Vec2(0.0f); }
    bool dragging() const { return dragging_; }

    // How far the content has moved from its start (left / top), in layout units, and its size
    // and the viewport's size along each axis.
    Vec2 scrollOffset() const;
    UiRect viewportRect() const;
    UiRect contentRect() const;  // in the viewport's space

    // Applies a position asked for before the content could scroll (the layout calls it).
    void ApplyPendingPosition();

    // The pointer's part (the UI system calls these): a drag by a distance in the viewport's
    // units over a frame time, its end, a wheel step, and a frame of coasting.
    void BeginDrag();
    void Drag(Vec2 delta, float deltaTime);
    void EndDrag();
    void Scroll(float wheelSteps);
    void StepInertia(float deltaTime);

    const char* TypeName() const override { return "ScrollView"; }
    void Dump(nlohmann::json& out) const override;

  private:
    // Moves the content by delta and keeps it inside its bounds; returns the part that was
    // refused by the bounds.
    Vec2 MoveContent(Vec2 delta);
    Vec2 velocity_{0.0f};
    bool dragging_ = false;
    // The position asked for on axes that cannot scroll (yet): kept and reported, and applied
    // once the content outgrows the viewport.
    Vec2 requested_{0.0f, 1.0f};
    bool pending_ = false;
};

}  // namespace engine::ui
