#pragma once

#include "engine/core/Component.h"
#include "engine/ui/Canvas.h"

namespace engine::ui {

// Alpha for a subtree of UI elements; alphas multiply down the tree. A group that is not
// interactable disables the buttons and sliders below it; one that does not block raycasts lets
// presses through to what lies beneath.
class CanvasGroup : public Component {
  public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;

    // The product of this group's alpha and every enclosing group's.
    float EffectiveAlpha() const;

    const char* TypeName() const override { return "CanvasGroup"; }
    void Dump(nlohmann::json& out) const override;
};

// Whether every group from the object up to the root lets the user act (interactable and
// blocking raycasts), and the object is active.
bool GroupsAllowInteraction(const GameObject& object);

}  // namespace engine::ui
