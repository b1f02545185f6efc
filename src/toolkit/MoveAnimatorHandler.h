#pragma once

#include "engine/core/Math.h"
#include "src/toolkit/ObjectAnimator.h"

namespace auralume {

// Tweens the world position (or, with _UseWorldSpace false, the local position).
class MoveAnimatorHandler : public ObjectAnimator {
  public:
    engine::Vec3 _From{0.0f};
    engine::Vec3 _To{0.0f};
    bool _UseWorldSpace = true;

    void MoveAnimation(const engine::Vec3& pFrom, const engine::Vec3& pTo, bool pWorldSpace);
    const char* TypeName() const override { return "MoveAnimatorHandler"; }

  protected:
    void Blend(float e) override;
    void WriteEnd() override;
    void SwapEnds() override;

  private:
    void Write(const engine::Vec3& value);
};

}  // namespace auralume
