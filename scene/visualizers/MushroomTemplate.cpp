#include "scene/visualizers/MushroomTemplate.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "scene/visualizers/CustomizationCanvas.h"
#include "scene/visualizers/MadeOnFirstBuild.h"
#include "scene/visualizers/MushroomField.h"
#include "scene/visualizers/TemplateCameras.h"
#include "src/analysis/AudioReactor.h"
#include "src/visualizers/MushroomShader.h"
#include "src/visualizers/Visualizer_Mushroom.h"

namespace auralume {

namespace {

constexpr unsigned kFieldSeed = 20261;
constexpr int kReactors = 32;  // no more than the preset's 32 band values
constexpr float kFieldRadius = 19.0f;
constexpr float kGroundRadius = 90.0f;

engine::Color Scaled(const engine::Color& c, float k) {
    return {c.r * k, c.g * k, c.b * k, 1.0f};
}

engine::MeshRenderer& AddPart(engine::Scene& scene, engine::GameObject& parent, const char* name,
                              std::shared_ptr<engine::Mesh> mesh, const engine::Color& body,
                              const engine::Color& glow) {
    engine::GameObject& o = scene.CreateObject(name, &parent);
    auto& renderer = o.AddComponent<engine::MeshRenderer>();
    renderer.mesh = std::move(mesh);
    renderer.material = engine::Material(kMushroomShader);
    renderer.material.SetMainColor(body);
    renderer.material.SetColor("_GlowColor", glow);
    renderer.material.SetFloat("_Fresnel", 2.0f);
    return renderer;
}

engine::MeshRenderer& AddUnlit(engine::Scene& scene, engine::GameObject& parent, const char* name,
                               std::shared_ptr<engine::Mesh> mesh) {
    engine::GameObject& o = scene.CreateObject(name, &parent);
    auto& renderer = o.AddComponent<engine::MeshRenderer>();
    renderer.mesh = std::move(mesh);
    renderer.material = engine::Material(engine::shaders::kUnlitColor);
    return renderer;
}

struct ForestMeshes {
    std::vector<MushroomShape> field;
    std::shared_ptr<engine::Mesh> ground, grass;
};

}  // namespace

VisualizerTemplate MushroomVisualizerTemplate() {
    VisualizerTemplate t;
    t.name = "Mushroom";
    t.ThemeThumbnail = "theme_mushroom";
    t.PresetThumbnails = {"theme_mushroom_0"};
    RegisterMushroomShader();
    // Built once: every copy of the template shares the meshes.
    const MadeOnFirstBuild<ForestMeshes> meshes([] {
        ForestMeshes m;
        m.field = MakeMushroomField(kFieldSeed, kReactors, kFieldRadius);
        m.ground = MakeForestGround(m.field, kGroundRadius);
        m.grass = MakeForestGrass(m.field, kFieldSeed + 1, kFieldRadius + 8.0f);
        return m;
    });
    t.build = [meshes](engine::Scene& scene, engine::GameObject* parent) -> engine::GameObject& {
        const ForestMeshes& forest = meshes.Get();
        engine::GameObject& root = scene.CreateObject("Visualizer_Mushroom", parent);
        auto& v = root.AddComponent<Visualizer_Mushroom>();
        v.PREFERENCES_PRESET = "KARV_AV3_PRESET_MUSHROOM_PRESET";
        v.ThemeThumbnail = "theme_mushroom";
        v.PresetThumbnails = {"theme_mushroom_0"};
        v._MagicSlideData = {MagicSliderEntry({0.0f, 1.0f})};

        int i = 0;
        for (const MushroomShape& shape : forest.field) {
            engine::GameObject& o = scene.CreateObject("Mushroom" + std::to_string(i++), &root);
            o.transform().SetPosition(shape.position);
            o.transform().SetEulerAngles({0.0f, shape.yaw, 0.0f});
            auto& reactor = o.AddComponent<AudioReactor>();
            const engine::Color stemBody{0.07f + shape.body.r * 0.5f, 0.07f + shape.body.g * 0.5f,
                                         0.08f + shape.body.b * 0.5f, 1.0f};
            reactor._Renderers = {
                &AddPart(scene, o, "Cap", shape.cap, shape.body, Scaled(shape.glow, 0.36f)),
                &AddPart(scene, o, "Stem", shape.stem, stemBody, Scaled(shape.glow, 0.3f)),
                // Solid pale dots that brighten past the bloom threshold with the music.
                &AddPart(scene, o, "Spots", shape.spots,
                         {0.25f + 0.2f * shape.glow.r, 0.25f + 0.2f * shape.glow.g,
                          0.25f + 0.2f * shape.glow.b, 1.0f},
                         Scaled(shape.glow, 0.35f)),
            };
            v._Reactors.push_back(&reactor);
        }
        // The floor after the mushrooms: what they hide of it fails the depth test early.
        AddUnlit(scene, root, "Grass", forest.grass);
        AddUnlit(scene, root, "Ground", forest.ground);

        // The camera circles the field a little outside it, bobbing twice per round, and looks
        // down at the floor near the middle.
        engine::GameObject& centre = scene.CreateObject("CamCenter", &root);
        centre.transform().SetPosition({0.0f, 11.0f, 0.0f});
        v._CamCenter = &centre.transform();
        v._CamOrbitDim = {37.0f, 3.0f, 37.0f};
        v._CamOrbitCos = {1.0f, 2.0f, 1.0f};
        v._CamOrbitSpeed = 0.004f;
        v._CamYLook = -9.5f;
        engine::Camera& camera = AddCamera(scene, root, "Camera_Orbit", {37.0f, 11.0f, 0.0f},
                                           {0.0f, -90.0f, 0.0f}, 45.0f);
        camera.clearColor = engine::Color(0.01f, 0.0f, 0.025f, 1.0f);
        v._Camera = &camera;
        v.Cameras = {&camera};
        v.SecondaryCameras = {&AddRightEye(scene, camera)};
        v.SecondaryCameras[0]->clearColor = camera.clearColor;

        SliderRanges ranges;
        ranges.scaleMin = 0.0f;
        ranges.scaleMax = 1.0f;
        ranges.glowMax = 0.6f;  // the field's own default glow is 0.5
        BuildCustomizationCanvas(scene, root, v, ranges);
        return root;
    };
    return t;
}

}  // namespace auralume
