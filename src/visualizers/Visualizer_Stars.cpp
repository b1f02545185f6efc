/*
 * Animates a given set of stars from the band values: SetData moves each star's fill towards its
 * band and writes fill, colours and centre into the star's material. The fills also push one
 * shared set of oscillation angles, from which the centre is computed. The sliders act on this
 * from outside the frame step, one through the stars' sizes and one through the rim brightness and
 * the swing's speed. Initialize must record the original sizes before the size slider can have an
 * effect.
 */
#include "src/visualizers/Visualizer_Stars.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <numbers>

#include "engine/core/Scene.h"
#include "engine/render/MeshRenderer.h"
#include "src/core/Settings.h"
#include "src/visualizers/VisualizerRules.h"

namespace auralume {

namespace {

// One full turn; the oscillation angles are wrapped by it.
constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

}  // namespace

void Visualizer_Stars::LoadPresets() {
    Presets.push_back({{"sensitivity", 1.0f},
                       {"numSamples", 16},
                       {"qSamples", 32},
                       {"smoothingUp", 10.0f},
                       {"smoothingDown", 2.0f},
                       {"cameraId", 1}});
}

void Visualizer_Stars::Initialize(VisualizerHost* pMainController) {
    Visualizer::Initialize(pMainController);
    BindSliders();
    // These sizes are the fixed base for OnSliderScaleChanged. Clearing first keeps entry i
    // matched to star i if this runs again.
    _RendererScales.clear();
    for (engine::MeshRenderer* star : _Renderers)
        _RendererScales.push_back(star->transform().localScale);
    LoadPresets();
    UpdatePresetFromData();
    group_.Sync(scene(), _Renderers);
}

void Visualizer_Stars::LateUpdate() {
    group_.Sync(scene(), _Renderers);
}

void Visualizer_Stars::UpdatePresetFromData() {
    const int numSamples = ApplyFollowKeys(_SmoothingUp, _SmoothingDown).Get<int>("numSamples");
    // This count only spreads the colours over the gradient in SetData; the number of stars
    // stepped there depends on _Renderers and pData.
    _NumSamples = numSamples;
}

float Visualizer_Stars::Drive(float fill, float divider) {
    // The 0.001 keeps the centre creeping when a star is empty. With divider 200 a full star gives
    // 0.006, with 25 it gives 0.041. The divider must be positive.
    return engine::Clamp(fill / divider + 0.001f, 0.0f, 1.0f);
}

void Visualizer_Stars::SetData(const std::vector<float>& pData) {
    const engine::Gradient& gradient = LineGradient();
    const float dt = scene().time().deltaTime;
    const float phase = _MainController->ColorPhase();
    const int n = _NumSamples;
    for (size_t i = 0; i < _Renderers.size() && i < pData.size(); ++i) {
        const int index = static_cast<int>(i);
        const engine::Color c1 = SpreadColor(gradient, phase, index, n);
        // The second colour lies 0.2 further along the gradient. One wrap is enough for a phase
        // from 0 to 1: phase 0.9 and star 8 of 16 give 1.6, which becomes 0.6.
        float t2 =
            phase + (n > 0 ? static_cast<float>(index) / static_cast<float>(n) : 0.0f) + 0.2f;
        if (t2 > 1.0f) t2 -= 1.0f;
        if (t2 < 0.0f) t2 += 1.0f;
        const engine::Color c2 = gradient.Evaluate(t2);

        engine::Material& material = _Renderers[i]->material;
        // The material itself holds the fill between frames, so another writer of _Slider would
        // disturb the smoothing.
        const float current = material.GetFloat("_Slider");
        const float target = pData[i] * _Sensitivity;
        const float rate = FillRuleRate(current, target, _SmoothingUp, _SmoothingDown);
        const float f = FollowStep(current, target, dt, rate);
        material.SetFloat("_Slider", f);
        material.SetColor("_Color", c2 * _COOL);
        material.SetColor("_RimColor", c1 * _COOL2);

        const float d = Drive(f, _AxialSensitivityDivider);
        // Runs once per star on the shared angles, so the stars' drives add up: 16 empty stars
        // advance them by 0.016 × dt × the change rate in a frame.
        _AxialTime += d * dt * _AxialAnimationChange;
        for (int axis = 0; axis < 3; ++axis)
            if (_AxialTime[axis] > kTwoPi) _AxialTime[axis] -= kTwoPi;
        _Axial = {_AxialAnimation.x * std::cos(_AxialTime.x),
                  _AxialAnimation.y * std::sin(_AxialTime.y),
                  _AxialAnimation.z * std::cos(_AxialTime.z), _AlphaClip};
        // Each star gets the centre as it stands after its own push, so later stars are slightly
        // ahead; w carries the alpha clip.
        material.SetVector("_Center", _Axial);
    }
}

void Visualizer_Stars::OnSliderScaleChanged(float v) {
    StoreSlider(_C_Slider_Scale_Suffix, v);
    // The factor runs from 0.5 at v = 0 through 1 at v = 1 to 1.5 at v = 2 and beyond. It
    // multiplies the recorded sizes, not the current ones, so repeated moves do not build up.
    const float k = 0.5f + engine::Clamp01(v / 2.0f);
    for (size_t i = 0; i < _Renderers.size() && i < _RendererScales.size(); ++i)
        _Renderers[i]->transform().localScale = k * _RendererScales[i];
}

void Visualizer_Stars::OnSliderMagicChangedWTAF(float v) {
    StoreSlider(_C_Slider_Magic_Suffix, v);
    // The value is stored for any preset but takes effect only in preset 0.
    if (_PresetId != 0) return;
    const float c = engine::Clamp01(v);
    _COOL2 = 0.1f + 0.2f * c;
    // A higher slider lowers the divider, so the same fill swings the centre faster: 200 at 0,
    // 112.5 at 0.5, 25 at 1.
    _AxialSensitivityDivider = 200.0f - 175.0f * c;
}

void Visualizer_Stars::Dump(nlohmann::json& out) const {
    SliderSetVisualizer::Dump(out);
    out["_SmoothingUp"] = _SmoothingUp;
    out["_SmoothingDown"] = _SmoothingDown;
    out["_AxialTime"] = {_AxialTime.x, _AxialTime.y, _AxialTime.z};
    out["_Axial"] = {_Axial.x, _Axial.y, _Axial.z, _Axial.w};
    out["_COOL"] = _COOL;
    out["_COOL2"] = _COOL2;
    out["_AxialSensitivityDivider"] = _AxialSensitivityDivider;
    out["starCount"] = _Renderers.size();
}

}  // namespace auralume
