#pragma once

#include "engine/core/Component.h"

namespace engine::ui {

// Alpha for a subtree of UI elements; alphas multiply down the tree.
class CanvasGroup : public Component {
  public:
    float alpha = 1.0f;
    bool interactable = true;

    // The product of this group's alpha and every enclosing group's.
    float EffectiveAlpha() const;

    const char* TypeName() const override { return "CanvasGroup"; }
    void Dump(nlohmann::json& out) const override;
};

// Scales a canvas designed for a reference resolution to the screen, by height.
class CanvasScaler : public Component {
  public:
    float referenceWidth = 1136.0f;
    float referenceHeight = 640.0f;

    const char* TypeName() const override { return "CanvasScaler"; }
    void Dump(nlohmann::json& out) const override;
};

}  // namespace engine::ui
