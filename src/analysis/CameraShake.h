#pragma once

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Math.h"
#include "engine/core/Sequence.h"

namespace engine {
class Random;
class Scene;
class Transform;
}  // namespace engine

namespace auralume {

// The bass-triggered camera shake: strong bass feeds amount and time, and a running shake turns
// the camera by random angles that die away with the remaining time. Shared by the camera
// component and the shock-wave visualizer, which both carry these fields.
struct CameraShake {
    engine::Vec3 startRotation{0.0f};
    float maxAmount = 5.0f;
    float shakeDurationMax = 0.03f;
    float bassTreshold = 0.85f;
    float shakeAmount = 5.0f;
    // Slightly below 0, so a camera that never heard bass still resets on its first step.
    float shakeDuration = -0.0031700691f;
    float shakePercentage = 0.0f;
    float startAmount = 0.0f;
    float startDuration = 0.0f;
    bool isRunning = false;
    bool smooth = true;
    float smoothAmount = 0.0f;

    // What a bass level feeds: amount and duration, both 0 at or below the threshold.
    float BassAmount(float bass) const { return bass > bassTreshold ? shakeAmount * bass : 0.0f; }
    float BassDuration(float bass) const {
        return bass > bassTreshold ? bass - bassTreshold : 0.0f;
    }

    // Adds to the running shake, within its bounds; the caller starts the sequence if none runs.
    void Feed(float amount, float duration);

    // One frame of the shake. Returns false once the time is used up, after turning the camera
    // back to its rest rotation.
    bool Step(engine::Transform& camera, float deltaTime, engine::Random& random);

    void DumpShake(nlohmann::json& out) const;
};

// Runs Step once now and then once per frame until it ends; `camera`, `shake` and `random`
// must outlive it (they belong to the sequence's owner).
engine::Sequence ShakeSequence(CameraShake& shake, engine::Transform& camera,
                               const engine::Scene& scene, engine::Random& random);

// A uniformly random point inside the unit sphere.
engine::Vec3 InsideUnitSphere(engine::Random& random);

}  // namespace auralume
