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
#include "scene/visualizers/MushroomFieldMesh.h"
#include "scene/visualizers/TemplateCameras.h"
#include "src/analysis/AudioReactor.h"
#include "src/visualizers/MushroomShader.h"
#include "src/visualizers/Visualizer_Mushroom.h"

namespace auralume {

namespace {

constexpr unsigned kFieldSeed = 20261;
// No more than the preset's 32 band values, nor the shader's fresnel powers.
constexpr int kReactors = kMushroomReactors;
static_assert(kReactors <= 32);
constexpr float kFieldRadius = 19.0f;
constexpr float kGroundRadius = 90.0f;

// No colour is set because ground and grass carry theirs in the mesh's vertex colours.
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
    std::shared_ptr<engine::Mesh> mushrooms, ground, grass;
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
        m.mushrooms = MakeMushroomFieldMesh(m.field);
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

        // Every mushroom is one draw's part: its reactor writes its own element of the field's
        // fresnel powers.
        engine::GameObject& mushrooms = scene.CreateObject("Mushrooms", &root);
        auto& field = mushrooms.AddComponent<engine::MeshRenderer>();
        field.mesh = forest.mushrooms;
        field.material = engine::Material(kMushroomShader);
        // Every part is closed or lies on another, and the camera never dips under a cap.
        field.material.cullBackFaces = true;
        for (size_t i = 0; i < forest.field.size(); ++i) {
            const MushroomShape& shape = forest.field[i];
            engine::GameObject& o = scene.CreateObject("Mushroom" + std::to_string(i), &root);
            o.transform().SetPosition(shape.position);
            o.transform().SetEulerAngles({0.0f, shape.yaw, 0.0f});
            auto& reactor = o.AddComponent<AudioReactor>();
            reactor._Renderers = {&field};
            reactor._Property = "_Fresnel[" + std::to_string(i) + "]";
            field.material.SetFloat(reactor._Property, AudioReactor::FresnelFor(0.0f));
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
