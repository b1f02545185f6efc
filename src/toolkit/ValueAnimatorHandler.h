#pragma once

#include <functional>

#include "src/toolkit/ObjectAnimator.h"

namespace auralume {

// Tweens a plain number and hands each value to _OnValue (a slider, a volume, a material
// float): whatever a property setter the other kinds do not cover.
class ValueAnimatorHandler : public ObjectAnimator {
  public:
    float _From = 0.0f;
    float _To = 1.0f;
    std::function<void(float)> _OnValue;

    void ValueAnimation(float pFrom, float pTo, std::function<void(float)> pOnValue);
    const char* TypeName() const override { return "ValueAnimatorHandler"; }

  protected:
    void Blend(float e) override;
    void WriteEnd() override;
    void SwapEnds() override;
};

}  // namespace auralume
