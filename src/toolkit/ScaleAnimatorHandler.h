/*
 * Declares the scale tween: ObjectAnimator is its base, and the overrides supply the values to
 * write.
 */
#pragma once

#include "engine/core/Math.h"
#include "src/toolkit/ObjectAnimator.h"

namespace auralume {

// Tweens the local scale.
class ScaleAnimatorHandler : public ObjectAnimator {
  public:
    // Both ends default to 1, so an unconfigured component describes normal size.
    engine::Vec3 _From{1.0f};
    engine::Vec3 _To{1.0f};

    void ScaleAnimation(const engine::Vec3& pFrom, const engine::Vec3& pTo);
    const char* TypeName() const override { return "ScaleAnimatorHandler"; }

  protected:
    void Blend(float e) override;
    void WriteEnd() override;
    void SwapEnds() override;
};

}  // namespace auralume
