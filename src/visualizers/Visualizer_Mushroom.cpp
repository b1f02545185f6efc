/*
 * Smooths the incoming bands, resamples them to one value per AudioReactor and passes those on,
 * while a camera circles the scene. Initialize applies the preset, takes the reactor count and
 * places the camera once. After that SetData drives the reactors and Update drives the camera,
 * sharing no state but the scene clock. The scale slider writes a material value on the reactors'
 * renderers, and the magic slider sets the orbit speed.
 */
#include "src/visualizers/Visualizer_Mushroom.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "src/analysis/AudioReactor.h"
#include "src/analysis/ResizeArray.h"
#include "src/core/Settings.h"
#include "src/visualizers/CameraOrbit.h"
#include "src/visualizers/VisualizerRules.h"

namespace auralume {

void Visualizer_Mushroom::LoadPresets() {
    Presets.push_back({{"sensitivity", 1.0f},
                       {"numSamples", 32},
                       {"qSamples", 32},
                       {"smoothingUp", 2.0f},
                       {"smoothingDown", 4.0f},
                       {"cameraId", 0}});
}

// Restarts the followed values from zero at the preset's band count; a negative count gives an
// empty buffer.
void Visualizer_Mushroom::UpdatePresetFromData() {
    const int numSamples = ApplyFollowKeys(_SmoothingUp, _SmoothingDown).Get<int>("numSamples");
    _NumSamples = numSamples;
    _Data.assign(static_cast<size_t>(std::max(numSamples, 0)), 0.0f);
}

void Visualizer_Mushroom::Initialize(VisualizerHost* pMainController) {
    Visualizer::Initialize(pMainController);
    BindSliders();
    LoadPresets();
    UpdatePresetFromData();
    if (engine::GameObject* indicator = _MainController->ColorOverrideIndicator())
        indicator->SetActive(true);
    // Must come after UpdatePresetFromData, which sets this field to the preset's count.
    _NumSamples = static_cast<int>(_Reactors.size());
    PlaceCamera();
}

void Visualizer_Mushroom::SetData(const std::vector<float>& pData) {
    const float dt = scene().time().deltaTime;
    // The smallest of the three sizes keeps every index in the loop within both vectors, even if
    // the host sends fewer bands than expected.
    const size_t n =
        std::min({static_cast<size_t>(std::max(_NumSamples, 0)), pData.size(), _Data.size()});
    for (size_t i = 0; i < n; ++i) {
        const float rate = HistoryRuleRate(_Data[i], pData[i], _SmoothingUp, _SmoothingDown);
        _Data[i] = FollowStep(_Data[i], pData[i] * _Sensitivity, dt, rate);
    }
    // Reactor i gets value i of the resampled array, so the number of reactors need not match the
    // number of bands.
    const std::vector<float>& r =
        auralume::ResizeArray(_Data, static_cast<int>(_Reactors.size()), resized_);
    for (size_t i = 0; i < _Reactors.size() && i < r.size(); ++i) _Reactors[i]->SetData(r[i]);
}

void Visualizer_Mushroom::PlaceCamera() {
    if (!_Camera || !_CamCenter) return;
    PlaceOnOrbit(_Camera->transform(), _CamCenter->position(), _CamOrbitDim, _CamOrbitCos,
                 _CameraTimer, _CamYLook);
}

void Visualizer_Mushroom::Update() {
    // The timer adds up speed × time instead of multiplying the total time by the speed, so a new
    // speed changes the pace from the current point without making the camera jump. A negative
    // speed runs the path backwards.
    _CameraTimer += scene().time().deltaTime * _CamOrbitSpeed;
    PlaceCamera();
}

// Runs downwards: 0 gives a material value of 1.7, 0.5 gives 1.0 and 1 gives 0.3. Other presets
// only store the slider.
void Visualizer_Mushroom::OnSliderScaleChanged(float v) {
    StoreSlider(_C_Slider_Scale_Suffix, v);
    if (_PresetId != 0) return;
    const float slider = 1.7f - 1.4f * engine::Clamp01(v);
    for (AudioReactor* reactor : _Reactors)
        for (engine::Renderer* r : reactor->_Renderers)
            if (r) r->material.SetFloat("_Slider", slider);
}

// The middle of the slider stops the orbit and the two halves run it in opposite directions, up to
// 0.02 either way. The default of 0.6 gives −0.02 + 0.024 = 0.004.
void Visualizer_Mushroom::OnSliderMagicChangedWTAF(float v) {
    StoreSlider(_C_Slider_Magic_Suffix, v);
    if (_PresetId == 0) _CamOrbitSpeed = -0.02f + 0.04f * engine::Clamp01(v);
}

void Visualizer_Mushroom::Dump(nlohmann::json& out) const {
    SliderSetVisualizer::Dump(out);
    out["_SmoothingUp"] = _SmoothingUp;
    out["_SmoothingDown"] = _SmoothingDown;
    out["_CamOrbitSpeed"] = _CamOrbitSpeed;
    out["_CameraTimer"] = _CameraTimer;
    out["_CamOrbitDim"] = {_CamOrbitDim.x, _CamOrbitDim.y, _CamOrbitDim.z};
    out["_CamOrbitCos"] = {_CamOrbitCos.x, _CamOrbitCos.y, _CamOrbitCos.z};
    out["_CamYLook"] = _CamYLook;
    out["reactorCount"] = _Reactors.size();
    out["_Data"] = _Data;
}

}  // namespace auralume
