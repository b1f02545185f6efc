#pragma once

#include "engine/core/Component.h"

namespace auralume {

// Sets the flagged local scale axes from a value: never below MinScale, growing by Multiplier.
class ScaleOnBase : public engine::Component {
  public:
    bool X = false;
    bool Y = false;
    bool Z = false;
    bool UseBuffer = true;
    float MinScale = 1.0f;
    float Multiplier = 1.0f;

    void UpdateScale(float scale);

    const char* TypeName() const override { return "ScaleOnBase"; }
};

// Follows the shared analyser's amplitude.
class ScaleOnAmplitude : public ScaleOnBase {
  public:
    void Update() override;
    const char* TypeName() const override { return "ScaleOnAmplitude"; }
};

// Follows one raw band of the shared analyser.
class ScaleOnBandFrequency : public ScaleOnBase {
  public:
    int Band = 1;
    void Update() override;
    const char* TypeName() const override { return "ScaleOnBandFrequency"; }
};

}  // namespace auralume
