/*
 * Reads the preset values shared by line visualizers and feeds smoothed band values into their
 * history. ReadLineKeys sets some members and returns the rest, so the caller must apply the
 * returned smoothing values before FollowIntoHistory can use them.
 */
#include "src/visualizers/HistoryLineVisualizer.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/Scene.h"
#include "src/visualizers/VisualizerRules.h"

namespace auralume {

HistoryLineVisualizer::LineKeys HistoryLineVisualizer::ReadLineKeys(const Preset& preset) {
    _Sensitivity = preset.Get<float>("sensitivity");
    LineKeys keys{};
    keys.numSamples = preset.Get<int>("numSamples");
    keys.qSamples = preset.Get<int>("qSamples");
    keys.historyLength = preset.Get<int>("dataHistoryLength");
    keys.lineScale = preset.Get<engine::Vec3>("lineScale");
    _LineWidth = preset.Get<float>("lineWidth");
    keys.smoothingUp = preset.Get<float>("smoothingUp");
    keys.smoothingDown = preset.Get<float>("smoothingDown");
    _StartAlpha = preset.Get<float>("startAlpha");
    _EndAlpha = preset.Get<float>("endAlpha");
    keys.cameraId = preset.Get<int>("cameraId");
    return keys;
}

void HistoryLineVisualizer::FollowIntoHistory(const std::vector<float>& pData) {
    const float dt = scene().time().deltaTime;
    // If pData is shorter, the remaining bands keep their last values and are still pushed.
    const size_t bands = std::min(_Data.size(), pData.size());
    for (size_t i = 0; i < bands; ++i) {
        // The rate is chosen from the unscaled band value; sensitivity applies to the target in
        // the step below.
        const float rate = HistoryRuleRate(_Data[i], pData[i], _SmoothingUp, _SmoothingDown);
        _Data[i] = FollowStep(_Data[i], pData[i] * _Sensitivity, dt, rate);
    }
    // One row per call, so the time covered depends on the call rate: 256 rows at 60 calls a
    // second span about 4.3 seconds.
    _LineRendererData.Push(_Data);
}

void HistoryLineVisualizer::Dump(nlohmann::json& out) const {
    SliderSetVisualizer::Dump(out);
    out["_LineScale"] = {_LineScale.x, _LineScale.y, _LineScale.z};
    out["_LineWidth"] = _LineWidth;
    out["_SmoothingUp"] = _SmoothingUp;
    out["_SmoothingDown"] = _SmoothingDown;
    out["_StartAlpha"] = _StartAlpha;
    out["_EndAlpha"] = _EndAlpha;
    out["_LineRendererDataHistoryLength"] = _LineRendererDataHistoryLength;
    out["historyRows"] = _LineRendererData.rowCount();
}

}  // namespace auralume
