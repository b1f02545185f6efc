/*
 * Creates camera objects with shared clear colour and far clip, either from Euler angles or aimed
 * at a point, and adds right-eye partners to them. The aimed version builds on the plain one and
 * then replaces its rotation.
 */
#include "scene/visualizers/TemplateCameras.h"

#include "engine/core/Scene.h"
#include "engine/render/Camera.h"

namespace auralume {

engine::Camera& AddCamera(engine::Scene& scene, engine::GameObject& parent, const char* name,
                          engine::Vec3 position, engine::Vec3 euler, float fov) {
    engine::GameObject& o = scene.CreateObject(name, &parent);
    o.transform().SetPosition(position);
    o.transform().SetEulerAngles(euler);
    auto& camera = o.AddComponent<engine::Camera>();
    camera.fieldOfView = fov;
    camera.clearColor = engine::Color(0.0f, 0.0f, 0.0f, 1.0f);
    camera.farClip = 2000.0f;
    return camera;
}

engine::Camera& AddLookingCamera(engine::Scene& scene, engine::GameObject& parent, const char* name,
                                 engine::Vec3 position, engine::Vec3 target, float fov) {
    engine::Camera& camera = AddCamera(scene, parent, name, position, engine::Vec3(0.0f), fov);
    // The target must differ from the position, since their difference is the view direction.
    camera.transform().SetRotation(engine::LookRotation(target - position, engine::kUp));
    return camera;
}

engine::Camera& AddRightEyeCamera(engine::Scene& scene, engine::Camera& left, float separation) {
    engine::GameObject& o = scene.CreateObject("Right", &left.gameObject());
    // The offset is along the left camera's own x axis, so the eyes stay side by side however it
    // turns.
    o.transform().localPosition = {separation, 0.0f, 0.0f};
    auto& camera = o.AddComponent<engine::Camera>();
    // Copied once: later changes to the left camera's lens settings do not reach this one.
    camera.fieldOfView = left.fieldOfView;
    camera.clearColor = left.clearColor;
    camera.farClip = left.farClip;
    camera.SetEnabled(false);
    return camera;
}

engine::Camera& AddRightEye(engine::Scene& scene, engine::Camera& left) {
    return AddRightEyeCamera(scene, left, 2.0f);
}

}  // namespace auralume
