/*
 * Turns a history of smoothed band values into lines side by side, one per band, each running
 * through time. Applying a preset sets the audio sample counts, the history and the line scale,
 * and rebuilds the line objects when the band count changes. Each SetData call adds the new values
 * to the history, works out one origin and one up vector per row, and rewrites every line from its
 * own column. PlaceLine and UpdateRowFrames are the two virtual steps that shape the picture, so a
 * subclass can bend the grid and keep the rest.
 */
#include "src/visualizers/Visualizer_LineGrid.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/Scene.h"
#include "engine/render/LineRenderer.h"
#include "src/core/Settings.h"
#include "src/visualizers/VisualizerRules.h"

namespace auralume {

namespace {

nlohmann::json Json(const engine::Vec3& v) {
    return {v.x, v.y, v.z};
}

}  // namespace

// The order of the entries matters: OnSliderMagicChanged picks its depth range by _PresetId, so a
// preset added or moved here needs its case there too.
void Visualizer_LineGrid::LoadPresets() {
    Presets.push_back({{"sensitivity", 8.0f},
                       {"numSamples", 64},
                       {"qSamples", 128},
                       {"dataHistoryLength", 128},
                       {"lineScale", engine::Vec3(5.0f, 0.4f, 2.4f)},
                       {"lineWidth", 1.0f},
                       {"smoothingUp", 15.0f},
                       {"smoothingDown", 15.0f},
                       {"startAlpha", 1.0f},
                       {"endAlpha", 1.0f},
                       {"cameraId", 0}});
    Presets.push_back({{"sensitivity", 0.8f},
                       {"numSamples", 64},
                       {"qSamples", 512},
                       {"dataHistoryLength", 64},
                       {"lineScale", engine::Vec3(6.0f, 0.2f, 6.0f)},
                       {"lineWidth", 5.0f},
                       {"smoothingUp", 15.0f},
                       {"smoothingDown", 15.0f},
                       {"startAlpha", 1.0f},
                       {"endAlpha", 1.0f},
                       {"cameraId", 1}});
    // An endAlpha of 0 fades each line out towards its oldest point; the last of the 16 rows lies
    // at depth 15 × 10 = 150.
    Presets.push_back({{"sensitivity", 1.8f},
                       {"numSamples", 128},
                       {"qSamples", 512},
                       {"dataHistoryLength", 16},
                       {"lineScale", engine::Vec3(3.0f, 0.2f, 10.0f)},
                       {"lineWidth", 5.0f},
                       {"smoothingUp", 15.0f},
                       {"smoothingDown", 15.0f},
                       {"startAlpha", 1.0f},
                       {"endAlpha", 0.0f},
                       {"cameraId", 2}});
}

float Visualizer_LineGrid::LineWidthMultiplier() const {
    return _LineWidth * StoredSlider(_C_Slider_Scale_Suffix, 1.0f);
}

void Visualizer_LineGrid::PlaceLine(int j) {
    engine::LineRenderer* line = _LineRenderers[static_cast<size_t>(j)];
    line->widthMultiplier = LineWidthMultiplier();
    line->transform().SetPosition({_LineScale.x * static_cast<float>(j), 0.0f, 0.0f});
}

// Sizes everything from _NumSamples and _LineRendererDataHistoryLength, so both must be current
// before the call. Without a template the history is still sized and the line list stays empty,
// which SetData accepts.
void Visualizer_LineGrid::InitializeLineRenderers() {
    for (engine::LineRenderer* line : _LineRenderers) scene().Destroy(line->gameObject());
    _LineRenderers.clear();
    const int n = std::max(_NumSamples, 0);
    const int h = _LineRendererDataHistoryLength;
    _LineRendererData.Reset(h, n);
    if (_LineRendererTemplate) {
        _LineRenderers.reserve(static_cast<size_t>(n));
        for (int j = 0; j < n; ++j) {
            engine::GameObject& o = scene().Instantiate(_LineRendererTemplate, &gameObject());
            o.SetName("Line" + std::to_string(j));
            auto* line = o.GetComponent<engine::LineRenderer>();
            line->SetPositionCount(h);
            _LineRenderers.push_back(line);
            // PlaceLine finds the line by its index, so it can run only once the line is in the
            // list.
            PlaceLine(j);
        }
    }
    _Data.assign(static_cast<size_t>(n), 0.0f);
}

void Visualizer_LineGrid::ApplyPreset(const Preset& preset, bool keepCameraId) {
    const auto [numSamples, qSamples, historyLength, lineScale, up, down, cameraId] =
        ReadLineKeys(preset);
    if (keepCameraId) _CameraId = cameraId;

    _MainController->InitializeAudioData(numSamples, qSamples);
    // A new history length alone keeps the line objects: the history is reset and each line gets a
    // new point count. The length is stored before the band count is checked, because a rebuild
    // reads it.
    if (historyLength != _LineRendererDataHistoryLength) {
        _LineRendererData.Reset(historyLength, numSamples);
        for (engine::LineRenderer* line : _LineRenderers) line->SetPositionCount(historyLength);
        _LineRendererDataHistoryLength = historyLength;
    }
    _LineScale = lineScale;
    _SmoothingUp = up;
    _SmoothingDown = down;
    ShowCamera(cameraId);
    if (numSamples != _NumSamples) {
        _NumSamples = numSamples;
        InitializeLineRenderers();
    }
    // Lines that were not rebuilt still need the new spacing and width. The smaller count covers a
    // grid that has no lines for want of a template.
    const int n = std::min(_NumSamples, static_cast<int>(_LineRenderers.size()));
    for (int j = 0; j < n; ++j) PlaceLine(j);
}

void Visualizer_LineGrid::UpdatePresetFromData() {
    ApplyPreset(CurrentPreset(), true);
}

// The preset must be applied first, as it supplies the sizes. The build that follows is
// unconditional because ApplyPreset builds only on a changed band count.
void Visualizer_LineGrid::Initialize(VisualizerHost* pMainController) {
    Visualizer::Initialize(pMainController);
    BindSliders();
    LoadPresets();
    UpdatePresetFromData();
    InitializeLineRenderers();
}

void Visualizer_LineGrid::UpdateRowFrames() {
    const auto h = static_cast<size_t>(_LineRendererDataHistoryLength);
    rowOrigins_.resize(h);
    rowUps_.resize(h);
    for (size_t k = 0; k < h; ++k) {
        rowOrigins_[k] = {0.0f, 0.0f, static_cast<float>(k) * _LineScale.z};
        rowUps_[k] = {0.0f, _LineScale.y, 0.0f};
    }
}

void Visualizer_LineGrid::SetData(const std::vector<float>& pData) {
    FollowIntoHistory(pData);

    UpdateRowFrames();
    const engine::Gradient& gradient = LineGradient();
    const float phase = _MainController->ColorPhase();
    // Both counts are capped by what the history really holds, so no row or column is read past
    // its end.
    const int h = std::min(_LineRendererDataHistoryLength, _LineRendererData.rowCount());
    const int lines = std::min(static_cast<int>(_LineRenderers.size()), _LineRendererData.width());
    const auto rows = static_cast<size_t>(std::max(h, 0));
    points_.resize(rows);
    // Each row's values looked up once per frame, not once per line.
    rowValues_.resize(rows);
    // These pointers lead into the history's own storage, so they are taken again on every call,
    // after the new values have gone in.
    for (size_t k = 0; k < rows; ++k)
        rowValues_[k] = _LineRendererData.Row(static_cast<int>(k)).data();
    const engine::Vec3* origins = rowOrigins_.data();
    const engine::Vec3* ups = rowUps_.data();
    const float* const* values = rowValues_.data();
    engine::Vec3* points = points_.data();
    for (int j = 0; j < lines; ++j) {
        const auto column = static_cast<size_t>(j);
        for (size_t k = 0; k < rows; ++k) points[k] = origins[k] + ups[k] * values[k][column];
        engine::LineRenderer* line = _LineRenderers[static_cast<size_t>(j)];
        line->SetPositions(points_);
        line->colorGradient.SetTwoKey(SpreadColor(gradient, phase, j, lines), _StartAlpha,
                                      _EndAlpha);
    }
}

void Visualizer_LineGrid::OnSliderScaleChanged(float v) {
    StoreSlider(_C_Slider_Scale_Suffix, v);
    for (engine::LineRenderer* line : _LineRenderers) line->widthMultiplier = _LineWidth * v;
}

void Visualizer_LineGrid::OnSliderMagicChanged(float v) {
    StoreSlider(_C_Slider_Magic_Suffix, v);
    const float c = engine::Clamp01(v);
    switch (_PresetId) {
        case 0:
            _LineScale.z = 0.1f + 4.6f * c;
            break;
        case 1:
            _LineScale.z = 10.0f * c;
            break;
        case 2:
            _LineScale.z = -10.0f + 40.0f * c;
            break;
        default:
            break;
    }
}

void Visualizer_LineGrid::Dump(nlohmann::json& out) const {
    HistoryLineVisualizer::Dump(out);
    out["lineCount"] = _LineRenderers.size();
    out["_Data"] = _Data;
    // Each line's newest and oldest point, in the line's own space.
    nlohmann::json ends = nlohmann::json::array();
    for (const engine::LineRenderer* line : _LineRenderers) {
        const int count = line->positionCount();
        ends.push_back({Json(line->GetPosition(0)), Json(line->GetPosition(count - 1))});
    }
    out["lineEnds"] = std::move(ends);
}

}  // namespace auralume
