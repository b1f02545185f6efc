#include "scene/visualizers/ShockWaveTemplate.h"

#include <memory>

#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "scene/visualizers/BarMesh.h"
#include "scene/visualizers/TemplateCameras.h"
#include "src/visualizers/BarShader.h"
#include "src/visualizers/Visualizer_ShockWave.h"

namespace auralume {

VisualizerTemplate ShockWaveVisualizerTemplate() {
    VisualizerTemplate t;
    t.name = "ShockWave";
    t.ThemeThumbnail = "theme_shockwave";
    t.PresetThumbnails = {"theme_shockwave_0", "theme_shockwave_1"};
    RegisterBarShader();
    // Standing on the floor: the fill grows from the ground up.
    auto mesh = MakeBarMesh(0.0f, 1.0f);
    t.build = [mesh](engine::Scene& scene, engine::GameObject* parent) -> engine::GameObject& {
        engine::GameObject& root = scene.CreateObject("Visualizer_ShockWave", parent);
        auto& v = root.AddComponent<Visualizer_ShockWave>();
        v.PREFERENCES_PRESET = "KARV_AV3_PRESET_SHOCKWAVE_PRESET";
        v.ThemeThumbnail = "theme_shockwave";
        v.PresetThumbnails = {"theme_shockwave_0", "theme_shockwave_1"};
        v._BarTemplate = [mesh](engine::Scene& s, engine::GameObject* p) -> engine::GameObject& {
            engine::GameObject& bar = s.CreateObject("Bar", p);
            bar.transform().localScale = {3.0f, 40.0f, 3.0f};
            auto& renderer = bar.AddComponent<engine::MeshRenderer>();
            renderer.mesh = mesh;
            renderer.material = engine::Material(kBarShader);
            renderer.material.SetFloat("_Slider", 0.0f);
            renderer.material.SetFloat("_FillKnee", 0.5f);
            return bar;
        };

        // The row runs from x 0 to 315 with bars up to 40 high; the ring has radius 40.
        engine::Camera& row = AddCamera(scene, root, "Camera_Row", {157.5f, 30.0f, -300.0f},
                                        {2.0f, 0.0f, 0.0f}, 30.0f);
        engine::Camera& ring = AddCamera(scene, root, "Camera_Ring", {0.0f, 95.0f, -115.0f},
                                         {36.0f, 0.0f, 0.0f}, 50.0f);
        v.Cameras = {&row, &ring};
        v.SecondaryCameras = {&AddRightEye(scene, row), &AddRightEye(scene, ring)};
        return root;
    };
    return t;
}

}  // namespace auralume
