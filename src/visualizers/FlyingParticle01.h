#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/ParticleSystem.h"

namespace engine {
class Random;
class TimedTrailRenderer;
class TrailRenderer;
class Transform;
}  // namespace engine

namespace auralume {

// A glowing particle flying along a fixed looping curve with two trails behind it; its band's
// intensity widens the trails and speeds it up.
class FlyingParticle01 : public engine::Component {
  public:
    engine::ParticleSystem* _Particle = nullptr;
    engine::ParticleSystem::MainModule* _ParticleModule = nullptr;
    engine::Transform* _Transform = nullptr;
    engine::TrailRenderer* _TrailRenderer = nullptr;
    engine::TimedTrailRenderer* _TrailRendererNew = nullptr;
    float _Progress = 0.0f;
    float _SpeedMultiplier = 1.0f;
    float _WidthMultiplier = 1.0f;
    float _StoredIntensityValue = 0.0f;

    // Starts at a random place on the curve, drawn from random.
    void Initialize(engine::Random& random);
    void SetColor(const engine::Color& c);
    void SetIntensity(float v);
    void UpdateWidth(float w);
    void Tick(float deltaTime);

    // The curve, at parameter p (radians).
    static engine::Vec3 CurvePosition(float p);

    const char* TypeName() const override { return "FlyingParticle01"; }
    void Dump(nlohmann::json& out) const override;
};

}  // namespace auralume
