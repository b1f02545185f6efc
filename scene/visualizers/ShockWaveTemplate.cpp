#include "scene/visualizers/ShockWaveTemplate.h"

#include <cmath>
#include <cstdint>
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

// A black disc, half covering in the middle and fading out towards its rim.
std::shared_ptr<engine::Mesh> MakeFloorMesh(float radius) {
    auto m = std::make_shared<engine::Mesh>();
    constexpr int kSegments = 48;
    constexpr int kRings = 6;
    m->vertices.push_back({0.0f, 0.0f, 0.0f});
    m->colors.push_back({0.0f, 0.0f, 0.0f, 0.55f});
    for (int r = 1; r <= kRings; ++r) {
        const float t = static_cast<float>(r) / kRings;
        for (int s = 0; s < kSegments; ++s) {
            const float a = 6.2831853f * static_cast<float>(s) / kSegments;
            m->vertices.push_back({radius * t * std::cos(a), 0.0f, radius * t * std::sin(a)});
            m->colors.push_back({0.0f, 0.0f, 0.0f, 0.55f * (1.0f - t * t)});
        }
    }
    auto at = [](int ring, int s) {
        return ring == 0 ? 0u : static_cast<uint32_t>(1 + (ring - 1) * kSegments + s % kSegments);
    };
    for (int r = 0; r < kRings; ++r)
        for (int s = 0; s < kSegments; ++s) {
            if (r == 0) {
                m->triangles.insert(m->triangles.end(), {0u, at(1, s), at(1, s + 1)});
            } else {
                m->triangles.insert(m->triangles.end(),
                                    {at(r, s), at(r + 1, s), at(r, s + 1), at(r, s + 1),
                                     at(r + 1, s), at(r + 1, s + 1)});
            }
        }
    m->RecalculateNormals();
    return m;
}

}  // namespace

VisualizerTemplate ShockWaveVisualizerTemplate() {
    VisualizerTemplate t;
    t.name = "ShockWave";
    t.ThemeThumbnail = "theme_shockwave";
    t.PresetThumbnails = {"theme_shockwave_0", "theme_shockwave_1"};
    RegisterBarShader();
    // Standing on the floor: the fill grows from the ground up, mirrored in a dark floor below.
    auto mesh = MakeReflectedBarMesh(0.35f);
    auto floorMesh = MakeFloorMesh(260.0f);
    t.build = [mesh, floorMesh](engine::Scene& scene,
                                engine::GameObject* parent) -> engine::GameObject& {
        engine::GameObject& root = scene.CreateObject("Visualizer_ShockWave", parent);
        auto& v = root.AddComponent<Visualizer_ShockWave>();
        v.PREFERENCES_PRESET = "KARV_AV3_PRESET_SHOCKWAVE_PRESET";
        v.ThemeThumbnail = "theme_shockwave";
        v.PresetThumbnails = {"theme_shockwave_0", "theme_shockwave_1"};
        v._BarTemplate = BarTemplate(mesh, {3.2f, 50.0f, 3.2f});

        // The row runs from x 0 to 315 with bars up to 50 high over their reflection; the ring
        // has radius 40. Both cameras keep some of the mirrored floor in view. The row's narrow
        // lens loses more width than it gains when the split screen halves it, so the camera
        // stands back far enough for the whole row to fit each half.
        engine::Camera& row = AddCamera(scene, root, "Camera_Row", {157.5f, 22.0f, -450.0f},
                                        {1.0f, 0.0f, 0.0f}, 30.0f);
        engine::Camera& ring = AddCamera(scene, root, "Camera_Ring", {0.0f, 58.0f, -150.0f},
                                         {17.0f, 0.0f, 0.0f}, 50.0f);
        // A dark glassy floor over the reflections, so they read as mirrored in it; one disc
        // under both the row and the ring.
        engine::GameObject& floor = scene.CreateObject("Floor", &root);
        floor.transform().SetPosition({157.5f, 0.0f, 0.0f});
        auto& floorRenderer = floor.AddComponent<engine::MeshRenderer>();
        floorRenderer.mesh = floorMesh;
        floorRenderer.material =
            engine::Material(engine::shaders::kUnlitColor, engine::BlendMode::Alpha);
        floorRenderer.material.renderQueue = engine::kRenderQueueTransparent;
        v.Cameras = {&row, &ring};
        v.SecondaryCameras = {&AddRightEye(scene, row), &AddRightEye(scene, ring)};
        return root;
    };
    return t;
}

}  // namespace auralume
