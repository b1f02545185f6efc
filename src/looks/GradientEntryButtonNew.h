#pragma once

#include <string>

#include "engine/core/Component.h"

namespace engine::ui {
class Button;
class Image;
}  // namespace engine::ui

namespace auralume {

// The gradient button template's references; the gradient list gives it its behaviour.
class GradientEntryButtonNew : public engine::Component {
  public:
    engine::ui::Button* _MainButton = nullptr;
    engine::ui::Image* _GradientImage = nullptr;
    engine::ui::Image* _BorderImage = nullptr;
    engine::ui::Button* _ToggleSlideButton = nullptr;
    engine::ui::Image* _ToggleSlideSprite = nullptr;
    std::string _ToggleSlideButton_Active;
    std::string _ToggleSlideButton_Inactive;

    const char* TypeName() const override { return "GradientEntryButtonNew"; }
};

}  // namespace auralume
