/*
 * Builds the two line-grid kinds from one shared recipe. GridTemplate fills in the name and
 * pictures at once, but creates the objects only when the returned template's build function runs.
 * The two public functions differ just in the visualizer type, the names, the preset count, the
 * line width curve and the cameras they pass.
 */
#include "scene/visualizers/LineGridTemplates.h"

#include <string>

#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "scene/visualizers/CustomizationCanvas.h"
#include "scene/visualizers/GlowLine.h"
#include "scene/visualizers/TemplateCameras.h"
#include "src/visualizers/Visualizer_LineGridAdvanced1.h"

namespace auralume {

namespace {

// One camera's placement under the visualizer's root; its position in the list becomes its camera
// index.
struct CameraPlace {
    const char* name;
    engine::Vec3 position, euler;
    float fov;
};

// Kind must be a component with the slider-set members used here, since the canvas builder takes
// it as a SliderSetVisualizer. The three strings are kept as bare pointers by the build function,
// so they must outlive the template; string literals do.
template <typename Kind>
VisualizerTemplate GridTemplate(const char* name, const char* presetKey, const char* thumbnail,
                                int presetCount, engine::Curve lineWidth,
                                std::vector<CameraPlace> cameras) {
    VisualizerTemplate t;
    t.name = name;
    t.ThemeThumbnail = thumbnail;
    // Pictures are numbered from 0: "theme_linegrid" with 3 presets gives theme_linegrid_0 to
    // theme_linegrid_2.
    for (int p = 0; p < presetCount; ++p)
        t.PresetThumbnails.push_back(std::string(thumbnail) + "_" + std::to_string(p));
    // A separate copy for the build function to capture, so that it does not capture the template
    // it is stored in.
    const std::vector<std::string> thumbnails = t.PresetThumbnails;
    t.build = [=](engine::Scene& scene, engine::GameObject* parent) -> engine::GameObject& {
        engine::GameObject& root = scene.CreateObject(std::string("Visualizer_") + name, parent);
        auto& v = root.AddComponent<Kind>();
        v.PREFERENCES_PRESET = presetKey;
        v.ThemeThumbnail = thumbnail;
        v.PresetThumbnails = thumbnails;
        // One magic entry per preset, so this list and the thumbnails always have equal length.
        v._MagicSlideData.assign(thumbnails.size(), MagicSliderEntry({0.0f, 1.0f}));
        v._LineRendererTemplate = GlowLineTemplate(lineWidth);
        // Both lists grow together, so a camera and its right-eye partner share an index.
        for (const CameraPlace& c : cameras) {
            engine::Camera& camera = AddCamera(scene, root, c.name, c.position, c.euler, c.fov);
            v.Cameras.push_back(&camera);
            v.SecondaryCameras.push_back(&AddRightEye(scene, camera));
        }
        BuildCustomizationCanvas(scene, root, v, SliderRanges{});
        return root;
    };
    return t;
}

}  // namespace

VisualizerTemplate LineGridVisualizerTemplate() {
    return GridTemplate<Visualizer_LineGrid>(
        "LineGrid", "KARV_AV3_PRESET_LINEGRID_PRESET", "theme_linegrid", 3,
        engine::Curve::Constant(1.0f),
        {{"Camera_Sweep", {157.5f, 260.0f, -250.0f}, {28.0f, 0.0f, 0.0f}, 50.0f},
         {"Camera_Field", {189.0f, 260.0f, -230.0f}, {34.0f, 0.0f, 0.0f}, 50.0f},
         {"Camera_Comb", {190.0f, 110.0f, -300.0f}, {14.0f, 0.0f, 0.0f}, 50.0f}});
}

// Five presets share three cameras, so preset and camera numbers are not interchangeable. The
// tunnel camera stands 600 above the centre, pitched 90 degrees to look straight down.
VisualizerTemplate LineGridAdvanced1VisualizerTemplate() {
    return GridTemplate<Visualizer_LineGridAdvanced1>(
        "LineGridAdvanced1", "KARV_AV3_PRESET_LINEGRIDADVANCED1_PRESET", "theme_linegridadvanced1",
        5,
        // The lines stand packed on the ring and spread outward: thin at the ring, so the
        // hundred-odd fronts do not melt into one white disc, full width further out.
        engine::Curve::Linear(0.3f, 1.0f),
        {{"Camera_Disc", {0.0f, 141.0f, -494.0f}, {18.0f, 0.0f, 0.0f}, 50.0f},
         {"Camera_Tunnel", {0.0f, 600.0f, 0.0f}, {90.0f, 0.0f, 0.0f}, 60.0f},
         {"Camera_Bowl", {0.0f, 410.0f, -660.0f}, {20.0f, 0.0f, 0.0f}, 50.0f}});
}

}  // namespace auralume
