#include "scene/visualizers/BarsTemplate.h"

#include <memory>

#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "scene/visualizers/CustomizationCanvas.h"
#include "src/visualizers/BarShader.h"
#include "src/visualizers/Visualizer_Bars.h"

namespace auralume {

namespace {

// A box 1.4 units tall (so a bar at height scale 50 stands from y 15 to 85 around its place at
// 50), whose uv.y is the height on every face, so the bar shader's fill cuts all four walls at the
// same level; the top face sits at 1 and shows only on a full bar, the open top of a lower fill
// shows the lit inner walls. Faces are shaded by vertex colour: the top brightest, the sides
// darker than the front, so the ring reads as solid blocks.
std::shared_ptr<engine::Mesh> MakeBarMesh() {
    constexpr float kHalfHeight = 0.7f;
    auto m = std::make_shared<engine::Mesh>();
    auto face = [&](engine::Vec3 corner, engine::Vec3 u, engine::Vec3 v, engine::Vec3 normal,
                    float shade) {
        const auto base = static_cast<uint32_t>(m->vertices.size());
        const engine::Vec3 corners[4] = {corner, corner + u, corner + u + v, corner + v};
        for (const engine::Vec3& p : corners) {
            const float height = (p.y + kHalfHeight) / (2.0f * kHalfHeight);
            m->vertices.push_back(p);
            m->normals.push_back(normal);
            m->uv.push_back({p.x + 0.5f, height});
            m->uv2.push_back({p.z + 0.5f, height});
            m->colors.push_back({shade, shade, shade, 1.0f});
        }
        m->triangles.insert(m->triangles.end(),
                            {base, base + 1, base + 2, base, base + 2, base + 3});
    };
    const float h = 0.5f, y = kHalfHeight;
    const engine::Vec3 up{0.0f, 2.0f * y, 0.0f};
    face({-h, -y, -h}, {1, 0, 0}, up, {0, 0, -1}, 1.0f);
    face({h, -y, h}, {-1, 0, 0}, up, {0, 0, 1}, 0.8f);
    face({-h, -y, h}, {0, 0, -1}, up, {-1, 0, 0}, 0.65f);
    face({h, -y, -h}, {0, 0, 1}, up, {1, 0, 0}, 0.65f);
    face({-h, y, -h}, {1, 0, 0}, {0, 0, 1}, {0, 1, 0}, 1.0f);
    face({-h, -y, h}, {1, 0, 0}, {0, 0, -1}, {0, -1, 0}, 0.4f);
    return m;
}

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

// The right eye sits beside the left one; as its child it is shown and hidden with it.
engine::Camera& AddRightEye(engine::Scene& scene, engine::Camera& left) {
    engine::GameObject& o = scene.CreateObject("Right", &left.gameObject());
    o.transform().localPosition = {2.0f, 0.0f, 0.0f};
    auto& camera = o.AddComponent<engine::Camera>();
    camera.fieldOfView = left.fieldOfView;
    camera.clearColor = left.clearColor;
    camera.farClip = left.farClip;
    camera.SetEnabled(false);
    return camera;
}

}  // namespace

VisualizerTemplate BarsVisualizerTemplate() {
    VisualizerTemplate t;
    t.name = "Bars";
    t.ThemeThumbnail = "theme_bars";
    t.PresetThumbnails = {"theme_bars_0", "theme_bars_1"};
    RegisterBarShader();
    auto mesh = MakeBarMesh();
    t.build = [mesh](engine::Scene& scene, engine::GameObject* parent) -> engine::GameObject& {
        engine::GameObject& root = scene.CreateObject("Visualizer_Bars", parent);
        auto& v = root.AddComponent<Visualizer_Bars>();
        v.PREFERENCES_PRESET = "KARV_AV3_PRESET_BARS_PRESET";
        v.ThemeThumbnail = "theme_bars";
        v.PresetThumbnails = {"theme_bars_0", "theme_bars_1"};
        v._MagicSlideData = {MagicSliderEntry({0.0f, 1.0f}), MagicSliderEntry({0.0f, 1.0f})};
        v._BarBaseScale = 4.0f;
        v._BarTemplate = [mesh](engine::Scene& s, engine::GameObject* p) -> engine::GameObject& {
            engine::GameObject& bar = s.CreateObject("Bar", p);
            auto& renderer = bar.AddComponent<engine::MeshRenderer>();
            renderer.mesh = mesh;
            renderer.material = engine::Material(kBarShader);
            renderer.material.SetFloat("_Slider", 0.0f);
            // Quiet passages still move the short bars; loud ones ease into the top.
            renderer.material.SetFloat("_FillKnee", 0.5f);
            return bar;
        };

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
