#pragma once

#include <nlohmann/json.hpp>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine::ui {

// A scrolling area; its position is normalized, (0, 0) at the start of the content.
class ScrollView : public Component {
  public:
    Vec2 normalizedPosition{0.0f, 0.0f};

    const char* TypeName() const override { return "ScrollView"; }
    void Dump(nlohmann::json& out) const override {
        out["normalizedPosition"] = {normalizedPosition.x, normalizedPosition.y};
    }
};

}  // namespace engine::ui
