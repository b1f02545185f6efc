#pragma once

#include "engine/core/Math.h"

namespace engine {
class Camera;
class GameObject;
class Scene;
}  // namespace engine

namespace auralume {

// A visualizer camera at a world position looking at a point, black background, far clip 2000.
engine::Camera& AddLookingCamera(engine::Scene& scene, engine::GameObject& parent, const char* name,
                                 engine::Vec3 position, engine::Vec3 target, float fov);

// The right eye of the dual-camera mode: a disabled camera beside the left one, as its child so it
// is shown, hidden and moved with it.
engine::Camera& AddRightEyeCamera(engine::Scene& scene, engine::Camera& left, float separation);

}  // namespace auralume
