/*
 * Builds a scrolling landscape from the band history and draws it as band lines, row lines and a
 * triangle surface, with palm pairs gliding past. All three drawings share one vertex array, laid
 * out row by row, which SetData refills each frame from the history and the road mask. Initialize
 * applies the preset before it builds the triangle indices, since these depend on the band count
 * and history length. The palms move on their own, by a fixed step per SetData call, and are given
 * a new draw order after each move.
 */
#include "src/visualizers/Visualizer_LineMesh.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "src/core/Settings.h"
#include "src/visualizers/VisualizerRules.h"

namespace auralume {

// With these scales the 32 bands span x from 0 to 465 and the 64 rows span z from 0 to 302.4. The
// palm positions and the camera position in this file are fixed numbers that fit this layout, so
// changing the scale or the counts moves the hills away from them.
void Visualizer_LineMesh::LoadPresets() {
    Presets.push_back({{"sensitivity", 8.0f},
                       {"numSamples", 32},
                       {"qSamples", 128},
                       {"dataHistoryLength", 64},
                       {"lineScale", engine::Vec3(15.0f, 0.4f, 4.8f)},
                       {"lineWidth", 1.0f},
                       {"smoothingUp", 15.0f},
                       {"smoothingDown", 1.0f},
                       {"startAlpha", 0.0f},
                       {"endAlpha", 1.0f},
                       {"cameraId", 0}});
}

float Visualizer_LineMesh::RoadMask(int j, int n) {
    const float half = static_cast<float>(n) / 2.0f;
    const float off = std::clamp(std::abs(static_cast<float>(j) - half) - 2.0f, 0.0f, half);
    return engine::Clamp01(off / (0.1f * static_cast<float>(n)));
}

engine::LineRenderer& Visualizer_LineMesh::AddLine(int pointCount, float width,
                                                   const std::string& name) {
    engine::GameObject& o = scene().Instantiate(_LineRendererTemplate, &gameObject());
    o.SetName(name);
    o.transform().SetPosition(engine::Vec3(0.0f));
    auto* line = o.GetComponent<engine::LineRenderer>();
    // A template without a line still shows one.
    if (!line) line = &o.AddComponent<engine::LineRenderer>();
    line->SetPositionCount(pointCount);
    line->widthMultiplier = width;
    return *line;
}

// Replaces both line sets and the mesh, then sizes the history, mask and smoothing data to match.
// The new mesh starts without triangles; SetData copies them in when it sees that the sizes
// differ. The vertex and index arrays are not touched here, they belong to BuildSurfaceIndices.
void Visualizer_LineMesh::InitializeLineRenderers() {
    for (engine::LineRenderer* line : _LinesH) scene().Destroy(line->gameObject());
    for (engine::LineRenderer* line : _LinesV) scene().Destroy(line->gameObject());
    _LinesH.clear();
    _LinesV.clear();
    _Mesh = std::make_shared<engine::Mesh>();
    // The renderer must be handed the new mesh, or it would go on showing the old one.
    if (_MeshFilter) _MeshFilter->mesh = _Mesh;

    const int h = std::max(_LineRendererDataHistoryLength, 0);
    const int n = std::max(_NumSamples, 0);
    _LineRendererData.Reset(h, n);
    mask_.resize(static_cast<size_t>(n));
    for (int j = 0; j < n; ++j) mask_[static_cast<size_t>(j)] = RoadMask(j, n);
    bandPoints_.assign(static_cast<size_t>(h), engine::Vec3(0.0f));
    if (_LineRendererTemplate) {
        const float width = _LineWidth * StoredSlider(_C_Slider_Scale_Suffix, 1.0f);
        for (int j = 0; j < n; ++j)
            _LinesV.push_back(&AddLine(h, width, "BandLine" + std::to_string(j)));
        for (int r = 0; r < h; ++r)
            _LinesH.push_back(&AddLine(n, width, "RowLine" + std::to_string(r)));
    }
    _Data.assign(static_cast<size_t>(n), 0.0f);
}

void Visualizer_LineMesh::ApplyLineWidths() {
    const float width = _LineWidth * StoredSlider(_C_Slider_Scale_Suffix, 1.0f);
    for (engine::LineRenderer* line : _LinesV) line->widthMultiplier = width;
    for (engine::LineRenderer* line : _LinesH) line->widthMultiplier = width;
}

void Visualizer_LineMesh::UpdatePresetFromData() {
    const auto [numSamples, qSamples, historyLength, lineScale, up, down, cameraId] =
        ReadLineKeys(CurrentPreset());
    _CameraId = cameraId;

    _MainController->InitializeAudioData(numSamples, qSamples);
    _SmoothingUp = up;
    _SmoothingDown = down;
    _LineScale = lineScale;
    ShowCamera(_CameraId);
    // Both sizes are checked together and stored before the call, so a preset that changes both
    // causes one rebuild, and that rebuild sees both new values.
    if (numSamples != _NumSamples || historyLength != _LineRendererDataHistoryLength) {
        _NumSamples = numSamples;
        _LineRendererDataHistoryLength = historyLength;
        InitializeLineRenderers();
    }
    ApplyLineWidths();
}

// Seven pairs 45 apart fill a loop of 7 × 45 = 315, the distance SetData takes off when a pair
// wraps. At an x scale of 15 the two sides, x = 222 and 258.7, lie at about bands 14.8 and 17.2,
// inside the strip that RoadMask holds flat for 32 bands.
void Visualizer_LineMesh::PlantPalmTrees() {
    if (!_PalmTreeTemplate) return;
    engine::Random& random = _MainController->random();
    for (int i = 0; i < kPalmPairs; ++i) {
        const float d = 45.0f * static_cast<float>(i);
        engine::GameObject& a = scene().Instantiate(_PalmTreeTemplate, &gameObject());
        a.SetName("PalmPair" + std::to_string(i));
        a.transform().SetPosition({258.7f, 1.6f, d});
        a.transform().SetEulerAngles({0.0f, 180.0f + random.Range(-25.0f, 25.0f), 0.0f});
        a.transform().localScale *= random.Range(0.9f, 1.1f);
        // The partner is a child of the first palm, so moving the first one carries both. It is
        // placed only after its parent has been placed, turned and scaled, as those steps would
        // otherwise shift it.
        engine::GameObject& b = scene().Instantiate(_PalmTreeTemplate, &a);
        b.SetName("Partner");
        b.transform().SetPosition({222.0f, 1.6f, d});
        b.transform().SetEulerAngles({0.0f, random.Range(-25.0f, 25.0f), 0.0f});
        b.transform().localScale *= random.Range(0.9f, 1.1f);
        _PalmTrees[static_cast<size_t>(i)] = &a.transform();
        palmRenderers_[static_cast<size_t>(2 * i)] = a.GetComponent<engine::MeshRenderer>();
        palmRenderers_[static_cast<size_t>(2 * i + 1)] = b.GetComponent<engine::MeshRenderer>();
    }
    OrderPalmsNearestFirst();
}

// The camera looks down −z from beyond the loop's end, so a larger depth is nearer.
void Visualizer_LineMesh::OrderPalmsNearestFirst() {
    // Each pair's rank is the number of pairs nearer than it, with ties going to the lower index
    // so that no two pairs share a rank. At the start pair 6, at depth 270, has rank 0 and orders
    // -20 and -19, while pair 0 has rank 6 and orders -8 and -7. The highest order thus stays
    // below kSurfaceOrder.
    for (size_t i = 0; i < _PalmTrees.size(); ++i) {
        if (!_PalmTrees[i]) continue;
        const float z = _PalmTrees[i]->position().z;
        int nearer = 0;
        for (size_t k = 0; k < _PalmTrees.size(); ++k)
            if (k != i && _PalmTrees[k]) {
                const float other = _PalmTrees[k]->position().z;
                if (other > z || (other == z && k < i)) ++nearer;
            }
        for (size_t side = 0; side < 2; ++side)
            if (engine::MeshRenderer* r = palmRenderers_[2 * i + side])
                r->sortingOrder = kPalmOrder + 2 * nearer + static_cast<int>(side);
    }
}

// The indices depend only on the two sizes, so they are built once and the heights can change
// under them. For 32 bands and 64 rows, 31 × 63 cells fill 11718 of the 12288 entries.
void Visualizer_LineMesh::BuildSurfaceIndices() {
    const int n = _NumSamples, h = _LineRendererDataHistoryLength;
    _Vertices.assign(static_cast<size_t>(n) * static_cast<size_t>(h), engine::Vec3(0.0f));
    // Sized for every cell; the last row and column add none, so the tail stays 0 (degenerate).
    _Triangles.assign(static_cast<size_t>(n) * static_cast<size_t>(h) * 6, 0u);
    // Nearest cells first (the camera stands past the last row, over the middle band), so the
    // depth test rejects what a nearer hill hides before it is shaded: drawn from the far end the
    // surface covered the screen more than twice.
    size_t k = 0;
    for (int r = h - 2; r >= 0; --r)
        for (int step = 0; step + 1 < n; ++step) {
            // Columns alternate outward from the middle and each is visited once: for n = 5 the
            // order of j is 2, 1, 3, 0.
            const int middle = (n - 1) / 2;
            const int j = middle + (step % 2 == 0 ? step / 2 : -(step + 1) / 2);
            // The same row × n + band numbering that SetData uses to write the vertices; the two
            // must change together.
            const auto a = static_cast<uint32_t>(r * n + j);
            const auto below = static_cast<uint32_t>((r + 1) * n + j);
            // Counter-clockwise as seen from above, so the back-face cull drops the underside.
            const uint32_t cell[6] = {a, a + 1, below, below, a + 1, below + 1};
            for (uint32_t index : cell) _Triangles[k++] = index;
        }
    if (_Mesh) {
        _Mesh->vertices = _Vertices;
        _Mesh->triangles = _Triangles;
        _Mesh->MarkChanged();
    }
}

// The indicator is switched on because this visualizer ignores the colours the user picked. The
// surface comes after the preset, which decides its size and creates the mesh it fills.
void Visualizer_LineMesh::Initialize(VisualizerHost* pMainController) {
    Visualizer::Initialize(pMainController);
    if (engine::GameObject* indicator = _MainController->ColorOverrideIndicator())
        indicator->SetActive(true);
    BindSliders();
    LoadPresets();
    UpdatePresetFromData();
    PlantPalmTrees();
    BuildSurfaceIndices();
}

void Visualizer_LineMesh::SetData(const std::vector<float>& pData) {
    for (engine::Transform* palm : _PalmTrees) {
        if (!palm) continue;
        engine::Vec3 p = palm->position() + engine::Vec3(0.0f, 0.0f, _PalmSpeed);
        // Subtracting the loop length, instead of setting the depth to 0, keeps the spacing even.
        // At speed 1 a pair at 315 goes to 316 and lands on 1, while the pair that was 270 behind
        // it is now at 46, still 45 away.
        if (p.z > _PalmZ) p.z -= 315.0f;
        palm->SetPosition(p);
    }
    OrderPalmsNearestFirst();

    FollowIntoHistory(pData);

    const int h = _LineRendererData.rowCount();
    const int w = _LineRendererData.width();
    // The vertex array is sized elsewhere, so a history of another size must not be written
    // through it. The palms have already moved and the history has taken the new values by then.
    if (_Vertices.size() != static_cast<size_t>(h) * static_cast<size_t>(w)) return;
    for (int r = 0; r < h; ++r) {
        std::span<const float> row = _LineRendererData.Row(r);
        engine::Vec3* out = _Vertices.data() + static_cast<size_t>(r) * static_cast<size_t>(w);
        const float z = _LineScale.z * static_cast<float>(r);
        for (int j = 0; j < w; ++j) {
            const auto jj = static_cast<size_t>(j);
            out[j] = {_LineScale.x * static_cast<float>(j), mask_[jj] * row[jj] * _LineScale.y, z};
        }
    }

    // The controller's gradient 1, not the one the user picked.
    const engine::Gradient* retro = _MainController->GradientPreset(1);
    // Static because the reference below may be bound to it; it stands in when the controller has
    // no gradient 1.
    static const engine::Gradient white;
    const engine::Gradient& gradient = retro ? *retro : white;
    const float phase = _MainController->ColorPhase();
    // Every band line takes the same colour, one band ahead of the phase.
    const engine::Color bandColor = SpreadColor(gradient, phase, 1, w);
    for (size_t j = 0; j < _LinesV.size() && j < static_cast<size_t>(w); ++j) {
        // A band's vertices lie w apart in the array, so they are gathered into a buffer first. A
        // row's vertices are adjacent, so the row lines below can use the array directly.
        for (int r = 0; r < h; ++r)
            bandPoints_[static_cast<size_t>(r)] =
                _Vertices[static_cast<size_t>(r) * static_cast<size_t>(w) + j];
        _LinesV[j]->SetPositions(bandPoints_);
        _LinesV[j]->colorGradient.SetTwoKey(bandColor, _StartAlpha, _EndAlpha);
    }
    for (size_t r = 0; r < _LinesH.size() && r < static_cast<size_t>(h); ++r) {
        _LinesH[r]->SetPositions(std::span<const engine::Vec3>(
            _Vertices.data() + r * static_cast<size_t>(w), static_cast<size_t>(w)));
        _LinesH[r]->colorGradient.SetTwoKey(SpreadColor(gradient, phase, static_cast<int>(r), h),
                                            _StartAlpha, _EndAlpha);
    }

    if (_Mesh) {
        _Mesh->vertices.assign(_Vertices.begin(), _Vertices.end());
        // The indices never change; a mesh made afresh by a rebuild gets them once.
        if (_Mesh->triangles.size() != _Triangles.size()) _Mesh->triangles = _Triangles;
        _Mesh->MarkChanged();
    }
}

void Visualizer_LineMesh::OnSliderScaleChanged(float v) {
    StoreSlider(_C_Slider_Scale_Suffix, v);
    for (engine::LineRenderer* line : _LinesV) line->widthMultiplier = _LineWidth * v;
    for (engine::LineRenderer* line : _LinesH) line->widthMultiplier = _LineWidth * v;
}

void Visualizer_LineMesh::OnSliderMagicChanged(float v) {
    StoreSlider(_C_Slider_Magic_Suffix, v);
    if (_PresetId != 0) return;
    const float c = engine::Clamp01(v);
    for (engine::Camera* camera : Cameras) {
        camera->transform().SetPosition({240.0f, 8.0f + 17.0f * c, 315.0f});
        camera->transform().SetEulerAngles({10.0f * c, 180.0f, 0.0f});
    }
}

void Visualizer_LineMesh::Dump(nlohmann::json& out) const {
    HistoryLineVisualizer::Dump(out);
    out["bandLines"] = _LinesV.size();
    out["rowLines"] = _LinesH.size();
    out["vertices"] = _Vertices.size();
    out["triangleIndices"] = _Triangles.size();
    out["_PalmSpeed"] = _PalmSpeed;
    out["_PalmZ"] = _PalmZ;
    nlohmann::json palms = nlohmann::json::array();
    for (const engine::Transform* palm : _PalmTrees)
        if (palm) {
            const engine::Vec3 p = palm->position();
            palms.push_back({p.x, p.y, p.z});
        }
    out["palmPairs"] = std::move(palms);
    // The newest row, as drawn: the road mask shows in its heights.
    nlohmann::json newest = nlohmann::json::array();
    // Row 0 is the newest, so the first w vertices are the ones wanted. The second bound in the
    // loop covers a vertex array that is still empty.
    const size_t w = static_cast<size_t>(std::max(_NumSamples, 0));
    for (size_t j = 0; j < w && j < _Vertices.size(); ++j) newest.push_back(_Vertices[j].y);
    out["newestRowHeights"] = std::move(newest);
}

}  // namespace auralume
