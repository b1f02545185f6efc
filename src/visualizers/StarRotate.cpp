/*
 * Rotates the object about a unit axis that drifts by small random steps. Start picks the first
 * axis; Update nudges it, restores its length and turns by _Speed. Seed before Start to make the
 * whole path repeatable.
 */
#include "src/visualizers/StarRotate.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <numbers>

#include "engine/core/Scene.h"

namespace auralume {

engine::Vec3 StarRotate::OnUnitSphere(engine::Random& random) {
    // Slices of equal height on a sphere have equal area, so a uniform z gives uniform points.
    const float z = random.Range(-1.0f, 1.0f);
    const float a = random.Range(0.0f, 2.0f * std::numbers::pi_v<float>);
    const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {r * std::cos(a), r * std::sin(a), z};
}

void StarRotate::Start() {
    _AxisShift = OnUnitSphere(random_);
}

void StarRotate::Update() {
    const float dt = scene().time().deltaTime;
    _AxisShift += OnUnitSphere(random_) * _AxisShiftSpeed * dt;
    const float length = glm::length(_AxisShift);
    // A near-zero sum has no usable direction, so this frame's turn is skipped.
    _AxisShift = length < 1e-5f ? engine::Vec3(0.0f) : _AxisShift / length;
    if (length < 1e-5f) return;
    auto& t = transform();
    t.localRotation =
        glm::normalize(t.localRotation * glm::angleAxis(glm::radians(_Speed * dt), _AxisShift));
}

void StarRotate::Dump(nlohmann::json& out) const {
    Component::Dump(out);
    out["_Speed"] = _Speed;
    out["_AxisShiftSpeed"] = _AxisShiftSpeed;
    out["_AxisShift"] = {_AxisShift.x, _AxisShift.y, _AxisShift.z};
}

}  // namespace auralume
