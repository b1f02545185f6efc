#pragma once

#include "engine/core/Math.h"
#include "src/toolkit/ObjectAnimator.h"

namespace auralume {

// Tweens Euler angles in degrees, blended as plain numbers (no shortest path: 350 → 10 turns
// back through 180), written as the world rotation (or the local one).
class RotateAnimatorHandler : public ObjectAnimator {
  public:
    engine::Vec3 _From{0.0f};
    engine::Vec3 _To{0.0f};
    bool _UseWorldSpace = true;

    void RotateAnimation(const engine::Vec3& pFrom, const engine::Vec3& pTo, bool pWorldSpace);
    const char* TypeName() const override { return "RotateAnimatorHandler"; }

  protected:
    void Blend(float e) override;
    void WriteEnd() override;
    void SwapEnds() override;

  private:
    void Write(const engine::Vec3& degrees);
};

}  // namespace auralume
