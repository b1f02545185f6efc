#include "scene/visualizers/ParticlesTemplate.h"

#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "scene/visualizers/TemplateCameras.h"
#include "src/visualizers/Visualizer_Particles_New.h"

namespace auralume {

namespace {

struct EmitterLook {
    float emissionRate;
    int maxParticles;
    float radius;
    float speed;
    float startSize;
    engine::Curve sizeOverLife;
    // Above 1 the sprites are drawn brighter than their colour, so a particle that has faded
    // most of the way still shows where it flew.
    float brightness = 1.0f;
};

engine::Template EmitterTemplate(EmitterLook look) {
    return [look](engine::Scene& s, engine::GameObject* p) -> engine::GameObject& {
        engine::GameObject& o = s.CreateObject("Emitter", p);
        auto& ps = o.AddComponent<engine::ParticleSystem>();
        ps.emissionRate = look.emissionRate;
        ps.main.maxParticles = look.maxParticles;
        ps.main.startSpeedMin = 0.0f;
        ps.main.startSpeedMax = look.speed;
        ps.main.startSize = look.startSize;
        ps.shape.shape = engine::ParticleShape::Sphere;
        ps.shape.radius = look.radius;
        ps.sizeOverLifetime = look.sizeOverLife;
        if (look.brightness != 1.0f)
            ps.material.SetMainColor(
                engine::Color(look.brightness, look.brightness, look.brightness, 1.0f));
        return o;
    };
}

template <typename V>
void AddCameraPair(engine::Scene& scene, engine::GameObject& root, V& v, const char* name,
                   engine::Vec3 position, engine::Vec3 target, float fov, float eyes) {
    engine::Camera& camera = AddLookingCamera(scene, root, name, position, target, fov);
    v.Cameras.push_back(&camera);
    v.SecondaryCameras.push_back(&AddRightEyeCamera(scene, camera, eyes));
}

}  // namespace

VisualizerTemplate ParticlesVisualizerTemplate() {
    VisualizerTemplate t;
    t.name = "Particles";
    t.ThemeThumbnail = "theme_particles";
    t.PresetThumbnails = {"theme_particles_0", "theme_particles_1"};
    t.build = [](engine::Scene& scene, engine::GameObject* parent) -> engine::GameObject& {
        engine::GameObject& root = scene.CreateObject("Visualizer_Particles", parent);
        auto& v = root.AddComponent<Visualizer_Particles>();
        v.PREFERENCES_PRESET = "KARV_AV3_PRESET_PARTICLES_PRESET";
        v.ThemeThumbnail = "theme_particles";
        v.PresetThumbnails = {"theme_particles_0", "theme_particles_1"};
        // 30 particles a second over a 4 s life: about 120 alive per emitter, dense enough for
        // the curtain to read as a surface without a gap.
        v._ParticleSystemTemplate =
            EmitterTemplate({30.0f, 160, 0.15f, 0.6f, 1.1f, engine::Curve::Linear(1.0f, 0.35f)});
        // The curtain of preset 0: 64 emitters 1 apart, drifting 200 deep over their life.
        AddCameraPair(scene, root, v, "Camera_Curtain", {-14.0f, 20.0f, -26.0f},
                      {36.0f, 3.0f, 62.0f}, 60.0f, 1.0f);
        // Preset 1: 630 wide and 500 deep, seen from above the front, far enough back that the
        // front row's end emitters stay on screen.
        AddCameraPair(scene, root, v, "Camera_Field", {315.0f, 210.0f, -330.0f},
                      {315.0f, 10.0f, 210.0f}, 60.0f, 8.0f);
        return root;
    };
    return t;
}

VisualizerTemplate ParticlesNewVisualizerTemplate() {
    VisualizerTemplate t;
    t.name = "Particles_New";
    t.ThemeThumbnail = "theme_particles_new";
    t.PresetThumbnails = {"theme_particles_new_0"};
    t.build = [](engine::Scene& scene, engine::GameObject* parent) -> engine::GameObject& {
        engine::GameObject& root = scene.CreateObject("Visualizer_Particles_New", parent);
        auto& v = root.AddComponent<Visualizer_Particles_New>();
        v.PREFERENCES_PRESET = "KARV_AV3_PRESET_PARTICLES_NEW_PRESET";
        v.ThemeThumbnail = "theme_particles_new";
        v.PresetThumbnails = {"theme_particles_new_0"};
        // Sparks live for two frames: a high rate keeps a dozen of them alive per emitter. They
        // are small beside the emitters' spacing and swell as they fly, so a louder band reads
        // as a wider burst instead of the row melting into one white bar. A dozen of them lie
        // over each other at an emitter, so they are drawn only a little brighter than their
        // colour: brighter, the bass end summed to white and the glow haloed the whole row.
        v._ParticleSystemTemplate = EmitterTemplate(
            {1000.0f, 60, 0.02f, 1.0f, 0.1f, engine::Curve::Linear(0.6f, 1.4f), 1.6f});
        AddCameraPair(scene, root, v, "Camera_Front", {31.5f, 30.0f, -60.0f}, {31.5f, 0.0f, 0.0f},
                      60.0f, 1.0f);
        // Along the row from its treble end, where the band values are largest: the near
        // bursts are large on screen, so their spread with the music shows, and the row recedes.
        // Aimed so the row's two ends sit equally far from the picture's sides, with the whole
        // row in view in each half of the split screen and at 5:3.
        AddCameraPair(scene, root, v, "Camera_Along", {66.0f, 5.0f, -24.0f}, {46.0f, -1.0f, 2.0f},
                      60.0f, 0.3f);
        return root;
    };
    return t;
}

}  // namespace auralume
