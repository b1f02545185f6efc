#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"

namespace engine {

enum class LightType { Directional, Point };

// Lit shaders read the brightest enabled light as "_LightColor" (colour times intensity) and
// "_LightDirection"; the visualizers mostly drive intensity to the music.
class Light : public Component {
  public:
    LightType type = LightType::Directional;
    Color color = Color::White();
    float intensity = 1.0f;
    float range = 10.0f;

    const char* TypeName() const override { return "Light"; }
    void Dump(nlohmann::json& out) const override;
};

}  // namespace engine
