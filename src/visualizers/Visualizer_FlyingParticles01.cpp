/*
 * Turns band levels into the intensity and colour of flying particles and moves the second camera
 * around them. Initialize applies the preset, makes the analyser and builds the particles, in that
 * order. SetData then eases particle i towards band i, while Update ticks the particles and
 * advances the orbit clock. Both work on the list that InitializeLineRenderers fills.
 */
#include "src/visualizers/Visualizer_FlyingParticles01.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "src/core/Settings.h"
#include "src/visualizers/FlyingParticle01.h"
#include "src/visualizers/VisualizerRules.h"

namespace auralume {

void Visualizer_FlyingParticles01::LoadPresets() {
    Presets.push_back({{"sensitivity", 1.0f},
                       {"numSamples", 512},
                       {"qSamples", 512},
                       {"smoothingUp", 15.0f},
                       {"smoothingDown", 5.0f},
                       {"cameraId", 1}});
}

void Visualizer_FlyingParticles01::Initialize(VisualizerHost* pMainController) {
    Visualizer::Initialize(pMainController);
    BindSliders();
    LoadPresets();
    UpdatePresetFromData();
    // Only 8 and 64 are accepted as band counts. For another value no analyser is made, so SetData
    // returns early while Update still moves the particles.
    if (_NumObjects == 64 || _NumObjects == 8)
        _AudioBand = std::make_unique<AudioBand>(static_cast<BandCount>(_NumObjects));
    else
        engine::Log::Error("invalid num objects according to bands");
    InitializeLineRenderers();
}

// Old particles are destroyed and the list emptied before the template check, so a repeated call
// leaves no pointers to destroyed objects.
void Visualizer_FlyingParticles01::InitializeLineRenderers() {
    for (FlyingParticle01* particle : _Renderers) scene().Destroy(particle->gameObject());
    _Renderers.clear();
    // The template is a builder, not a shown object, so there is no template object to hide.
    if (!_ParticleTemplate) return;
    // A negative count is raised to 0 first, because cast to size_t it would become a huge
    // reservation.
    _Renderers.reserve(static_cast<size_t>(std::max(_NumParticles, 0)));
    for (int i = 0; i < _NumParticles; ++i) {
        engine::GameObject& o = scene().Instantiate(_ParticleTemplate, &gameObject());
        o.SetName("Particle" + std::to_string(i));
        auto* particle = o.GetComponent<FlyingParticle01>();
        particle->Initialize(_MainController->random());
        _Renderers.push_back(particle);
    }
}

void Visualizer_FlyingParticles01::UpdatePresetFromData() {
    const int numSamples = ApplyFollowKeys(_SmoothingUp, _SmoothingDown).Get<int>("numSamples");
    _NumSamples = numSamples;
}

engine::Vec3 Visualizer_FlyingParticles01::OrbitPosition(float t) {
    // x and z share one frequency, so the camera stays 50 units from the vertical axis. It is
    // therefore never at the origin or straight above it, and the look direction stays well
    // defined.
    return {50.0f * std::cos(0.026f * t), 50.0f * std::cos(0.02f * t),
            50.0f * std::sin(0.026f * t)};
}

void Visualizer_FlyingParticles01::Update() {
    const float dt = scene().time().deltaTime;
    // Time is accumulated rather than multiplied afterwards, so a new multiplier changes the speed
    // without a jump. A negative one runs the orbit backwards.
    _CosTimer += dt * _MagicMultiplier;
    for (FlyingParticle01* particle : _Renderers) particle->Tick(dt);
    if (Cameras.size() < 2) return;
    const engine::Vec3 position = OrbitPosition(_CosTimer);
    engine::Transform& camera = Cameras[1]->transform();
    camera.SetPosition(position);
    camera.SetRotation(engine::LookRotation(-position, engine::kUp));
}

void Visualizer_FlyingParticles01::SetData(const std::vector<float>& pData) {
    // The analyser needs a full frame of values; a shorter one (a preset change in flight) is
    // skipped rather than read past its end.
    if (!_AudioBand || !_AudioBand->Update(pData)) return;
    const engine::Gradient& gradient = LineGradient();
    const float dt = scene().time().deltaTime;
    const float phase = _MainController->ColorPhase();
    // The smallest of the three counts keeps both the particle and band indexes in range;
    // particles beyond it get no new intensity or colour here.
    const int driven =
        std::min({_NumObjects, static_cast<int>(_Renderers.size()), _AudioBand->BAND_COUNT});
    for (int i = 0; i < driven; ++i) {
        FlyingParticle01& particle = *_Renderers[static_cast<size_t>(i)];
        const engine::Color color = SpreadColor(gradient, phase, i, _NumObjects);
        const float target = _AudioBand->GetAudioBand(i, false) * _Sensitivity;
        const float current = particle._StoredIntensityValue;
        const float rate = FillRuleRate(current, target, _SmoothingUp, _SmoothingDown);
        particle.SetIntensity(FollowStep(current, target, dt, rate));
        particle.SetColor(color);
    }
}

void Visualizer_FlyingParticles01::OnSliderScaleChanged(float v) {
    StoreSlider(_C_Slider_Scale_Suffix, v);
    // Width is worked out from the base width, so repeated slider moves don't compound.
    for (FlyingParticle01* particle : _Renderers) particle->UpdateWidth(_LineWidth * v);
}

void Visualizer_FlyingParticles01::OnSliderMagicChanged(float v) {
    StoreSlider(_C_Slider_Magic_Suffix, v);
    // Slider 0 gives -9, 0.45 stops the orbit, 0.5 gives 1 and 1 gives 11.
    if (_PresetId == 0) _MagicMultiplier = -9.0f + 20.0f * engine::Clamp01(v);
}

void Visualizer_FlyingParticles01::Dump(nlohmann::json& out) const {
    SliderSetVisualizer::Dump(out);
    out["_LineWidth"] = _LineWidth;
    out["_SmoothingUp"] = _SmoothingUp;
    out["_SmoothingDown"] = _SmoothingDown;
    out["_NumParticles"] = _NumParticles;
    out["_NumObjects"] = _NumObjects;
    out["_MagicMultiplier"] = _MagicMultiplier;
    out["_CosTimer"] = _CosTimer;
    out["particleCount"] = _Renderers.size();
}

}  // namespace auralume
