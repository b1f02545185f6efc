#pragma once

#include <string>

#include "engine/core/Component.h"

namespace engine::ui {
class Button;
class Image;
}  // namespace engine::ui

namespace auralume {

// The theme button template's references; the catalogue gives it its behaviour.
class ThemeEntryButtonNew : public engine::Component {
  public:
    engine::ui::Button* _MainButton = nullptr;
    engine::ui::Image* _BorderImage = nullptr;
    engine::ui::Button* _ToggleSlideButton = nullptr;
    engine::ui::Image* _ToggleSlideSprite = nullptr;
    std::string _ToggleSlideButton_Active;
    std::string _ToggleSlideButton_Inactive;

    const char* TypeName() const override { return "ThemeEntryButtonNew"; }
};

}  // namespace auralume
