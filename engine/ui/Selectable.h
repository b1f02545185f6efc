#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"

namespace engine::ui {

class Image;

// Tints for the states of a control; they multiply the target image's own colour.
struct ColorBlock {
    Color normal = Color::White();
    Color highlighted{0.88f, 0.97f, 1.0f, 1.0f};
    Color pressed{0.62f, 0.78f, 0.86f, 1.0f};
    Color disabled{0.78f, 0.78f, 0.78f, 0.45f};
    float fadeDuration = 0.08f;
};

// What buttons and sliders share: whether the user may act on them, their state under the
// pointer and the tint of their image that shows it.
class Selectable : public Component {
  public:
    bool interactable = true;
    ColorBlock colors;
    // The image tinted by the state; the object's own image when unset.
    Image* targetGraphic = nullptr;

    // Interactable, enabled, active and not under a group that forbids interaction.
    bool IsInteractable() const;
    bool hovered() const { return hovered_; }
    bool pressed() const { return pressed_; }
    // The state's tint, faded over colors.fadeDuration.
    const Color& tint() const { return tint_; }
    Color TargetTint() const;
    Image* graphic() const;

    void Dump(nlohmann::json& out) const override;

  private:
    friend class UiSystem;
    void StepTint(float deltaTime);
    bool hovered_ = false;
    bool pressed_ = false;
    Color tint_ = Color::White();
};

}  // namespace engine::ui
