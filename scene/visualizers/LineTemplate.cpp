/*
 * Fills in a template record whose build callback makes one visualizer root, instantiates the glow
 * line under it and wires up two cameras with right-eye partners. Nothing is added to a scene
 * until the callback runs, and each run makes its own objects. The thumbnail names are written
 * both on the record and on the component, so a change to one needs the same change to the other.
 */
#include "scene/visualizers/LineTemplate.h"

#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "scene/visualizers/GlowLine.h"
#include "scene/visualizers/TemplateCameras.h"
#include "src/visualizers/Visualizer_Line.h"

namespace auralume {

VisualizerTemplate LineVisualizerTemplate() {
    VisualizerTemplate t;
    t.name = "Line";
    t.ThemeThumbnail = "theme_line";
    t.PresetThumbnails = {"theme_line_0", "theme_line_1", "theme_line_2"};
    t.build = [](engine::Scene& scene, engine::GameObject* parent) -> engine::GameObject& {
        engine::GameObject& root = scene.CreateObject("Visualizer_Line", parent);
        auto& v = root.AddComponent<Visualizer_Line>();
        v.PREFERENCES_PRESET = "KARV_AV3_PRESET_LINE1_PRESET";
        v.ThemeThumbnail = "theme_line";
        v.PresetThumbnails = {"theme_line_0", "theme_line_1", "theme_line_2"};
        engine::GameObject& line = scene.Instantiate(GlowLineTemplate(), &root);
        // The gradient below is written through this pointer without a check, so the lookup has to
        // succeed.
        v._LineRenderer = line.GetComponent<engine::LineRenderer>();
        // The line's own colours: the low bands warm, the high ones cool.
        v._LineRenderer->colorGradient = engine::Gradient({{engine::Color(1.0f, 0.35f, 0.1f), 0.0f},
                                                           {engine::Color(1.0f, 0.1f, 0.6f), 0.4f},
                                                           {engine::Color(0.2f, 0.6f, 1.0f), 1.0f}},
                                                          {{1.0f, 0.0f}, {1.0f, 1.0f}});
        engine::Camera& front = AddCamera(scene, root, "Camera_Front", {97.0f, 25.0f, -140.0f},
                                          {0.0f, 0.0f, 0.0f}, 50.0f);
        // Pitched 12 degrees down from y 60, the view centre drops about 38 over 180 units and
        // meets z 0 near y 22, close to the front camera's 25.
        engine::Camera& low = AddCamera(scene, root, "Camera_Low", {97.0f, 60.0f, -180.0f},
                                        {12.0f, 0.0f, 0.0f}, 50.0f);
        v.Cameras = {&front, &low};
        // Same order as Cameras, so one index picks a camera and its partner.
        v.SecondaryCameras = {&AddRightEye(scene, front), &AddRightEye(scene, low)};
        return root;
    };
    return t;
}

}  // namespace auralume
