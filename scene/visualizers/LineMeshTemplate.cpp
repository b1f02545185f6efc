#include "scene/visualizers/LineMeshTemplate.h"

#include "engine/core/Scene.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "scene/visualizers/CustomizationCanvas.h"
#include "scene/visualizers/PalmTreeMesh.h"
#include "scene/visualizers/RetroBackdrop.h"
#include "scene/visualizers/TemplateCameras.h"
#include "src/visualizers/PlainColorShader.h"
#include "src/visualizers/Visualizer_LineMesh.h"

namespace auralume {

VisualizerTemplate LineMeshVisualizerTemplate() {
    VisualizerTemplate t;
    t.name = "LineMesh";
    t.ThemeThumbnail = "theme_linemesh";
    t.PresetThumbnails = {"theme_linemesh_0"};
    auto palm = MakePalmTreeMesh();
    auto sky = MakeSkyMesh();
    auto sunDisc = MakeStripedSunMesh(190.0f);
    auto road = MakeRoadMesh(22.0f, 330.0f);
    auto dashes = MakeRoadDashesMesh(7.0f, 16.0f, 330.0f);
    t.build = [palm, sky, sunDisc, road, dashes](
                  engine::Scene& scene, engine::GameObject* parent) -> engine::GameObject& {
        engine::GameObject& root = scene.CreateObject("Visualizer_LineMesh", parent);
        auto& v = root.AddComponent<Visualizer_LineMesh>();
        v.PREFERENCES_PRESET = "KARV_AV3_PRESET_LINEMESH_PRESET";
        v.ThemeThumbnail = "theme_linemesh";
        v.PresetThumbnails = {"theme_linemesh_0"};
        v._MagicSlideData = {MagicSliderEntry({0.0f, 1.0f})};
        v._LineRendererTemplate = [](engine::Scene& s,
                                     engine::GameObject* p) -> engine::GameObject& {
            engine::GameObject& o = s.CreateObject("Line", p);
            auto& line = o.AddComponent<engine::LineRenderer>();
            line.useWorldSpace = true;
            // The road's lines and the quiet rows are straight.
            line.dropStraightRuns = true;
            return o;
        };

        // The surface sits a little below its lines so the grid is never buried in it; it is
        // drawn before the lines and hides the grid behind a hill.
        engine::GameObject& surface = scene.CreateObject("Surface", &root);
        surface.transform().localPosition = {0.0f, -0.4f, 0.0f};
        auto& surfaceRenderer = surface.AddComponent<engine::MeshRenderer>();
        // One colour: the mesh has none per vertex, and the fill is most of the frame.
        RegisterPlainColorShader();
        surfaceRenderer.material = engine::Material(kPlainColorShader);
        // The camera stays above the field, so it sees the underside only where a nearer hill
        // hides it.
        surfaceRenderer.material.cullBackFaces = true;
        surfaceRenderer.material.SetMainColor(engine::Color(0.035f, 0.0f, 0.07f));
        v._MeshFilter = &surfaceRenderer;

        // Opaque parts draw nearest first, so the depth test turns away what they hide before it
        // is shaded: the road and the palms (ordered by the visualizer as they glide), then the
        // surface, the sun and, only where nothing else is, the sky.
        surfaceRenderer.sortingOrder = Visualizer_LineMesh::kSurfaceOrder;
        auto unlit = [&scene, &root](const char* name, std::shared_ptr<engine::Mesh> mesh,
                                     engine::Vec3 position, int order) -> engine::GameObject& {
            engine::GameObject& o = scene.CreateObject(name, &root);
            o.transform().localPosition = position;
            auto& renderer = o.AddComponent<engine::MeshRenderer>();
            renderer.mesh = std::move(mesh);
            renderer.material = engine::Material(engine::shaders::kUnlitColor);
            renderer.sortingOrder = order;
            return o;
        };
        // Beyond the far end of the land: the sky and a low sun over the road's vanishing point.
        unlit("Sky", sky, {240.0f, 0.0f, -900.0f}, Visualizer_LineMesh::kSurfaceOrder + 2);
        unlit("Sun", sunDisc, {240.0f, 105.0f, -880.0f}, Visualizer_LineMesh::kSurfaceOrder + 1);
        // The road runs between the palm rows, above the flat middle's grid lines so its
        // markings stay clean; the dashes run towards the viewer with the palms. They draw after
        // the road, which they lie on.
        engine::GameObject& roadObject =
            unlit("Road", road, {240.0f, 0.6f, 0.0f}, Visualizer_LineMesh::kRoadOrder);
        engine::GameObject& dashObject = scene.CreateObject("Dashes", &roadObject);
        dashObject.transform().localPosition = {0.0f, 0.03f, 0.0f};
        auto& dashRenderer = dashObject.AddComponent<engine::MeshRenderer>();
        dashRenderer.mesh = dashes;
        dashRenderer.material = engine::Material(engine::shaders::kUnlitColor);
        dashRenderer.sortingOrder = Visualizer_LineMesh::kRoadOrder + 1;
        auto& scroll = dashObject.AddComponent<RoadScroll>();
        scroll.speed = v._PalmSpeed;
        scroll.period = 16.0f;

        v._PalmTreeTemplate = [palm](engine::Scene& s,
                                     engine::GameObject* p) -> engine::GameObject& {
            engine::GameObject& o = s.CreateObject("PalmTree", p);
            auto& renderer = o.AddComponent<engine::MeshRenderer>();
            renderer.mesh = palm;
            renderer.material = engine::Material("Lit/Color");
            renderer.material.SetColor("_AmbientColor", engine::Color(0.22f, 0.12f, 0.3f));
            return o;
        };

        // Low sunlight from behind the viewer, warm and a little magenta like the sky.
        engine::GameObject& sun = scene.CreateObject("Light", &root);
        sun.transform().SetEulerAngles({30.0f, 200.0f, 0.0f});
        auto& light = sun.AddComponent<engine::Light>();
        light.color = engine::Color(1.0f, 0.78f, 0.85f);
        light.intensity = 1.1f;

        // At the near end of the road, looking down it; the magic slider raises and tilts it.
        engine::Camera& camera = AddCamera(scene, root, "Camera_Road", {240.0f, 16.5f, 315.0f},
                                           {5.0f, 180.0f, 0.0f}, 60.0f);
        v.Cameras = {&camera};
        v.SecondaryCameras = {&AddRightEye(scene, camera)};

        BuildCustomizationCanvas(scene, root, v, SliderRanges{});
        return root;
    };
    return t;
}

}  // namespace auralume
