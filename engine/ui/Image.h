#pragma once

#include <string>

#include "engine/core/Color.h"
#include "engine/core/Component.h"

namespace engine::ui {

class Image : public Component {
  public:
    std::string sprite;
    Color color = Color::White();

    const char* TypeName() const override { return "Image"; }
    void Dump(nlohmann::json& out) const override;
};

}  // namespace engine::ui
