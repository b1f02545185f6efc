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

namespace {

// The dark glassy floor the reflections are seen through, one disc under both the row and the
// ring: its middle, radius and how much it covers there.
const engine::Vec4 kFloorFade{157.5f, 0.0f, 260.0f, 0.55f};

}  // namespace

VisualizerTemplate ShockWaveVisualizerTemplate() {
    VisualizerTemplate t;
    t.name = "ShockWave";
    t.ThemeThumbnail = "theme_shockwave";
    t.PresetThumbnails = {"theme_shockwave_0", "theme_shockwave_1"};
    RegisterBarShader();
    // Standing on the floor: the fill grows from the ground up, mirrored in a dark floor below.
    auto mesh = MakeReflectedBarMesh(0.35f);
    t.build = [mesh](engine::Scene& scene, engine::GameObject* parent) -> engine::GameObject& {
        engine::GameObject& root = scene.CreateObject("Visualizer_ShockWave", parent);
        auto& v = root.AddComponent<Visualizer_ShockWave>();
        v.PREFERENCES_PRESET = "KARV_AV3_PRESET_SHOCKWAVE_PRESET";
        v.ThemeThumbnail = "theme_shockwave";
        v.PresetThumbnails = {"theme_shockwave_0", "theme_shockwave_1"};
        // The floor lies over the reflections only, so the bars draw it themselves.
        v._BarTemplate = [bar = BarTemplate(mesh, {3.2f, 50.0f, 3.2f})](
                             engine::Scene& s, engine::GameObject* p) -> engine::GameObject& {
            engine::GameObject& o = bar(s, p);
            if (auto* r = o.GetComponent<engine::MeshRenderer>())
                r->material.SetVector("_FloorFade", kFloorFade);
            return o;
        };

        // The row runs from x 0 to 315 with bars up to 50 high over their reflection; the ring
        // has radius 40. Both cameras keep some of the mirrored floor in view. The row's narrow
        // lens loses more width than it gains when the split screen halves it, so the camera
        // stands back far enough for the whole row to fit each half.
        engine::Camera& row = AddCamera(scene, root, "Camera_Row", {157.5f, 22.0f, -450.0f},
                                        {1.0f, 0.0f, 0.0f}, 30.0f);
        engine::Camera& ring = AddCamera(scene, root, "Camera_Ring", {0.0f, 58.0f, -150.0f},
                                         {17.0f, 0.0f, 0.0f}, 50.0f);
        v.Cameras = {&row, &ring};
        v.SecondaryCameras = {&AddRightEye(scene, row), &AddRightEye(scene, ring)};
        return root;
    };
    return t;
}

}  // namespace auralume
