/*
 * Eases a row of points towards incoming heights and hands them to the line renderer. SetData and
 * SetPeaks both go through Follow, which differs only in where the height comes from. The points
 * persist between calls as the smoothing state, and their number follows the preset's sample
 * count.
 */
#include "src/visualizers/Visualizer_Line.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/Scene.h"
#include "engine/render/LineRenderer.h"
#include "src/core/Settings.h"
#include "src/visualizers/VisualizerRules.h"

namespace auralume {

void Visualizer_Line::LoadPresets() {
    // Spacing shrinks as the sample count grows, so the line keeps nearly the same length: 64 ×
    // 3.1 and 128 × 1.55 are both 198.4, and 256 × 0.76 is about 194.6.
    Presets.push_back({{"numSamples", 64},
                       {"qSamples", 512},
                       {"lineScale", engine::Vec2(3.1f, 0.2f)},
                       {"smoothing", 15.0f},
                       {"lineWidth", 1.0f},
                       {"cameraId", 0}});
    Presets.push_back({{"numSamples", 128},
                       {"qSamples", 512},
                       {"lineScale", engine::Vec2(1.55f, 0.7f)},
                       {"smoothing", 15.0f},
                       {"lineWidth", 3.0f},
                       {"cameraId", 1}});
    Presets.push_back({{"numSamples", 256},
                       {"qSamples", 1024},
                       {"lineScale", engine::Vec2(0.76f, 0.11f)},
                       {"smoothing", 15.0f},
                       {"lineWidth", 1.6f},
                       {"cameraId", 1}});
}

// Points start flat at their final x, so after a reset only their heights have to move. A negative
// count gives an empty line.
void Visualizer_Line::ResetPoints() {
    _Data.resize(static_cast<size_t>(std::max(_NumSamples, 0)));
    for (size_t i = 0; i < _Data.size(); ++i)
        _Data[i] = {_LineScale.x * static_cast<float>(i), 0.0f, 0.0f};
}

void Visualizer_Line::UpdatePresetFromData() {
    const Preset& preset = CurrentPreset();
    const int numSamples = preset.Get<int>("numSamples");
    const int qSamples = preset.Get<int>("qSamples");
    const engine::Vec2 lineScale = preset.Get<engine::Vec2>("lineScale");
    const float smoothing = preset.Get<float>("smoothing");
    const float lineWidth = preset.Get<float>("lineWidth");
    const int cameraId = preset.Get<int>("cameraId");

    _MainController->InitializeAudioData(numSamples, qSamples);
    _LineScale = lineScale;
    _Smoothing = smoothing;
    _LineWidth = lineWidth;
    _CameraId = cameraId;
    ShowCamera(cameraId);
    // Points are rebuilt only when their number changes. Otherwise a new spacing or height scale
    // is reached gradually, since Follow eases x as well as y.
    if (numSamples != _NumSamples) {
        _NumSamples = numSamples;
        ResetPoints();
        if (_LineRenderer) _LineRenderer->SetPositions(_Data);
    }
    if (_LineRenderer) _LineRenderer->widthMultiplier = _LineWidth;
}

void Visualizer_Line::Initialize(VisualizerHost* pMainController) {
    Visualizer::Initialize(pMainController);
    LoadPresets();
    UpdatePresetFromData();
    // Needed even after the preset step, which skips the reset when the preset's count already
    // equals _NumSamples.
    ResetPoints();
    if (_LineRenderer) {
        _LineRenderer->SetPositions(_Data);
        _LineRenderer->widthMultiplier = _LineWidth;
    }
}

template <typename HeightOf>
void Visualizer_Line::Follow(size_t available, HeightOf height) {
    const float dt = scene().time().deltaTime;
    // The loop runs over the points, not the input, so surplus input is ignored. The test against
    // available comes before the height is read: with 64 points and 10 peaks, points 10 to 63 aim
    // for height 0.
    for (size_t i = 0; i < _Data.size(); ++i) {
        const engine::Vec3 target{_LineScale.x * static_cast<float>(i),
                                  i < available ? _LineScale.y * height(i) : 0.0f, 0.0f};
        engine::Vec3& p = _Data[i];
        p = {FollowStep(p.x, target.x, dt, _Smoothing), FollowStep(p.y, target.y, dt, _Smoothing),
             FollowStep(p.z, target.z, dt, _Smoothing)};
    }
    if (_LineRenderer) _LineRenderer->SetPositions(_Data);
}

void Visualizer_Line::SetData(const std::vector<float>& pData) {
    Follow(pData.size(), [&](size_t i) { return pData[i]; });
}

// Peaks are placed by their order in the list: peak i drives point i, and only its amplitude is
// used.
void Visualizer_Line::SetPeaks(const std::vector<Peak>& pPeaks) {
    Follow(pPeaks.size(), [&](size_t i) { return pPeaks[i].amplitude; });
}

void Visualizer_Line::Dump(nlohmann::json& out) const {
    Visualizer::Dump(out);
    out["_LineScale"] = {_LineScale.x, _LineScale.y};
    out["_Smoothing"] = _Smoothing;
    out["_LineWidth"] = _LineWidth;
    nlohmann::json points = nlohmann::json::array();
    for (const engine::Vec3& p : _Data) points.push_back({p.x, p.y, p.z});
    out["_Data"] = std::move(points);
}

}  // namespace auralume
