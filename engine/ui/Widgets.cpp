#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace engine::ui {

namespace {
nlohmann::json ColorJson(const Color& c) {
    return {c.r, c.g, c.b, c.a};
}
}  // namespace

void Text::Dump(nlohmann::json& out) const {
    out["text"] = text;
    out["color"] = ColorJson(color);
}

float Slider::Clamped(float v) const {
    const float lo = minValue < maxValue ? minValue : maxValue;
    const float hi = minValue < maxValue ? maxValue : minValue;
    return v < lo ? lo : (v > hi ? hi : v);
}

void Slider::SetValue(float v) {
    const float next = Clamped(v);
    if (next == value_) return;
    value_ = next;
    // Copied: a listener may rebind the slider.
    auto listeners = listeners_;
    for (auto& l : listeners) l(value_);
}

void Slider::SetValueWithoutNotify(float v) {
    value_ = Clamped(v);
}

float Slider::normalizedValue() const {
    if (maxValue == minValue) return 0.0f;
    return (value_ - minValue) / (maxValue - minValue);
}

void Slider::SetNormalizedValue(float n) {
    SetValue(minValue + (maxValue - minValue) * n);
}
void Slider::SetNormalizedValueWithoutNotify(float n) {
    SetValueWithoutNotify(minValue + (maxValue - minValue) * n);
}

void Slider::Dump(nlohmann::json& out) const {
    out["value"] = value_;
    out["normalizedValue"] = normalizedValue();
    out["min"] = minValue;
    out["max"] = maxValue;
    out["interactable"] = interactable;
}

bool Button::Click() {
    if (!interactable || !isActiveAndEnabled()) return false;
    auto listeners = listeners_;
    for (auto& l : listeners) l();
    return true;
}

void Button::Dump(nlohmann::json& out) const {
    out["interactable"] = interactable;
}

float CanvasGroup::EffectiveAlpha() const {
    float a = alpha;
    for (GameObject* o = gameObject().parent(); o; o = o->parent())
        if (auto* g = o->GetComponent<CanvasGroup>()) a *= g->alpha;
    return a;
}

void CanvasGroup::Dump(nlohmann::json& out) const {
    out["alpha"] = alpha;
    out["effectiveAlpha"] = EffectiveAlpha();
}

void CanvasScaler::Dump(nlohmann::json& out) const {
    out["referenceResolution"] = {referenceWidth, referenceHeight};
}

void Image::Dump(nlohmann::json& out) const {
    out["sprite"] = sprite;
    out["color"] = ColorJson(color);
}

}  // namespace engine::ui
