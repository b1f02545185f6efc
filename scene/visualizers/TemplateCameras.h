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

// The same camera at a world position, looking at a point.
engine::Camera& AddLookingCamera(engine::Scene& scene, engine::GameObject& parent, const char* name,
                                 engine::Vec3 position, engine::Vec3 target, float fov);

// The right eye of the dual-camera mode: a disabled camera beside the left one, as its child so
// it is shown, hidden and moved with it wherever the kind moves it.
engine::Camera& AddRightEyeCamera(engine::Scene& scene, engine::Camera& left, float separation);

// The right eye two units beside the left one.
engine::Camera& AddRightEye(engine::Scene& scene, engine::Camera& left);

}  // namespace auralume
