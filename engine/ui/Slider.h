#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"

namespace engine::ui {

class Slider : public Component {
  public:
    using Listener = std::function<void(float)>;

    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool interactable = true;

    float value() const { return value_; }
    // Clamps to [minValue, maxValue]; listeners hear only real changes.
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float normalizedValue() const;
    void SetNormalizedValue(float n);
    void SetNormalizedValueWithoutNotify(float n);

    void AddListener(Listener listener) { listeners_.push_back(std::move(listener)); }
    void RemoveAllListeners() { listeners_.clear(); }

    const char* TypeName() const override { return "Slider"; }
    void Dump(nlohmann::json& out) const override;

  private:
    float Clamped(float v) const;
    float value_ = 0.0f;
    std::vector<Listener> listeners_;
};

}  // namespace engine::ui
