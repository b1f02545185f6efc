#pragma once

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Math.h"
#include "engine/core/Sequence.h"

namespace engine {
class Component;
class Random;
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

    // Adds to the running shake, within its bounds; Run then carries it out.
    void Feed(float amount, float duration);

    // After a Feed: with time left and no shake running, one starts on `camera` with its first
    // step at once; without time left the camera rests. The later steps come once per frame
    // from a single sequence of `owner`, kept between shakes, so a kick allocates nothing once
    // the first has started it. `owner` and `random` must outlive the shake.
    void Run(engine::Component& owner, engine::Transform* camera, engine::Random& random);

    // One frame of the shake. Returns false once the time is used up, after turning the camera
    // back to its rest rotation.
    bool Step(engine::Transform& camera, float deltaTime, engine::Random& random);

    void DumpShake(nlohmann::json& out) const;

  private:
    engine::Sequence Steps(engine::Component& owner, engine::Random& random);

    engine::Transform* shakenCamera_ = nullptr;
    // The frame whose step Run took, so the sequence does not step that frame again.
    int64_t kickFrame_ = -1;
};

// A uniformly random point inside the unit sphere.
engine::Vec3 InsideUnitSphere(engine::Random& random);

}  // namespace auralume
