#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"

namespace engine {

struct Bloom {
    bool active = false;
    float intensity = 1.0f;
    // Brightness (largest channel) where glow begins.
    float threshold = 0.8f;
    Color tint = Color::White();
};

// Full-screen effects over every camera's picture. The first enabled volume in the scene wins.
class PostProcessVolume : public Component {
  public:
    Bloom bloom;
    // Absent effects read as null, as the visualizers' glow handlers expect.
    bool hasBloom = true;

    Bloom* TryGetBloom() { return hasBloom ? &bloom : nullptr; }

    const char* TypeName() const override { return "PostProcessVolume"; }
    void Dump(nlohmann::json& out) const override;
};

}  // namespace engine
