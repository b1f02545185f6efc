/*
 * Drives one stationary emitter per band, turning the band's smoothed value into a symmetric range
 * of random start speeds. Applying a preset stores the fade ends and sets each emitter's size,
 * lifetime and place. After that, SetData runs per frame: it lets FollowBands refresh the smoothed
 * values first, then writes colour, fade and speed range from them.
 */
#include "src/visualizers/Visualizer_Particles_New.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/Scene.h"
#include "engine/render/ParticleSystem.h"
#include "src/core/Settings.h"
#include "src/visualizers/VisualizerRules.h"

namespace auralume {

void Visualizer_Particles_New::LoadPresets() {
    Presets.push_back({{"numSamples", 64},
                       {"qSamples", 512},
                       {"lineScale", engine::Vec3(1.0f, 0.3f, 50.0f)},
                       {"particleSize", 3.0f},
                       {"particleLifeTime", 0.03f},
                       {"smoothing", 15.0f},
                       {"startAlpha", 1.0f},
                       {"endAlpha", 0.0f},
                       {"cameraId", 1}});
}

void Visualizer_Particles_New::ReadExtraKeys(const Preset& preset) {
    _StartAlpha = preset.Get<float>("startAlpha");
    _EndAlpha = preset.Get<float>("endAlpha");
}

// These emitters do not drift: only size, lifetime and place come from the preset.
void Visualizer_Particles_New::ApplyEmitterSettings(engine::ParticleSystem& emitter, int i) {
    emitter.main.sizeMultiplier = _ParticleSize;
    emitter.main.startLifetime = _ParticleLifeTime;
    emitter.transform().SetPosition(RowPosition(i));
}

// The floor of 0.1 keeps a silent emitter throwing at ±10. With the preset's factor 0.3 and
// lifetime 0.03, a value of 5 gives 0.045 and stays at ±10, while 20 gives 0.18 and so ±18.
float Visualizer_Particles_New::SpeedBound(float data, float valueFactor, float lifetime) {
    return 100.0f * std::max(0.1f, data * valueFactor * lifetime);
}

void Visualizer_Particles_New::SetData(const std::vector<float>& pData) {
    FollowBands(pData);
    const engine::Gradient& gradient = LineGradient();
    const float phase = _MainController->ColorPhase();
    // The fade only changes with the preset; rebuilding its keys every frame would allocate.
    const auto& alphas = fade_.alphaKeys();
    // The size test comes first so that reading keys 0 and 1 stays in range.
    if (alphas.size() != 2 || alphas[0].alpha != _StartAlpha || alphas[1].alpha != _EndAlpha)
        fade_.SetKeys({{engine::Color::White(), 0.0f}, {engine::Color::White(), 1.0f}},
                      {{_StartAlpha, 0.0f}, {_EndAlpha, 1.0f}});
    const int n = static_cast<int>(_ParticleSystems.size());
    // Emitters past the end of the input keep their last colour and speeds. The colour spread
    // still uses the full emitter count, so a short input doesn't shift the hues.
    for (int i = 0; i < n && i < static_cast<int>(pData.size()); ++i) {
        engine::ParticleSystem& emitter = *_ParticleSystems[static_cast<size_t>(i)];
        emitter.main.startColor = SpreadColor(gradient, phase, i, n);
        emitter.colorOverLifetimeEnabled = true;
        // The comparison spares copying the key lists into an emitter that already has this fade.
        if (!(emitter.colorOverLifetime == fade_)) emitter.colorOverLifetime = fade_;
        const float bound =
            SpeedBound(_Data[static_cast<size_t>(i)], _LineScale.y, _ParticleLifeTime);
        emitter.main.startSpeedMin = -bound;
        emitter.main.startSpeedMax = bound;
    }
}

void Visualizer_Particles_New::Dump(nlohmann::json& out) const {
    Visualizer_Particles::Dump(out);
    out["_StartAlpha"] = _StartAlpha;
    out["_EndAlpha"] = _EndAlpha;
}

}  // namespace auralume
