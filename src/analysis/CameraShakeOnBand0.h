#pragma once

#include "engine/core/Component.h"
#include "engine/core/Random.h"
#include "src/analysis/CameraShake.h"

namespace auralume {

// Shakes the camera it sits on whenever band 0 of the shared analyser (the kick drum's range)
// rises above the threshold.
class CameraShakeOnBand0 : public engine::Component, public CameraShake {
  public:
    void Start() override;
    void Update() override;

    void ShakeCamera(float amount, float duration);

    const char* TypeName() const override { return "CameraShakeOnBand0"; }
    void Dump(nlohmann::json& out) const override;

  private:
    engine::Random random_;
};

}  // namespace auralume
