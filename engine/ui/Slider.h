#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/ui/Selectable.h"

namespace engine::ui {

class RectTransform;

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

// A value between minValue and maxValue that the user drags. The layout stretches fillRect from
// the start to the value and puts handleRect at the value; both move inside their parents (the
// fill area and the handle area), and the pointer maps onto the handle area (or the fill area,
// or the slider itself).
class Slider : public Selectable {
  public:
    using Listener = std::function<void(float)>;

    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    SliderDirection direction = SliderDirection::LeftToRight;
    RectTransform* fillRect = nullptr;
    RectTransform* handleRect = nullptr;

    float value() const { return value_; }
    // Clamps to [minValue, maxValue]; listeners hear only real changes.
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float normalizedValue() const;
    void SetNormalizedValue(float n);
    void SetNormalizedValueWithoutNotify(float n);
    // The user moving the slider: refused (false) when the user cannot act on it.
    bool SetValueAsUser(float v);

    void AddListener(Listener listener);
    void RemoveAllListeners() { listeners_.reset(); }

    // Places the fill and the handle for the current value (the layout calls it).
    void UpdateVisuals();
    bool horizontal() const {
        return direction == SliderDirection::LeftToRight ||
               direction == SliderDirection::RightToLeft;
    }
    bool reversed() const {
        return direction == SliderDirection::RightToLeft ||
               direction == SliderDirection::TopToBottom;
    }

    const char* TypeName() const override { return "Slider"; }
    void Dump(nlohmann::json& out) const override;

  private:
    float Clamped(float v) const;
    float value_ = 0.0f;
    // Replaced, never changed in place: a value change holds the list it notifies, so a
    // listener may rebind the slider, and a steady stream of changes allocates nothing.
    std::shared_ptr<const std::vector<Listener>> listeners_;
};

}  // namespace engine::ui
