#pragma once

#include "engine/core/Math.h"

namespace engine {
class Camera;
class GameObject;
class Scene;
}  // namespace engine

namespace auralume {

// A visualizer camera on a black background that sees far enough for every kind's scene.
engine::Camera& AddCamera(engine::Scene& scene, engine::GameObject& parent, const char* name,
                          engine::Vec3 position, engine::Vec3 euler, float fov);

// The right eye of the dual-camera mode sits beside the left one; as its child it is shown and
// hidden with it, and follows it wherever the kind moves it.
engine::Camera& AddRightEye(engine::Scene& scene, engine::Camera& left);

}  // namespace auralume
