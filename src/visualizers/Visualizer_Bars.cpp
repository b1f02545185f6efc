/*
 * Shows band values as bars whose fill and colour follow the sound, standing in a row or on a ring
 * as the preset's lineScale decides. Initialize loads the presets and applies the current one,
 * which sets the band count and builds the bars; SetData then steps each bar's material from its
 * band value. LateUpdate hands the bars to the row that draws them and moves the row camera to
 * fit. The sliders change bar width and fall rate on top of the preset.
 */
#include "src/visualizers/Visualizer_Bars.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/UiSystem.h"
#include "src/core/Settings.h"
#include "src/visualizers/BarFill.h"
#include "src/visualizers/RowFraming.h"
#include "src/visualizers/VisualizerRules.h"

namespace auralume {

// Appends, so it must run once per visualizer. The order gives the preset ids, and each literal's
// type counts: UpdatePresetFromData reads numSamples as an int and lineScale as a Vec3, and Get
// throws on another type.
void Visualizer_Bars::LoadPresets() {
    Presets.push_back({{"sensitivity", 0.002f},
                       {"numSamples", 64},
                       {"qSamples", 512},
                       {"lineScale", engine::Vec3(5.0f, 0.0f, 0.0f)},
                       {"smoothingUp", 15.0f},
                       {"smoothingDown", 10.0f},
                       {"cameraId", 0}});
    // The positive y in lineScale puts these bars on the ring, which also keeps FrameRow from
    // moving the camera.
    Presets.push_back({{"sensitivity", 0.003f},
                       {"numSamples", 32},
                       {"qSamples", 512},
                       {"lineScale", engine::Vec3(10.0f, 40.0f, 0.0f)},
                       {"smoothingUp", 15.0f},
                       {"smoothingDown", 2.0f},
                       {"cameraId", 1}});
}

// The namespace is spelled out because inside the class the plain name finds this member and hides
// the free function.
engine::Vec3 Visualizer_Bars::BarPosition(const engine::Vec3& lineScale, int i, int n) {
    return auralume::BarPosition(lineScale, i, n, 50.0f);
}

// Moves the bars already there. The loop stops at either count, since without a template there are
// fewer bars than _NumSamples.
void Visualizer_Bars::PlaceBars() {
    const int n = static_cast<int>(_Renderers.size());
    for (int i = 0; i < n && i < _NumSamples; ++i)
        _Renderers[static_cast<size_t>(i)]->transform().SetPosition(
            BarPosition(_LineScale, i, _NumSamples));
}

// Replaces all bars, using _NumSamples and _LineScale, so both must be set beforehand. Without a
// template no bars are left.
void Visualizer_Bars::InitializeLineRenderers() {
    for (engine::MeshRenderer* bar : _Renderers) scene().Destroy(bar->gameObject());
    _Renderers.clear();
    if (!_BarTemplate) return;
    // Read from the store, so that rebuilt bars come up at the width the user chose.
    const float s = StoredSlider(_C_Slider_Scale_Suffix, 1.0f);
    // A negative count cast to size_t would become a huge number.
    _Renderers.reserve(static_cast<size_t>(std::max(_NumSamples, 0)));
    for (int i = 0; i < _NumSamples; ++i) {
        engine::GameObject& bar = scene().Instantiate(_BarTemplate, &gameObject());
        bar.SetName("Bar" + std::to_string(i));
        auto* renderer = bar.GetComponent<engine::MeshRenderer>();
        bar.transform().localScale = {s * _BarBaseScale, 50.0f, s * _BarBaseScale};
        bar.transform().SetPosition(BarPosition(_LineScale, i, _NumSamples));
        _Renderers.push_back(renderer);
    }
    row_.Sync(scene(), gameObject(), _Renderers);
}

// Also resets _SmoothingDown to the preset's rate, so a stored magic value has to be applied after
// it. Bars are rebuilt only when the count differs, as from 64 to 32; PlaceBars covers a layout
// that changes at the same count.
void Visualizer_Bars::UpdatePresetFromData() {
    const Preset& preset = ApplyFollowKeys(_SmoothingUp, _SmoothingDown);
    const int numSamples = preset.Get<int>("numSamples");
    _LineScale = preset.Get<engine::Vec3>("lineScale");
    if (numSamples != _NumSamples) {
        _NumSamples = numSamples;
        InitializeLineRenderers();
    }
    PlaceBars();
}

// The presets must be loaded before one can be applied. The last call builds the bars even if
// _NumSamples already equalled the preset's count, in which case the update builds none.
void Visualizer_Bars::Initialize(VisualizerHost* pMainController) {
    Visualizer::Initialize(pMainController);
    BindSliders();
    LoadPresets();
    UpdatePresetFromData();
    InitializeLineRenderers();
}

// Colours are spread over all bars, not just those with data: of 64 bars, bar 16 is offset by
// 0.25, so a phase of 0.9 gives 1.15, wrapped to 0.15.
void Visualizer_Bars::SetData(const std::vector<float>& pData) {
    const engine::Gradient& gradient = LineGradient();
    const float dt = scene().time().deltaTime;
    const float phase = _MainController->ColorPhase();
    const size_t n = std::min(_Renderers.size(), pData.size());
    for (size_t i = 0; i < n; ++i)
        StepBarFill(
            _Renderers[i]->material, pData[i] * _Sensitivity, dt, _SmoothingUp, _SmoothingDown,
            SpreadColor(gradient, phase, static_cast<int>(i), static_cast<int>(_Renderers.size())));
}

// Changes width and depth only; the height stays at 50, as InitializeLineRenderers sets it.
void Visualizer_Bars::OnSliderScaleChanged(float v) {
    StoreSlider(_C_Slider_Scale_Suffix, v);
    for (engine::MeshRenderer* bar : _Renderers)
        bar->transform().localScale = {_BarBaseScale * v, 50.0f, _BarBaseScale * v};
}

void Visualizer_Bars::OnSliderMagicChanged(float v) {
    StoreSlider(_C_Slider_Magic_Suffix, v);
    // Maps the slider to a rate from 1.5 to 23, with 12.25 in the middle, in place of the preset's
    // own.
    if (_PresetId == 0 || _PresetId == 1) _SmoothingDown = 1.5f + 21.5f * engine::Clamp01(v);
}

void Visualizer_Bars::LateUpdate() {
    row_.Sync(scene(), gameObject(), _Renderers);
    FrameRow();
}

// Works the position out afresh from the current width, zoom and screen, so no change needs to be
// reported to it. It leaves the ring and the other cameras alone, and needs at least one bar to
// measure.
void Visualizer_Bars::FrameRow() {
    if (_LineScale.y > 0.0f || _CameraId != 0 || Cameras.empty() || _Renderers.empty()) return;
    engine::Camera& camera = *Cameras[0];
    const auto* ui = scene().GetService<engine::ui::UiSystem>();
    const engine::Vec2 screen = ui ? ui->screenSize() : engine::Vec2{1280.0f, 720.0f};
    // One bar speaks for all, as they share the same scale.
    const float halfWidth = 0.5f * _Renderers.front()->transform().localScale.x;
    const float height = _Renderers.front()->transform().localScale.y;
    RowExtent row;
    // BarPosition gives centres, so half a bar is added beyond the first and the last.
    row.minX = BarPosition(_LineScale, 0, _NumSamples).x - halfWidth;
    row.maxX = BarPosition(_LineScale, _NumSamples - 1, _NumSamples).x + halfWidth;
    // The bar mesh stands 1.4 units tall around the bar's place, scaled by its height.
    const float centre = BarPosition(_LineScale, 0, _NumSamples).y;
    // At height 50 the row reaches 35 units below and above its centre.
    row.bottom = centre - 0.7f * height;
    row.top = centre + 0.7f * height;
    row.halfDepth = halfWidth;
    // The field of view at the middle zoom (wider in the dual-camera mode) fills the picture.
    const float fitFov = _CameraFOVData.empty() ? camera.fieldOfView
                                                : _CameraFOVData[0] * (_VREnabled ? 1.6f : 1.0f);
    // Only the position changes; the camera's own pitch is read and kept.
    camera.transform().SetPosition(RowCameraPosition(row, camera.fieldOfView, fitFov,
                                                     camera.AspectFor(screen),
                                                     camera.transform().eulerAngles().x));
}

// barCount is the number of bars that exist, which is 0 without a template whatever _NumSamples
// says.
void Visualizer_Bars::Dump(nlohmann::json& out) const {
    SliderSetVisualizer::Dump(out);
    out["_LineScale"] = {_LineScale.x, _LineScale.y, _LineScale.z};
    out["_SmoothingUp"] = _SmoothingUp;
    out["_SmoothingDown"] = _SmoothingDown;
    out["_BarBaseScale"] = _BarBaseScale;
    out["barCount"] = _Renderers.size();
}

}  // namespace auralume
