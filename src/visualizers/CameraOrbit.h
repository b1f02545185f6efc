#pragma once

#include "engine/core/Math.h"

namespace engine {
class Transform;
}

namespace auralume {

// A three-axis Lissajous orbit: after `cycles` orbits the camera stands at
// (dim.x cos(a cos.x), dim.y sin(a cos.y), dim.z sin(a cos.z)) from the centre, a = 2π cycles.
engine::Vec3 OrbitOffset(const engine::Vec3& dim, const engine::Vec3& cos, float cycles);

// Puts the camera on the orbit and turns it to look at the centre raised by yLook, world up.
void PlaceOnOrbit(engine::Transform& camera, const engine::Vec3& centre, const engine::Vec3& dim,
                  const engine::Vec3& cos, float cycles, float yLook);

}  // namespace auralume
