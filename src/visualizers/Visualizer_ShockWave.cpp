/*
 * Drives a set of bars from a band analyser it owns and shakes the active camera with band 0 of
 * that analyser. A preset sets the bar count, the layout and the smoothing, and the count decides
 * which analyser is built, so bars and analyser are renewed in one place. Each SetData updates the
 * analyser first, then steps the fill kept in each bar's material, then feeds the shake from the
 * same analyser state. LateUpdate passes the stepped bars on to be drawn as one row.
 */
#include "src/visualizers/Visualizer_ShockWave.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "src/core/Settings.h"
#include "src/visualizers/BarFill.h"
#include "src/visualizers/VisualizerRules.h"

namespace auralume {

// The y of lineScale picks the layout: 0 in the first preset gives a row, 40 in the second gives a
// ring. The second also has the lower smoothingDown, 2 against 10.
void Visualizer_ShockWave::LoadPresets() {
    Presets.push_back({{"sensitivity", 1.0f},
                       {"numSamples", 512},
                       {"numObjects", 64},
                       {"qSamples", 512},
                       {"lineScale", engine::Vec3(5.0f, 0.0f, 0.0f)},
                       {"smoothingUp", 15.0f},
                       {"smoothingDown", 10.0f},
                       {"cameraId", 0}});
    Presets.push_back({{"sensitivity", 1.0f},
                       {"numSamples", 512},
                       {"numObjects", 64},
                       {"qSamples", 512},
                       {"lineScale", engine::Vec3(5.0f, 40.0f, 0.0f)},
                       {"smoothingUp", 15.0f},
                       {"smoothingDown", 2.0f},
                       {"cameraId", 1}});
}

engine::Vec3 Visualizer_ShockWave::BarPosition(const engine::Vec3& lineScale, int i, int n) {
    // The namespace qualifier is needed: inside the class this member hides the shared function,
    // and an unqualified call with four arguments would not compile.
    return auralume::BarPosition(lineScale, i, n, 0.0f);
}

void Visualizer_ShockWave::PlaceBars() {
    const int n = static_cast<int>(_Renderers.size());
    // Runs over the bars that exist but spaces them by _NumObjects, so with no template there is
    // nothing to move.
    for (int i = 0; i < n; ++i)
        _Renderers[static_cast<size_t>(i)]->transform().SetPosition(
            BarPosition(_LineScale, i, _NumObjects));
}

// May be called again at any preset change: the old bars are destroyed before new ones are made,
// and a new analyser starts without the levels the old one had gathered.
void Visualizer_ShockWave::InitializeLineRenderers() {
    for (engine::MeshRenderer* bar : _Renderers) scene().Destroy(bar->gameObject());
    _Renderers.clear();
    // One band per bar, in either of two sizes. Any other count is logged and leaves the analyser
    // as it was, possibly none.
    if (_NumObjects == 64)
        _AudioBand = std::make_unique<AudioBand>(BandCount::SixtyFour);
    else if (_NumObjects == 8)
        _AudioBand = std::make_unique<AudioBand>(BandCount::Eight);
    else
        engine::Log::Error("invalid num objects according to bands");
    if (!_BarTemplate) return;
    // A negative count must not reach the cast, where -1 would turn into a huge size; with 0
    // nothing is reserved and the loop below makes no bars.
    _Renderers.reserve(static_cast<size_t>(std::max(_NumObjects, 0)));
    for (int i = 0; i < _NumObjects; ++i) {
        engine::GameObject& bar = scene().Instantiate(_BarTemplate, &gameObject());
        bar.SetName("Bar" + std::to_string(i));
        bar.transform().SetPosition(BarPosition(_LineScale, i, _NumObjects));
        _Renderers.push_back(bar.GetComponent<engine::MeshRenderer>());
    }
    row_.Sync(scene(), gameObject(), _Renderers);
}

void Visualizer_ShockWave::LateUpdate() {
    row_.Sync(scene(), gameObject(), _Renderers);
}

void Visualizer_ShockWave::UpdatePresetFromData() {
    const Preset& preset = ApplyFollowKeys(_SmoothingUp, _SmoothingDown);
    const int numSamples = preset.Get<int>("numSamples");
    const int numObjects = preset.Get<int>("numObjects");
    _LineScale = preset.Get<engine::Vec3>("lineScale");
    const int cameraId = _CameraId;
    // An id outside the list, or an empty slot, keeps the previous camera together with its
    // startRotation.
    if (cameraId >= 0 && static_cast<size_t>(cameraId) < Cameras.size() && Cameras[cameraId]) {
        _CurrentCameraTransform = &Cameras[static_cast<size_t>(cameraId)]->transform();
        startRotation = _CurrentCameraTransform->eulerAngles();
    }
    // _NumObjects starts at 0, so the first preset with bars builds them here. _LineScale has to
    // be set by now, because new bars are placed with it.
    if (numObjects != _NumObjects) {
        _NumObjects = numObjects;
        InitializeLineRenderers();
    }
    _NumSamples = numSamples;
    // Covers a change of layout without a change of count: going from the first preset to the
    // second keeps the 64 bars and moves them from the row to the ring.
    PlaceBars();
}

void Visualizer_ShockWave::Initialize(VisualizerHost* pMainController) {
    Visualizer::Initialize(pMainController);
    LoadPresets();
    UpdatePresetFromData();
    InitializeLineRenderers();
}

void Visualizer_ShockWave::SetData(const std::vector<float>& pData) {
    // The analyser needs a full frame of values; a shorter one (before the preset has sized the
    // buffers) leaves it, and so the bars' targets, as they were.
    if (_AudioBand) {
        // Scales into a member buffer, since pData is const and the buffer's capacity can be
        // reused; at the default 0.1 an input of 5 becomes 0.5.
        scaledInput_.resize(pData.size());
        for (size_t k = 0; k < pData.size(); ++k) scaledInput_[k] = pData[k] * _AnalyserInputScale;
        _AudioBand->Update(scaledInput_);
    }
    const engine::Gradient& gradient = LineGradient();
    const float dt = scene().time().deltaTime;
    const float phase = _MainController->ColorPhase();
    const int n = static_cast<int>(_Renderers.size());
    for (int i = 0; i < n; ++i) {
        // Sensitivity is applied after the analyser, so it changes the bars' targets but neither
        // the analyser's levels nor the bass that feeds the shake. Without an analyser the target
        // is 0.
        const float target =
            (_AudioBand ? _AudioBand->GetAudioBand(i, false) : 0.0f) * _Sensitivity;
        StepBarFill(_Renderers[static_cast<size_t>(i)]->material, target, dt, _SmoothingUp,
                    _SmoothingDown, SpreadColor(gradient, phase, i, n));
    }
    const float bass = _AudioBand ? _AudioBand->GetAudioBand(0, true) : 0.0f;
    ShakeCamera(BassAmount(bass), BassDuration(bass));
}

void Visualizer_ShockWave::ShakeCamera(float amount, float duration) {
    // Feeding comes first so that this frame's bass counts in this frame's Run, which is called on
    // each SetData, however low the bass.
    Feed(amount, duration);
    Run(*this, _CurrentCameraTransform, random_);
}

void Visualizer_ShockWave::Dump(nlohmann::json& out) const {
    Visualizer::Dump(out);
    DumpShake(out);
    out["_NumObjects"] = _NumObjects;
    out["_LineScale"] = {_LineScale.x, _LineScale.y, _LineScale.z};
    out["_SmoothingUp"] = _SmoothingUp;
    out["_SmoothingDown"] = _SmoothingDown;
    out["barCount"] = _Renderers.size();
    // The key is absent when there is no analyser, rather than being written as 0.
    if (_AudioBand) out["bass"] = _AudioBand->GetAudioBand(0, true);
}

}  // namespace auralume
