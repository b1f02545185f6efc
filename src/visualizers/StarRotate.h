#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"

namespace auralume {

// Spins its object about an axis that wanders slowly at random.
class StarRotate : public engine::Component {
  public:
    float _Speed = 0.0f;  // degrees per second
    float _AxisShiftSpeed = 0.5f;
    engine::Vec3 _AxisShift{0.0f};

    // Each star wanders on its own, reproducibly.
    void SeedRandom(uint64_t seed) { random_.Seed(seed); }

    void Start() override;
    void Update() override;

    // A uniform random point on the unit sphere.
    static engine::Vec3 OnUnitSphere(engine::Random& random);

    const char* TypeName() const override { return "StarRotate"; }
    void Dump(nlohmann::json& out) const override;

  private:
    engine::Random random_;
};

}  // namespace auralume
