#include "scene/visualizers/BarsTemplate.h"

#include <memory>

#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "scene/visualizers/BarMesh.h"
#include "scene/visualizers/CustomizationCanvas.h"
#include "scene/visualizers/TemplateCameras.h"
#include "src/visualizers/BarShader.h"
#include "src/visualizers/Visualizer_Bars.h"

namespace auralume {

VisualizerTemplate BarsVisualizerTemplate() {
    VisualizerTemplate t;
    t.name = "Bars";
    t.ThemeThumbnail = "theme_bars";
    t.PresetThumbnails = {"theme_bars_0", "theme_bars_1"};
    RegisterBarShader();
    // 1.4 units tall around its place, so a bar at height scale 50 stands from y 15 to 85.
    auto mesh = MakeBarMesh(-0.7f, 0.7f);
    t.build = [mesh](engine::Scene& scene, engine::GameObject* parent) -> engine::GameObject& {
        engine::GameObject& root = scene.CreateObject("Visualizer_Bars", parent);
        auto& v = root.AddComponent<Visualizer_Bars>();
        v.PREFERENCES_PRESET = "KARV_AV3_PRESET_BARS_PRESET";
        v.ThemeThumbnail = "theme_bars";
        v.PresetThumbnails = {"theme_bars_0", "theme_bars_1"};
        v._MagicSlideData = {MagicSliderEntry({0.0f, 1.0f}), MagicSliderEntry({0.0f, 1.0f})};
        v._BarBaseScale = 4.0f;
        // The bars' width and height come from the visualizer's scale slider.
        v._BarTemplate = BarTemplate(mesh, engine::Vec3(1.0f));

        // The row runs from x 0 to 315 with bars 15 to 85 high; the ring has radius 40.
        engine::Camera& row = AddCamera(scene, root, "Camera_Row", {157.5f, 67.0f, -330.0f},
                                        {3.0f, 0.0f, 0.0f}, 30.0f);
        engine::Camera& ring = AddCamera(scene, root, "Camera_Ring", {0.0f, 165.0f, -125.0f},
                                         {45.0f, 0.0f, 0.0f}, 50.0f);
        v.Cameras = {&row, &ring};
        v.SecondaryCameras = {&AddRightEye(scene, row), &AddRightEye(scene, ring)};

        BuildCustomizationCanvas(scene, root, v, SliderRanges{});
        return root;
    };
    return t;
}

}  // namespace auralume
