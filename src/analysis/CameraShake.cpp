/*
 * Feed raises a strength and a remaining time, both capped, and Step spends the time frame by
 * frame while turning the camera by random offsets around startRotation. ShakeSequence drives Step
 * and marks the shake as running until the time is gone. A later Feed changes the same fields, so
 * it extends the running shake and needs no second sequence.
 */
#include "src/analysis/CameraShake.h"

#include <algorithm>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

namespace auralume {

namespace {
// Normalized linear interpolation along the shorter arc.
engine::Quat Nlerp(engine::Quat from, engine::Quat to, float t) {
    // q and -q are the same rotation, so flipping the sign on a negative dot product avoids the
    // long way round.
    if (glm::dot(from, to) < 0.0f) to = -to;
    return glm::normalize(from * (1.0f - t) + to * t);
}
}  // namespace

engine::Vec3 InsideUnitSphere(engine::Random& random) {
    // Draws from the enclosing cube until a point falls in the sphere, which keeps the density
    // even. About 52% of draws pass, so the number of random values used varies.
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
    // Step measures its decay from these two values, so each feed restarts the ratio at 1.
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
    // This frame turns by the strength from before the update; the reduced one counts from the
    // next frame.
    const float a = shakeAmount;
    shakePercentage = shakeDuration / startDuration;
    // With startAmount 4, startDuration 0.03 and 0.015 left, the ratio is 0.5 and the next
    // strength 2.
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

engine::Sequence ShakeSequence(CameraShake& shake, engine::Transform& camera,
                               const engine::Scene& scene, engine::Random& random) {
    shake.isRunning = true;
    while (shake.Step(camera, scene.time().deltaTime, random)) co_await engine::NextFrame{};
}

}  // namespace auralume
