#pragma once

#include <string>

#include "engine/core/Color.h"
#include "engine/core/Component.h"

namespace engine::ui {

enum class TextAlignment { Left, Center, Right };

// A UI text element; the string may carry rich-text tags.
class Text : public Component {
  public:
    std::string text;
    Color color = Color::White();
    float fontSize = 24.0f;
    TextAlignment alignment = TextAlignment::Center;

    const char* TypeName() const override { return "Text"; }
    void Dump(nlohmann::json& out) const override;
};

}  // namespace engine::ui
