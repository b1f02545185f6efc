#pragma once

#include "engine/core/Component.h"

namespace engine {
class Light;
}

namespace auralume {

// Drives the intensity of the light on its object between two bounds from one normalized band of
// the shared analyser.
class LightOnAudioBand : public engine::Component {
  public:
    int Band = 0;
    float minIntenisty = 0.0f;
    float maxIntensity = 1.0f;

    void Start() override;
    void Update() override;

    const char* TypeName() const override { return "LightOnAudioBand"; }

  private:
    engine::Light* light_ = nullptr;
};

}  // namespace auralume
