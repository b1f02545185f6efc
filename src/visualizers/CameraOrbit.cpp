/*
 * Computes a point on the orbit, moves the camera there and then aims it.
 */
#include "src/visualizers/CameraOrbit.h"

#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <numbers>

#include "engine/core/Transform.h"

namespace auralume {

// At 0 cycles the offset is (dim.x, 0, 0); with cos all 1, a quarter cycle gives (0, dim.y,
// dim.z).
engine::Vec3 OrbitOffset(const engine::Vec3& dim, const engine::Vec3& cos, float cycles) {
    const float a = 2.0f * std::numbers::pi_v<float> * cycles;
    return {dim.x * std::cos(a * cos.x), dim.y * std::sin(a * cos.y), dim.z * std::sin(a * cos.z)};
}

void PlaceOnOrbit(engine::Transform& camera, const engine::Vec3& centre, const engine::Vec3& dim,
                  const engine::Vec3& cos, float cycles, float yLook) {
    camera.SetPosition(centre + OrbitOffset(dim, cos, cycles));
    // Measured from the position just set. A near-zero view has no direction to normalize, so the
    // old rotation then stays.
    const engine::Vec3 view = centre + engine::Vec3(0.0f, yLook, 0.0f) - camera.position();
    // The engine is left-handed with +z forward, as the left-handed look rotation assumes.
    if (glm::dot(view, view) > 1e-8f)
        camera.SetRotation(glm::quatLookAtLH(glm::normalize(view), engine::kUp));
}

}  // namespace auralume
