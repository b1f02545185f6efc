/*
 * Shows the spectrum as a row of particle emitters, one per band, whose height follows the band
 * while their particles stream away in depth. Initialize loads the presets, applies the current
 * one and builds the emitters. UpdatePresetFromData rebuilds them only when the band count changes
 * and otherwise updates them in place. Per frame, SetData smooths the bands through FollowBands
 * into _Data, then writes position, colour and particle settings to the emitters.
 */
#include "src/visualizers/Visualizer_Particles.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/Scene.h"
#include "engine/render/ParticleSystem.h"
#include "src/core/Settings.h"
#include "src/visualizers/VisualizerRules.h"

namespace auralume {

void Visualizer_Particles::LoadPresets() {
    Presets.push_back({{"numSamples", 64},
                       {"qSamples", 512},
                       {"lineScale", engine::Vec3(1.0f, 0.3f, 50.0f)},
                       {"particleSize", 1.0f},
                       {"particleLifeTime", 4.0f},
                       {"smoothing", 15.0f},
                       {"cameraId", 0}});
    // Depth speed times lifetime tells how far particles travel: 50 × 4 = 200 in the first preset,
    // 500 × 1 = 500 in this one, with emitters ten times as far apart.
    Presets.push_back({{"numSamples", 64},
                       {"qSamples", 512},
                       {"lineScale", engine::Vec3(10.0f, 0.5f, 500.0f)},
                       {"particleSize", 7.0f},
                       {"particleLifeTime", 1.0f},
                       {"smoothing", 15.0f},
                       {"cameraId", 1}});
}

engine::Vec3 Visualizer_Particles::RowPosition(int i) const {
    return {_LineScale.x * static_cast<float>(i), 0.0f, 0.0f};
}

// Destroys the old emitters and makes one per band, zeroing _Data to the same count so that index
// i means the same band in both. The template must carry a ParticleSystem, since the component
// found on the copy is used directly.
void Visualizer_Particles::InitializeParticleSystems() {
    for (engine::ParticleSystem* emitter : _ParticleSystems) scene().Destroy(emitter->gameObject());
    _ParticleSystems.clear();
    const int n = std::max(_NumSamples, 0);
    _Data.assign(static_cast<size_t>(n), 0.0f);
    if (!_ParticleSystemTemplate) return;
    _ParticleSystems.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        engine::GameObject& o = scene().Instantiate(_ParticleSystemTemplate, &gameObject());
        o.SetName("Emitter" + std::to_string(i));
        o.transform().SetPosition(RowPosition(i));
        auto* emitter = o.GetComponent<engine::ParticleSystem>();
        // Emitters built after a preset is applied (at every build) carry its settings from
        // their first particle, not the template's.
        ApplyEmitterSettings(*emitter, i);
        _ParticleSystems.push_back(emitter);
    }
}

// Puts the emitter back on the base line, as RowPosition has height 0; SetData lifts it again on
// its next call.
void Visualizer_Particles::ApplyEmitterSettings(engine::ParticleSystem& emitter, int i) {
    emitter.main.sizeMultiplier = _ParticleSize;
    emitter.main.startLifetime = _ParticleLifeTime;
    emitter.transform().SetPosition(RowPosition(i));
    emitter.velocityOverLifetime = {0.0f, 0.0f, _LineScale.z};
}

void Visualizer_Particles::UpdatePresetFromData() {
    const Preset& preset = CurrentPreset();
    const int numSamples = preset.Get<int>("numSamples");
    const int qSamples = preset.Get<int>("qSamples");
    const engine::Vec3 lineScale = preset.Get<engine::Vec3>("lineScale");
    const float particleSize = preset.Get<float>("particleSize");
    const float particleLifeTime = preset.Get<float>("particleLifeTime");
    const float smoothing = preset.Get<float>("smoothing");
    const int cameraId = preset.Get<int>("cameraId");
    ReadExtraKeys(preset);

    _MainController->InitializeAudioData(numSamples, qSamples);
    // These fields are set before any rebuild because ApplyEmitterSettings reads them while the
    // new emitters are made.
    _LineScale = lineScale;
    _ParticleSize = particleSize;
    _ParticleLifeTime = particleLifeTime;
    _Smoothing = smoothing;
    _CameraId = cameraId;
    ShowCamera(cameraId);
    if (numSamples != _NumSamples) {
        _NumSamples = numSamples;
        InitializeParticleSystems();
    }
    // Both presets have 64 bands, so switching between them rebuilds nothing, and this loop is
    // what gives the existing emitters the new size, lifetime, spacing and speed.
    for (size_t i = 0; i < _ParticleSystems.size(); ++i)
        ApplyEmitterSettings(*_ParticleSystems[i], static_cast<int>(i));
}

void Visualizer_Particles::Initialize(VisualizerHost* pMainController) {
    Visualizer::Initialize(pMainController);
    LoadPresets();
    UpdatePresetFromData();
    // Builds the emitters even when the preset's count matched the one already held and the step
    // before skipped it.
    InitializeParticleSystems();
}

// Moves each band's value towards its scaled input by a step that depends on the frame time, with
// the same rate for rising and falling. The smallest of the three sizes bounds the loop, so
// without emitters nothing moves.
void Visualizer_Particles::FollowBands(const std::vector<float>& pData) {
    const float dt = scene().time().deltaTime;
    const size_t n = std::min({_ParticleSystems.size(), _Data.size(), pData.size()});
    for (size_t i = 0; i < n; ++i)
        _Data[i] = FollowStep(_Data[i], pData[i] * _LineScale.y, dt, _Smoothing);
}

void Visualizer_Particles::SetData(const std::vector<float>& pData) {
    FollowBands(pData);
    const engine::Gradient& gradient = LineGradient();
    const float phase = _MainController->ColorPhase();
    const int n = static_cast<int>(_ParticleSystems.size());
    // Emitters beyond the end of pData keep the position and colour they last had.
    for (int i = 0; i < n && i < static_cast<int>(pData.size()); ++i) {
        engine::ParticleSystem& emitter = *_ParticleSystems[static_cast<size_t>(i)];
        // _Data is already scaled by the line scale's y in FollowBands, so the factor counts
        // twice: with 0.3, an input of 10 has a target of 3, and the emitter stands at 0.9 once
        // that is reached.
        const float height = _Data[static_cast<size_t>(i)] * _LineScale.y;
        emitter.transform().SetPosition({_LineScale.x * static_cast<float>(i), height, 0.0f});
        emitter.main.startColor = SpreadColor(gradient, phase, i, n);
        // Writing these on each call lets a change to the fields show on the next frame without
        // going through a preset.
        emitter.main.sizeMultiplier = _ParticleSize;
        emitter.main.startLifetime = _ParticleLifeTime;
        emitter.velocityOverLifetime = {0.0f, 0.0f, _LineScale.z};
    }
}

void Visualizer_Particles::Dump(nlohmann::json& out) const {
    Visualizer::Dump(out);
    out["_LineScale"] = {_LineScale.x, _LineScale.y, _LineScale.z};
    out["_ParticleSize"] = _ParticleSize;
    out["_ParticleLifeTime"] = _ParticleLifeTime;
    out["_Smoothing"] = _Smoothing;
    out["_Data"] = _Data;
    out["emitterCount"] = _ParticleSystems.size();
}

}  // namespace auralume
