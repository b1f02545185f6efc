#include "scene/visualizers/FlyingParticlesTemplate.h"

#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TimedTrailRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "scene/visualizers/CustomizationCanvas.h"
#include "scene/visualizers/TemplateCameras.h"
#include "src/visualizers/FlyingParticle01.h"
#include "src/visualizers/Visualizer_FlyingParticles01.h"

namespace auralume {

namespace {

// The width slider's factor: trails up to 6 units wide at full intensity and scale 1, beside
// curves some 120 units across.
constexpr float kLineWidth = 0.3f;

engine::GameObject& MakeParticle(engine::Scene& s, engine::GameObject* p) {
    engine::GameObject& o = s.CreateObject("Particle", p);
    o.AddComponent<FlyingParticle01>();
    // Sparks shed along the way: they stay where they were born and shrink as they fade.
    auto& sparks = o.AddComponent<engine::ParticleSystem>();
    sparks.emissionRate = 45.0f;
    sparks.main.maxParticles = 60;
    sparks.main.startLifetime = 0.9f;
    sparks.main.startSpeedMin = 0.2f;
    sparks.main.startSpeedMax = 2.5f;
    // The width handler sets the start size to 100 x its width; this is that size at the
    // template's width, and the multiplier brings it to a spark a couple of units across.
    sparks.main.startSize = 100.0f * kLineWidth;
    sparks.main.sizeMultiplier = 0.07f;
    sparks.shape.shape = engine::ParticleShape::Sphere;
    sparks.shape.radius = 0.4f;
    sparks.sizeOverLifetime = engine::Curve::Linear(1.0f, 0.1f);
    // The long tail tapers along its length...
    auto& trail = o.AddComponent<engine::TrailRenderer>();
    trail.time = 2.2f;
    trail.minVertexDistance = 0.4f;
    // ...and the short timed one burns brightest just behind the particle.
    auto& hot = o.AddComponent<engine::TimedTrailRenderer>();
    hot.time = 0.45f;
    hot.minVertexDistance = 0.3f;
    hot.maxPoints = 90;
    return o;
}

}  // namespace

VisualizerTemplate FlyingParticlesVisualizerTemplate() {
    VisualizerTemplate t;
    t.name = "FlyingParticles01";
    t.ThemeThumbnail = "theme_flying_particles";
    t.PresetThumbnails = {"theme_flying_particles_0"};
    t.build = [](engine::Scene& scene, engine::GameObject* parent) -> engine::GameObject& {
        engine::GameObject& root = scene.CreateObject("Visualizer_FlyingParticles01", parent);
        auto& v = root.AddComponent<Visualizer_FlyingParticles01>();
        v.PREFERENCES_PRESET = "KARV_AV3_PRESET_FLYING_PARTICLES_PRESET";
        v.ThemeThumbnail = "theme_flying_particles";
        v.PresetThumbnails = {"theme_flying_particles_0"};
        v._MagicSlideData = {MagicSliderEntry({0.0f, 1.0f})};
        v._ParticleTemplate = MakeParticle;
        v._NumParticles = 8;
        v._NumObjects = 8;
        v._LineWidth = kLineWidth;

        engine::Camera& overview = AddLookingCamera(
            scene, root, "Camera_Overview", {0.0f, 35.0f, -150.0f}, {0.0f, 0.0f, 0.0f}, 55.0f);
        // Moved every frame onto its orbit; this is where it stands at orbit time 0.
        engine::Camera& orbit = AddLookingCamera(scene, root, "Camera_Orbit", {50.0f, 50.0f, 0.0f},
                                                 {0.0f, 0.0f, 0.0f}, 75.0f);
        v.Cameras = {&overview, &orbit};
        v.SecondaryCameras = {&AddRightEyeCamera(scene, overview, 2.0f),
                              &AddRightEyeCamera(scene, orbit, 1.0f)};

        BuildCustomizationCanvas(scene, root, v, SliderRanges{});
        return root;
    };
    return t;
}

}  // namespace auralume
