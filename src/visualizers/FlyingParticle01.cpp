/*
 * Flies an object along a fixed curve and styles its particle and trails. Initialize must come
 * first, because it looks up the components that the setters write to; any of them may be absent.
 * Tick advances _Progress by the current speed and places the object, while SetIntensity eases
 * that speed and sets the trail widths. UpdateWidth only stores the trails' multiplier, so a new
 * width reaches them with the next SetIntensity.
 */
#include "src/visualizers/FlyingParticle01.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/render/TimedTrailRenderer.h"
#include "engine/render/TrailRenderer.h"

namespace auralume {

void FlyingParticle01::Initialize(engine::Random& random) {
    _Progress = random.Range(0.0f, 1000.0f);
    _Transform = &transform();
    _TrailRenderer = gameObject().GetComponent<engine::TrailRenderer>();
    _TrailRendererNew = gameObject().GetComponent<engine::TimedTrailRenderer>();
    _Particle = gameObject().GetComponent<engine::ParticleSystem>();
    // Points into the particle system, so it is valid only as long as that component lives.
    _ParticleModule = _Particle ? &_Particle->main : nullptr;
    // Drawn over the trails it leads.
    if (_Particle) _Particle->material.renderQueue = 6000;
    if (_TrailRenderer) _TrailRenderer->Clear();
}

engine::Vec3 FlyingParticle01::CurvePosition(float p) {
    using std::cos;
    using std::sin;
    // The slow factor sin(0.01 p) + 2 runs between 1 and 3 and makes the loops swell and shrink
    // over many turns. At p = 0 the point is (44, 0, 0).
    const float x = 2.0f * (5.0f * (sin(0.01f * p) + 2.0f) * (cos(p) + cos(2.9f * p)) +
                            cos(2.0f * p) + cos(4.0f * p));
    const float y = 2.0f * (10.0f * sin(3.4f * p) + 6.0f * (sin(0.015f * p) + 2.0f) * sin(p));
    const float z = 2.0f * (4.0f * sin(4.7f * p) +
                            3.0f * (cos(0.09f * p) + 2.0f) * sin(3.0f * p) * sin(2.5f * p) -
                            2.0f * sin(6.0f * p));
    return {x, y, z};
}

void FlyingParticle01::Tick(float deltaTime) {
    // The block is set once: it never changes, and setting it anew each frame would copy it.
    if (_Particle && !_Particle->propertyBlock()) {
        engine::MaterialPropertyBlock block;
        block.SetColor("_BaseColor", engine::Color(1.0f, 0.0f, 0.0f, 1.0f));
        _Particle->SetPropertyBlock(block);
    }
    // Adding up steps, rather than multiplying total time by speed, keeps the particle from
    // jumping when its speed changes.
    _Progress += _SpeedMultiplier * deltaTime;
    transform().SetPosition(CurvePosition(_Progress));
}

void FlyingParticle01::SetIntensity(float v) {
    _StoredIntensityValue = v;
    // With v = 0.5 and a multiplier of 1 the trail narrows from 5 to 0.01.
    const float start = 10.0f * v * _WidthMultiplier;
    const float end = 0.01f * _WidthMultiplier;
    if (_TrailRenderer) _TrailRenderer->SetWidths(start, end);
    if (_TrailRendererNew) _TrailRendererNew->sizes = {start, end};
    const float dt = scene().time().deltaTime;
    // The lower bound keeps the particle creeping forward at zero intensity.
    const float target = engine::Clamp(3.0f * v, 0.01f, 100.0f);
    // A 0.02 second frame closes 6% of the gap; the clamp stops frames longer than a third of a
    // second from overshooting.
    _SpeedMultiplier += (target - _SpeedMultiplier) * engine::Clamp01(3.0f * dt);
}

void FlyingParticle01::SetColor(const engine::Color& c) {
    if (_ParticleModule) _ParticleModule->startColor = c;
    if (_TrailRenderer) _TrailRenderer->SetColors(c, c);
    if (_TrailRendererNew) _TrailRendererNew->colors = {c, c};
}

void FlyingParticle01::UpdateWidth(float w) {
    _WidthMultiplier = 2.0f * w;
    if (_ParticleModule) _ParticleModule->startSize = 100.0f * w;
}

void FlyingParticle01::Dump(nlohmann::json& out) const {
    Component::Dump(out);
    out["_Progress"] = _Progress;
    out["_SpeedMultiplier"] = _SpeedMultiplier;
    out["_WidthMultiplier"] = _WidthMultiplier;
    out["_StoredIntensityValue"] = _StoredIntensityValue;
}

}  // namespace auralume
