#include "scene/visualizers/LineWaveTemplate.h"

#include "engine/core/Scene.h"
#include "engine/render/LineRenderer.h"
#include "scene/visualizers/CustomizationCanvas.h"
#include "scene/visualizers/TemplateCameras.h"
#include "src/visualizers/Visualizer_LineWave.h"

namespace auralume {

VisualizerTemplate LineWaveVisualizerTemplate() {
    VisualizerTemplate t;
    t.name = "LineWave";
    t.ThemeThumbnail = "theme_linewave";
    t.PresetThumbnails = {"theme_linewave_0", "theme_linewave_1"};
    t.build = [](engine::Scene& scene, engine::GameObject* parent) -> engine::GameObject& {
        engine::GameObject& root = scene.CreateObject("Visualizer_LineWave", parent);
        auto& v = root.AddComponent<Visualizer_LineWave>();
        v.PREFERENCES_PRESET = "KARV_AV3_PRESET_LINEWAVE_PRESET";
        v.ThemeThumbnail = "theme_linewave";
        v.PresetThumbnails = {"theme_linewave_0", "theme_linewave_1"};
        v._MagicSlideData = {MagicSliderEntry({0.0f, 1.0f}), MagicSliderEntry({0.0f, 1.0f})};
        v._LineRendererTemplate = [](engine::Scene& s,
                                     engine::GameObject* p) -> engine::GameObject& {
            engine::GameObject& o = s.CreateObject("Line", p);
            auto& line = o.AddComponent<engine::LineRenderer>();
            line.useWorldSpace = true;
            // Blended, not added: the forty rows meet along the base line, where their sum
            // would be a white bar.
            line.material.blendMode = engine::BlendMode::Alpha;
            return o;
        };

        // The waves run from x 0 to 645 about the base line y 0; rows step back in depth by
        // −8 to 7.8 with the magic slider. Camera 0 looks at them from the front and a little
        // above, so a deep stack recedes up the screen; camera 2 faces the single plane.
        engine::Camera& front = AddCamera(scene, root, "Camera_Stack", {322.0f, 62.0f, 390.0f},
                                          {8.0f, 180.0f, 0.0f}, 60.0f);
        engine::Camera& side = AddCamera(scene, root, "Camera_Side", {-260.0f, 120.0f, 160.0f},
                                         {12.0f, 120.0f, 0.0f}, 60.0f);
        engine::Camera& plane = AddCamera(scene, root, "Camera_Plane", {264.0f, 0.0f, 330.0f},
                                          {0.0f, 180.0f, 0.0f}, 60.0f);
        v.Cameras = {&front, &side, &plane};
        v.SecondaryCameras = {&AddRightEye(scene, front), &AddRightEye(scene, side),
                              &AddRightEye(scene, plane)};

        BuildCustomizationCanvas(scene, root, v, SliderRanges{});
        return root;
    };
    return t;
}

}  // namespace auralume
