/*
 * Turns fed amounts and durations into random camera rotations that fade with the time left. Feed
 * raises the totals, Run takes the first step in the calling frame, and one endless sequence takes
 * the later ones through Step. They share isRunning, which Step clears when time runs out and
 * which makes the sequence idle until the next Run.
 */
#include "src/analysis/CameraShake.h"

#include <algorithm>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

namespace auralume {

namespace {
// The name of the owner's sequence that steps its shakes.
const std::string kStepsName = "Shake";

// Normalized linear interpolation along the shorter arc.
engine::Quat Nlerp(engine::Quat from, engine::Quat to, float t) {
    // q and -q are the same rotation; flipping one keeps the blend off the longer way round.
    if (glm::dot(from, to) < 0.0f) to = -to;
    return glm::normalize(from * (1.0f - t) + to * t);
}
}  // namespace

engine::Vec3 InsideUnitSphere(engine::Random& random) {
    // Draws from the cube until a point lands in the sphere, about two tries on average, which
    // avoids crowding points at the corners' directions.
    for (;;) {
        const engine::Vec3 p{random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f),
                             random.Range(-1.0f, 1.0f)};
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

void CameraShake::Feed(float amount, float duration) {
    smoothAmount = amount * amount;
    shakeAmount = std::min(shakeAmount + amount, maxAmount);
    shakeDuration = std::min(shakeDuration + duration, shakeDurationMax);
    // Rebases the fade on the new totals, so the next step's percentage is 1 again.
    startAmount = shakeAmount;
    startDuration = shakeDuration;
}

bool CameraShake::Step(engine::Transform& camera, float deltaTime, engine::Random& random) {
    if (shakeDuration <= 0.0f) {
        camera.SetEulerAngles(startRotation);
        isRunning = false;
        return false;
    }
    const engine::Vec3 r = InsideUnitSphere(random);
    // Taken before the fade below: 5 degrees over 0.03 s at 0.01 s frames turns by up to 5, 5,
    // then 3.33.
    const float a = shakeAmount;
    shakePercentage = shakeDuration / startDuration;
    shakeAmount = shakePercentage * startAmount;
    shakeDuration -= deltaTime;
    const engine::Quat target = engine::QuatFromEuler(
        {startRotation.x + r.x * a, startRotation.y + r.y * a, startRotation.z});
    if (smooth)
        camera.localRotation =
            Nlerp(camera.localRotation, target, engine::Clamp01(deltaTime * smoothAmount));
    else
        camera.localRotation = target;
    return true;
}

void CameraShake::DumpShake(nlohmann::json& out) const {
    out["startRotation"] = {startRotation.x, startRotation.y, startRotation.z};
    out["shakeAmount"] = shakeAmount;
    out["shakeDuration"] = shakeDuration;
    out["startAmount"] = startAmount;
    out["startDuration"] = startDuration;
    out["smoothAmount"] = smoothAmount;
    out["isRunning"] = isRunning;
}

void CameraShake::Run(engine::Component& owner, engine::Transform* camera, engine::Random& random) {
    // A sequence ends with its owner's activity; a shake it carried must then start over.
    if (isRunning && owner.IsSequenceRunning(kStepsName)) return;
    isRunning = false;
    if (!camera) return;
    // Starting without time left would only set the camera back to rest.
    if (shakeDuration <= 0.0f) {
        camera->SetEulerAngles(startRotation);
        return;
    }
    shakenCamera_ = camera;
    // Recorded so that a sequence resuming later in this same frame does not spend its time twice.
    kickFrame_ = owner.scene().time().frameCount;
    isRunning = Step(*camera, owner.scene().time().deltaTime, random);
    if (!owner.IsSequenceRunning(kStepsName)) owner.StartSequence(kStepsName, Steps(owner, random));
}

engine::Sequence CameraShake::Steps(engine::Component& owner, engine::Random& random) {
    const engine::Scene& scene = owner.scene();
    for (;;) {
        co_await engine::NextFrame{};
        if (isRunning && shakenCamera_ && scene.time().frameCount != kickFrame_)
            isRunning = Step(*shakenCamera_, scene.time().deltaTime, random);
    }
}

}  // namespace auralume
