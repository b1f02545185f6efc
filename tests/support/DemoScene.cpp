/*
 * Builds one fixed arrangement of objects that puts the engine's renderers to work side by side.
 * The shaders are registered before any material names them, then each object is created under a
 * single root, given its component and filled in with literal values. The options size the line
 * and the particle system and switch bloom on or off. The one motion scripted here is the mover's:
 * its component places the object from the scene clock, and the trail on the same object follows.
 */
#include "tests/support/DemoScene.h"

#include <cmath>

#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PostProcessVolume.h"
#include "engine/render/TrailRenderer.h"
#include "src/visualizers/BarShader.h"
#include "src/visualizers/FresnelShader.h"
#include "src/visualizers/StarShader.h"

namespace auralume::testing {

using namespace engine;

namespace {

// Circles the trail's object in front of the camera.
class DemoMover : public Component {
  public:
    void Update() override {
        // The position is computed from the clock and not added to step by step, so the place at a
        // given time does not depend on the frame rate. At 2 radians a second a lap takes π, about
        // 3.14 seconds, along an ellipse 12 wide and 6 high.
        const auto t = static_cast<float>(scene().time().time);
        transform().localPosition = {240.0f + 6.0f * std::cos(t * 2.0f),
                                     12.0f + 3.0f * std::sin(t * 2.0f), 290.0f};
    }
    const char* TypeName() const override { return "DemoMover"; }
};

}  // namespace

GameObject& BuildDemoScene(Scene& scene, const DemoSceneOptions& options) {
    RegisterBarShader();
    RegisterFresnelShader();
    RegisterStarShader();
    GameObject& root = scene.CreateObject("Demo");

    GameObject& camObject = scene.CreateObject("Camera", &root);
    camObject.transform().SetPosition({240, 8, 315});
    camObject.transform().SetEulerAngles({0, 180, 0});
    Camera& camera = camObject.AddComponent<Camera>();
    camera.clearColor = Color(0.02f, 0.02f, 0.05f);
    camera.fieldOfView = 60.0f;

    // The bar shader fills by uv.y: make it the height on every face, so the top face is cut
    // with the walls instead of showing as a stripe above a low bar.
    auto box = MakeBoxMesh();
    // The box's heights run from -0.5 to 0.5, so adding 0.5 gives 0 at the foot and 1 at the top.
    // This has to happen before the loop below, because all twelve bars share this one mesh.
    for (size_t i = 0; i < box->vertices.size(); ++i) box->uv[i].y = box->vertices[i].y + 0.5f;
    for (int i = 0; i < 12; ++i) {
        GameObject& bar = scene.CreateObject("Bar" + std::to_string(i), &root);
        bar.transform().localPosition = {252.0f - i * 2.2f, 0.0f, 290.0f};
        bar.transform().localScale = {1.5f, 10.0f, 1.5f};
        auto& r = bar.AddComponent<MeshRenderer>();
        r.mesh = box;
        r.material = Material(kBarShader);
        // Fills climb from 0.2 to 0.2 + 0.065 × 11 = 0.915, so every bar is cut at a different
        // height and none is quite empty or full.
        r.material.SetFloat("_Slider", 0.2f + 0.065f * static_cast<float>(i));
        r.material.SetMainColor(Color(0.2f + 0.06f * i, 0.4f, 1.0f - 0.06f * i));
    }

    GameObject& sphere = scene.CreateObject("Fresnel", &root);
    sphere.transform().localPosition = {230, 14, 285};
    sphere.transform().localScale = Vec3(6.0f);
    auto& fresnel = sphere.AddComponent<MeshRenderer>();
    fresnel.mesh = MakeSphereMesh();
    fresnel.material = Material(kFresnelShader, BlendMode::Additive);
    fresnel.material.SetFloat("_Fresnel", 1.5f);
    fresnel.material.SetMainColor(Color(0.3f, 1.0f, 0.6f));

    GameObject& star = scene.CreateObject("Star", &root);
    star.transform().localPosition = {250, 14, 285};
    star.transform().localScale = Vec3(5.0f);
    auto& starRenderer = star.AddComponent<MeshRenderer>();
    starRenderer.mesh = MakeSphereMesh();
    starRenderer.material = Material(kStarShader, BlendMode::Additive);
    // Faint colours driven by a large fill, as the stars visualizer feeds them.
    starRenderer.material.SetFloat("_Slider", 30.0f);
    starRenderer.material.SetColor("_Color", Color(1.0f, 0.8f, 0.2f) * 0.05f);
    starRenderer.material.SetColor("_RimColor", Color(1.0f, 0.3f, 0.1f) * 0.1f);
    starRenderer.material.SetVector("_Center", Vec4(0.05f, 0.1f, 0.3f, 0.01f));

    GameObject& wave = scene.CreateObject("Wave", &root);
    auto& line = wave.AddComponent<LineRenderer>();
    line.SetPositionCount(options.linePoints);
    for (int i = 0; i < options.linePoints; ++i) {
        // u reaches exactly 1 at the last point: 2000 points are divided by 1999. The max keeps a
        // line of one point from dividing 0 by 0.
        const float u =
            static_cast<float>(i) / static_cast<float>(std::max(options.linePoints - 1, 1));
        line.SetPosition(i, {255.0f - 30.0f * u, 3.0f + 1.5f * std::sin(u * 40.0f), 295.0f});
    }
    line.widthMultiplier = 0.3f;
    line.colorGradient = Gradient({{Color(1, 0.2f, 0.8f), 0.0f}, {Color(0.2f, 0.9f, 1), 1.0f}},
                                  {{1.0f, 0.0f}, {1.0f, 1.0f}});
    // A main colour of 2 lifts the line above the bloom threshold of 0.8 set at the end, which
    // gives it its glow.
    line.material.SetMainColor(Color(2, 2, 2, 1));

    GameObject& fountain = scene.CreateObject("Particles", &root);
    fountain.transform().localPosition = {240, -2, 290};
    fountain.transform().SetLocalEulerAngles({-90, 0, 0});  // +z turned to point up
    auto& particles = fountain.AddComponent<ParticleSystem>();
    particles.main.maxParticles = options.maxParticles;
    particles.main.startLifetime = 2.0f;
    particles.main.startSpeedMin = 3.0f;
    particles.main.startSpeedMax = 6.0f;
    particles.main.startSize = 0.6f;
    particles.main.startColor = Color(1.0f, 0.6f, 0.2f, 0.6f);
    // A rate of maxParticles / 2 with a lifetime of 2 seconds keeps the system just full: 250 a
    // second × 2 seconds = 500.
    particles.emissionRate = static_cast<float>(options.maxParticles) / 2.0f;
    particles.velocityOverLifetime = {0, -1.0f, 0};
    particles.colorOverLifetimeEnabled = true;
    // Fading in as they leave the emitter keeps the crowd at its mouth from burning white.
    particles.colorOverLifetime =
        Gradient({{Color::White(), 0.0f}}, {{0.0f, 0.0f}, {1.0f, 0.3f}, {0.0f, 1.0f}});

    GameObject& mover = scene.CreateObject("Mover", &root);
    mover.AddComponent<DemoMover>();
    auto& trail = mover.AddComponent<TrailRenderer>();
    trail.time = 1.0f;
    trail.SetWidths(0.8f, 0.05f);
    trail.SetColors(Color(0.4f, 1.0f, 0.4f, 1.0f), Color(0.1f, 0.3f, 1.0f, 0.0f));

    auto& volume = scene.CreateObject("PostProcess", &root).AddComponent<PostProcessVolume>();
    volume.bloom = {.active = options.bloom, .intensity = 2.0f, .threshold = 0.8f};
    return root;
}

}  // namespace auralume::testing
