/*
 * Holds the state logic of the pressable widgets: which tint a control fades to, how a slider
 * keeps its value in range, and who hears of a change or click. Slider setters only store the
 * value and notify; UpdateVisuals must run afterwards for the fill and handle to follow.
 */
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"

namespace engine::ui {

bool Selectable::IsInteractable() const {
    return interactable && enabled() && GroupsAllowInteraction(gameObject());
}

Image* Selectable::graphic() const {
    // An explicit target wins over the Image on the same object; with neither the result is null.
    return targetGraphic ? targetGraphic : gameObject().GetComponent<Image>();
}

Color Selectable::TargetTint() const {
    // The order is the priority: disabled beats pressed, and pressed beats hovered.
    if (!IsInteractable()) return colors.disabled;
    if (pressed_) return colors.pressed;
    if (hovered_) return colors.highlighted;
    return colors.normal;
}

void Selectable::StepTint(float deltaTime) {
    const Color target = TargetTint();
    if (colors.fadeDuration <= 0.0f || deltaTime <= 0.0f) {
        tint_ = target;
        return;
    }
    // Each step covers a share of the gap that is left, so the fade slows towards its end: 0.02 s
    // with a duration of 0.1 gives t = 0.2, and the gap goes 1, 0.8, 0.64. The cap keeps a long
    // frame from overshooting.
    const float t = std::min(1.0f, deltaTime / colors.fadeDuration);
    tint_ = tint_ + (target - tint_) * t;
}

void Selectable::Dump(nlohmann::json& out) const {
    out["interactable"] = interactable;
    out["usable"] = IsInteractable();
    out["state"] = !IsInteractable() ? "disabled"
                   : pressed_        ? "pressed"
                   : hovered_        ? "highlighted"
                                     : "normal";
}

float Slider::Clamped(float v) const {
    // The limits may be given in either order.
    const float lo = minValue < maxValue ? minValue : maxValue;
    const float hi = minValue < maxValue ? maxValue : minValue;
    // NaN fails both comparisons of the clamp below and would pass through it.
    if (std::isnan(v)) v = lo;
    // Rounded before the clamp, so rounding can't leave the range: with limits 0 and 2.5, 2.5
    // rounds to 3 and comes back to 2.5.
    if (wholeNumbers) v = std::round(v);
    return v < lo ? lo : (v > hi ? hi : v);
}

void Slider::SetValue(float v) {
    const float next = Clamped(v);
    if (next == value_) return;
    value_ = next;
    // Holds the current list alive: AddListener swaps in a new vector, so a listener added during
    // this loop is first called at the next change.
    const auto listeners = listeners_;
    if (listeners)
        for (auto& l : *listeners) l(value_);
}

void Slider::AddListener(Listener listener) {
    auto next = listeners_ ? std::make_shared<std::vector<Listener>>(*listeners_)
                           : std::make_shared<std::vector<Listener>>();
    next->push_back(std::move(listener));
    listeners_ = std::move(next);
}

void Slider::SetValueWithoutNotify(float v) {
    value_ = Clamped(v);
}

float Slider::normalizedValue() const {
    // Equal limits would divide by zero.
    if (maxValue == minValue) return 0.0f;
    return (value_ - minValue) / (maxValue - minValue);
}

void Slider::SetNormalizedValue(float n) {
    SetValue(minValue + (maxValue - minValue) * n);
}
void Slider::SetNormalizedValueWithoutNotify(float n) {
    SetValueWithoutNotify(minValue + (maxValue - minValue) * n);
}

// For input from the user: a disabled slider refuses it, while SetValue still works from code.
// True means accepted, even if the value stayed the same.
bool Slider::SetValueAsUser(float v) {
    if (!IsInteractable()) return false;
    SetValue(v);
    return true;
}

void Slider::UpdateVisuals() {
    float n = Clamp01(normalizedValue());
    // Reversed, a value of 0.25 gives n = 0.75: the fill spans 0.75 to 1 and the handle sits at
    // 0.75.
    if (reversed()) n = 1.0f - n;
    const int axis = horizontal() ? 0 : 1;
    if (fillRect) {
        fillRect->anchorMin[axis] = reversed() ? n : 0.0f;
        fillRect->anchorMax[axis] = reversed() ? 1.0f : n;
    }
    if (handleRect) {
        handleRect->anchorMin[axis] = n;
        handleRect->anchorMax[axis] = n;
    }
}

void Slider::Dump(nlohmann::json& out) const {
    Selectable::Dump(out);
    out["value"] = value_;
    out["normalizedValue"] = normalizedValue();
    out["min"] = minValue;
    out["max"] = maxValue;
}

bool Button::Click() {
    if (!IsInteractable()) return false;
    // The loop walks a copy, so a listener may change listeners_ meanwhile.
    auto listeners = listeners_;
    for (auto& l : listeners) l();
    return true;
}

void Button::Dump(nlohmann::json& out) const {
    Selectable::Dump(out);
}

}  // namespace engine::ui
