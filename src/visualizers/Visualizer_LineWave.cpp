/*
 * Draws each row of the band history as one line that runs out over the bands and back below them,
 * giving a wave mirrored about its axis. The preset fixes the band count, which sets the points
 * per line, and the history length, which sets the number of lines. SetData adds the new values to
 * the history, then has WavePoints fill one shared buffer for each row in turn and hands it to
 * that row's line. Older rows are drawn flatter, so a wave sinks as it ages.
 */
#include "src/visualizers/Visualizer_LineWave.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/Scene.h"
#include "engine/render/LineRenderer.h"
#include "src/core/Settings.h"
#include "src/visualizers/VisualizerRules.h"

namespace auralume {

// OnSliderMagicChanged tells these entries apart by _PresetId: the first has its row depth
// adjusted, the second its upward smoothing. Their order here therefore matters.
void Visualizer_LineWave::LoadPresets() {
    Presets.push_back({{"sensitivity", 8.0f},
                       {"numSamples", 128},
                       {"qSamples", 256},
                       {"dataHistoryLength", 40},
                       {"lineScale", engine::Vec3(5.0f, 0.4f, -0.6f)},
                       {"lineWidth", 2.0f},
                       {"smoothingUp", 15.0f},
                       {"smoothingDown", 15.0f},
                       {"startAlpha", 1.0f},
                       {"endAlpha", 1.0f},
                       {"cameraId", 0}});
    Presets.push_back({{"sensitivity", 2.5f},
                       {"numSamples", 128},
                       {"qSamples", 512},
                       {"dataHistoryLength", 16},
                       {"lineScale", engine::Vec3(4.11f, 0.2f, 0.0f)},
                       {"lineWidth", 5.0f},
                       {"smoothingUp", 15.0f},
                       {"smoothingDown", 15.0f},
                       {"startAlpha", 1.0f},
                       {"endAlpha", 0.0f},
                       {"cameraId", 2}});
}

// Needs room for two points per band and writes nothing if the row is empty or the buffer too
// short. With n = 4, entries 1 to 3 are the upper points of bands 1 to 3, entries 4 to 6 the lower
// points of bands 3 down to 1, and entries 0 and 7 the far ends.
void Visualizer_LineWave::WavePoints(std::span<const float> row, const engine::Vec3& lineScale,
                                     float heightFactor, float depth, std::span<engine::Vec3> out) {
    const size_t n = row.size();
    if (n == 0 || out.size() < 2 * n) return;
    for (size_t j = 0; j < n; ++j) {
        const float v = row[j] * lineScale.y * heightFactor;
        out[j] = {lineScale.x * static_cast<float>(j), v, depth};
        // The lower half runs back from right to left, each point one step right of its upper one.
        out[2 * n - 1 - j] = {lineScale.x * static_cast<float>(j + 1), -v, depth};
    }
    // The ends replace both points of band 0, so that band never shows. They draw the axis out to
    // the left and right, and stay at depth 0 whatever the row's depth.
    out[0] = {-1000.0f, 0.0f, 0.0f};
    out[2 * n - 1] = {1000.0f, 0.0f, 0.0f};
}

// Makes one line per history row, not one per band, from the sizes currently held. The history,
// the point buffer and the smoothing data are sized before the template is checked, so SetData can
// run with no lines at all.
void Visualizer_LineWave::InitializeLineRenderers() {
    for (engine::LineRenderer* line : _LineRenderers) scene().Destroy(line->gameObject());
    _LineRenderers.clear();
    const int h = std::max(_LineRendererDataHistoryLength, 0);
    const int n = std::max(_NumSamples, 0);
    _LineRendererData.Reset(h, n);
    points_.assign(2 * static_cast<size_t>(n), engine::Vec3(0.0f));
    _Data.assign(static_cast<size_t>(n), 0.0f);
    if (!_LineRendererTemplate) return;
    const float scale = StoredSlider(_C_Slider_Scale_Suffix, 1.0f);
    _LineRenderers.reserve(static_cast<size_t>(h));
    for (int r = 0; r < h; ++r) {
        engine::GameObject& o = scene().Instantiate(_LineRendererTemplate, &gameObject());
        o.SetName("Line" + std::to_string(r));
        o.transform().SetPosition({0.0f, 0.0f, _LineScale.z * static_cast<float>(r)});
        auto* line = o.GetComponent<engine::LineRenderer>();
        // A template without a line still shows one.
        if (!line) line = &o.AddComponent<engine::LineRenderer>();
        line->SetPositionCount(n);
        line->widthMultiplier = _LineWidth * scale;
        // Rows blend over each other: the newest, tallest row draws last so the older, flatter
        // ones never veil it.
        line->sortingOrder = -r;
        _LineRenderers.push_back(line);
    }
}

// Sets width and depth on the existing lines, so a preset that keeps both sizes needs no rebuild.
void Visualizer_LineWave::PlaceLines() {
    const float scale = StoredSlider(_C_Slider_Scale_Suffix, 1.0f);
    for (size_t r = 0; r < _LineRenderers.size(); ++r) {
        _LineRenderers[r]->widthMultiplier = _LineWidth * scale;
        _LineRenderers[r]->transform().SetPosition(
            {0.0f, 0.0f, _LineScale.z * static_cast<float>(r)});
    }
}

void Visualizer_LineWave::UpdatePresetFromData() {
    const Preset& preset = CurrentPreset();
    const auto [numSamples, qSamples, historyLength, lineScale, up, down, cameraId] =
        ReadLineKeys(preset);

    _MainController->InitializeAudioData(numSamples, qSamples);
    if (historyLength != _LineRendererDataHistoryLength) {
        _LineRendererDataHistoryLength = historyLength;
        // The band count is stored here as well, so a preset that changes both sizes does not
        // build the lines a second time below.
        _NumSamples = numSamples;
        InitializeLineRenderers();
    }
    _SmoothingUp = up;
    _SmoothingDown = down;
    _LineScale = lineScale;
    _CameraId = cameraId;
    ShowCamera(cameraId);
    if (numSamples != _NumSamples) {
        _NumSamples = numSamples;
        InitializeLineRenderers();
    }
    // A rebuild for a new history length ran before the new line scale was stored, so the lines
    // have to be placed again at the end.
    PlaceLines();
}

// The build after the preset is unconditional, because UpdatePresetFromData builds only when a
// size changes. The sliders come last: a depth or smoothing they set earlier would be overwritten
// by the preset.
void Visualizer_LineWave::Initialize(VisualizerHost* pMainController) {
    Visualizer::Initialize(pMainController);
    BindSliders();
    LoadPresets();
    UpdatePresetFromData();
    InitializeLineRenderers();
    // This kind brings back its stored sliders already when it is built.
    InitializeCustomizationCanvas();
}

void Visualizer_LineWave::SetData(const std::vector<float>& pData) {
    FollowIntoHistory(pData);
    const size_t n = _Data.size();

    const engine::Gradient& gradient = LineGradient();
    const float phase = _MainController->ColorPhase();
    const int h = _LineRendererData.rowCount();
    const int lines = std::min(h, static_cast<int>(_LineRenderers.size()));
    for (int r = 0; r < lines; ++r) {
        // Height falls evenly with age: of 40 rows, row 0 keeps its full height, row 20 half of it
        // and row 39 a fortieth. The division is reached only when there is at least one row.
        const float f = 1.0f - static_cast<float>(r) / static_cast<float>(h);
        WavePoints(_LineRendererData.Row(r), _LineScale, f, _LineScale.z * static_cast<float>(r),
                   points_);
        engine::LineRenderer& line = *_LineRenderers[static_cast<size_t>(r)];
        line.SetPositions(points_);
        // Spread over the band count, not the row count: the colour runs r / n ahead per row.
        const engine::Color c = SpreadColor(gradient, phase, r, static_cast<int>(n));
        line.colorGradient.SetTwoKey(c, _StartAlpha, _EndAlpha);
    }
}

void Visualizer_LineWave::OnSliderScaleChanged(float v) {
    StoreSlider(_C_Slider_Scale_Suffix, v);
    for (engine::LineRenderer* line : _LineRenderers) line->widthMultiplier = _LineWidth * v;
}

// Each preset has its own target and the clamped value moves it: preset 1 gets an upward smoothing
// from 1.5 to 31.5, preset 0 a row depth from -8 to 7.8. At about 0.47 that depth is close to the
// preset's own -0.6.
void Visualizer_LineWave::OnSliderMagicChanged(float v) {
    StoreSlider(_C_Slider_Magic_Suffix, v);
    const float c = engine::Clamp01(v);
    if (_PresetId == 1) _SmoothingUp = 1.5f + 30.0f * c;
    if (_PresetId == 0) _LineScale.z = -8.0f + 15.8f * c;
}

void Visualizer_LineWave::Dump(nlohmann::json& out) const {
    HistoryLineVisualizer::Dump(out);
    out["lineCount"] = _LineRenderers.size();
    // Per line: where it starts and ends, its depth, and the height of its tallest point.
    nlohmann::json lines = nlohmann::json::array();
    for (const engine::LineRenderer* line : _LineRenderers) {
        const auto& p = line->positions();
        nlohmann::json l;
        l["points"] = p.size();
        if (p.size() >= 2) {
            // Starting from 0 means the mirrored lower half never counts, so a flat line reports
            // 0.
            float peak = 0.0f;
            for (const engine::Vec3& q : p) peak = std::max(peak, q.y);
            l["first"] = {p.front().x, p.front().y, p.front().z};
            l["last"] = {p.back().x, p.back().y, p.back().z};
            // Taken from the second point because the first is a far end fixed at depth 0.
            l["depth"] = p[1].z;
            l["peak"] = peak;
        }
        lines.push_back(std::move(l));
    }
    out["lines"] = std::move(lines);
}

}  // namespace auralume
