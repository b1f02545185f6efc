#include "engine/core/Math.h"

#include <cmath>

namespace engine {
namespace {

Quat AxisAngle(const Vec3& axis, float degrees) {
    const float half = glm::radians(degrees) * 0.5f;
    const float s = std::sin(half);
    return Quat(std::cos(half), axis.x * s, axis.y * s, axis.z * s);
}

float Wrap360(float deg) {
    float d = std::fmod(deg, 360.0f);
    if (d < 0.0f) d += 360.0f;
    if (d >= 360.0f) d -= 360.0f;
    return d;
}

}  // namespace

Quat QuatFromEuler(const Vec3& degrees) {
    // Applied z first, then x, then y: q = qy * qx * qz.
    return AxisAngle(kUp, degrees.y) * AxisAngle(kRight, degrees.x) *
           AxisAngle(kForward, degrees.z);
}

Quat LookRotation(const Vec3& forward, const Vec3& up) {
    if (glm::dot(forward, forward) < 1e-12f) return Quat(1.0f, 0.0f, 0.0f, 0.0f);
    const Vec3 f = glm::normalize(forward);
    Vec3 right = glm::cross(up, f);
    // Looking straight along up: any right will do.
    if (glm::dot(right, right) < 1e-12f) right = glm::cross(kForward, f);
    if (glm::dot(right, right) < 1e-12f) right = kRight;
    right = glm::normalize(right);
    const glm::mat3 m(right, glm::cross(f, right), f);
    return glm::normalize(glm::quat_cast(m));
}

Vec3 EulerFromQuat(const Quat& q) {
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // With R = Ry * Rx * Rz: m[2][1] (column 2, row 1) = -sin(x).
    const float sx = glm::clamp(-m[2][1], -1.0f, 1.0f);
    const float x = std::asin(sx);
    float y;
    float z;
    if (std::abs(sx) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: fold all of the rotation into y.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}

}  // namespace engine
