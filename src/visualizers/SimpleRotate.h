#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace auralume {

// Turns its object by fixed Euler angles per second, in its own axes.
class SimpleRotate : public engine::Component {
  public:
    engine::Vec3 _Speed{0.0f};  // degrees per second about each axis

    void Update() override;

    const char* TypeName() const override { return "SimpleRotate"; }
    void Dump(nlohmann::json& out) const override;
};

}  // namespace auralume
