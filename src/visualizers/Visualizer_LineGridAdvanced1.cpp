/*
 * Bends the line grid into a ring by replacing its placement and row-frame steps, while the base
 * class still builds the lines, keeps the history and draws. The ring's own preset values are read
 * first, then the shared preset step runs and calls back into PlaceLine here. On each data frame
 * the base asks for row frames, and those made here add a rotation that grows with the row's age.
 * Slider changes to that rotation or to the spacing therefore need no rebuild.
 */
#include "src/visualizers/Visualizer_LineGridAdvanced1.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <numbers>

#include "engine/core/Transform.h"
#include "engine/render/LineRenderer.h"
#include "src/core/Settings.h"

namespace auralume {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// The rotation whose forward axis is `forward` and whose up axis leans to the world's up.
engine::Quat LookRotation(const engine::Vec3& forward) {
    const float length = glm::length(forward);
    // A direction too short to normalize gives the identity rotation, as happens for a ring of
    // radius 0.
    if (length < 1e-6f) return engine::Quat(1.0f, 0.0f, 0.0f, 0.0f);
    const engine::Vec3 f = forward / length;
    engine::Vec3 right = glm::cross(engine::kUp, f);
    // A forward axis parallel to the world's up makes the cross product vanish, so a fixed right
    // axis stands in.
    if (glm::dot(right, right) < 1e-12f) right = engine::kRight;
    right = glm::normalize(right);
    const engine::Vec3 up = glm::cross(f, right);
    // The columns are the images of x, y and z. Taking up as f × right keeps them right-handed,
    // which the conversion to a quaternion requires.
    return glm::normalize(glm::quat_cast(glm::mat3(right, up, f)));
}

nlohmann::json Json(const engine::Vec3& v) {
    return {v.x, v.y, v.z};
}

}  // namespace

void Visualizer_LineGridAdvanced1::LoadPresets() {
    // Holds the values given per preset; the smoothing rates and start alpha are the same for all
    // and are written in the loop below. The rows are filled by position, so the field order here
    // must match them.
    struct Row {
        float sensitivity;
        int numSamples, qSamples, historyLength;
        engine::Vec3 lineScale, pivot, pivotRotation;
        float lineWidth, endAlpha, radius, deltaAngle;
        int cameraId;
    };
    // In each row the angle step times the sample count is a full turn, such as 64 × π/32 or 100 ×
    // π/50. Changing one without the other leaves a gap or an overlap in the ring.
    const Row rows[] = {
        {3.0f,
         64,
         128,
         150,
         {5.0f, 0.4f, 1.2f},
         {0.0f, 0.0f, 0.0f},
         {-1.37f, 0.0f, 0.0f},
         1.0f,
         1.0f,
         1.0f,
         kPi / 32.0f,
         0},
        {1.0f,
         64,
         512,
         64,
         {6.0f, 0.2f, 6.0f},
         {0.0f, 0.0f, 0.0f},
         {0.0f, 2.7f, 0.0f},
         5.0f,
         0.0f,
         100.0f,
         kPi / 32.0f,
         1},
        {2.0f,
         100,
         500,
         64,
         {3.0f, 0.2f, 6.0f},
         {0.0f, 0.0f, 0.0f},
         {-1.0f, -0.5f, 0.0f},
         8.0f,
         0.0f,
         10.0f,
         kPi / 50.0f,
         2},
        {1.0f,
         64,
         512,
         64,
         {6.0f, 0.2f, 6.0f},
         {-60.7f, 127.54f, 97.51f},
         {2.19f, -1.17f, 0.0f},
         5.0f,
         0.0f,
         100.0f,
         kPi / 32.0f,
         1},
        {1.0f,
         128,
         512,
         64,
         {6.0f, 0.5f, 6.21f},
         {0.0f, 0.0f, 0.0f},
         {1.21f, -0.7f, -0.9f},
         10.0f,
         0.0f,
         10.0f,
         kPi / 64.0f,
         1},
    };
    for (const Row& r : rows)
        Presets.push_back({{"sensitivity", r.sensitivity},
                           {"numSamples", r.numSamples},
                           {"qSamples", r.qSamples},
                           {"dataHistoryLength", r.historyLength},
                           {"lineScale", r.lineScale},
                           {"pivot", r.pivot},
                           {"pivotRotation", r.pivotRotation},
                           {"lineWidth", r.lineWidth},
                           {"smoothingUp", 15.0f},
                           {"smoothingDown", 15.0f},
                           {"startAlpha", 1.0f},
                           {"endAlpha", r.endAlpha},
                           {"radius", r.radius},
                           {"deltaAngle", r.deltaAngle},
                           {"cameraId", r.cameraId}});
}

void Visualizer_LineGridAdvanced1::PlaceLine(int j) {
    // The base call is kept for the width; the straight-row position it sets is replaced below, so
    // the line scale's x has no effect on the ring.
    Visualizer_LineGrid::PlaceLine(j);
    const float angle = _DeltaAngle * static_cast<float>(j);
    const engine::Vec3 p{_Radius * std::cos(angle), 0.0f, _Radius * std::sin(angle)};
    engine::Transform& t = _LineRenderers[static_cast<size_t>(j)]->transform();
    t.SetPosition(p);
    t.SetRotation(LookRotation(p));
}

void Visualizer_LineGridAdvanced1::UpdatePresetFromData() {
    const Preset& preset = CurrentPreset();
    // These must be read before ApplyPreset, which places the lines using the radius and angle
    // step.
    _Pivot = preset.Get<engine::Vec3>("pivot");
    _Axis = preset.Get<engine::Vec3>("pivotRotation");
    _Radius = preset.Get<float>("radius");
    _DeltaAngle = preset.Get<float>("deltaAngle");
    ApplyPreset(preset, false);
}

engine::Vec3 Visualizer_LineGridAdvanced1::RotatePointAroundPivot(const engine::Vec3& point,
                                                                  const engine::Vec3& pivot,
                                                                  const engine::Vec3& angles) {
    // The pivot is moved to the origin, the point rotated there, and the pivot added back, so a
    // point equal to the pivot stays where it is.
    return pivot + engine::QuatFromEuler(angles) * (point - pivot);
}

void Visualizer_LineGridAdvanced1::UpdateRowFrames() {
    // Row k's point for value v is pivot + R_k ((0, v y, k z) − pivot), which splits into a fixed
    // part and v times R_k's up axis: one rotation per row, not one per point.
    const auto h = static_cast<size_t>(_LineRendererDataHistoryLength);
    rowOrigins_.resize(h);
    rowUps_.resize(h);
    for (size_t k = 0; k < h; ++k) {
        const float row = static_cast<float>(k);
        // The angles are scaled by the row number, not built up from repeated rotations. Row 0 is
        // unrotated and starts at the line's own origin whatever the pivot; in preset 0, row 149
        // is turned -1.37 × 149, about -204 degrees about x.
        const engine::Quat r = engine::QuatFromEuler(_Axis * row);
        rowOrigins_[k] = _Pivot + r * (engine::Vec3(0.0f, 0.0f, row * _LineScale.z) - _Pivot);
        // The pivot is left out because this is a direction, not a position.
        rowUps_[k] = r * engine::Vec3(0.0f, _LineScale.y, 0.0f);
    }
}

void Visualizer_LineGridAdvanced1::OnSliderMagicChanged(float v) {
    StoreSlider(_C_Slider_Magic_Suffix, v);
    const float c = engine::Clamp01(v);
    // The ends may run downwards, as in preset 0, where 0.25 gives 10 degrees per row, a full turn
    // every 36 rows. In presets 0 to 3 the middle of the slider gives the preset's own value, for
    // example -0.5 in preset 2.
    auto between = [c](float at0, float at1) { return at0 + (at1 - at0) * c; };
    switch (_PresetId) {
        case 0:
            _Axis.y = between(20.0f, -20.0f);
            break;
        case 1:
            _LineScale.z = between(0.0f, 12.0f);
            break;
        case 2:
            _Axis.y = between(-10.0f, 9.0f);
            break;
        case 3:
            _Axis.z = between(-2.75f, 2.75f);
            break;
        case 4:
            _Axis.y = between(-20.0f, 20.0f);
            break;
        default:
            break;
    }
}

void Visualizer_LineGridAdvanced1::Dump(nlohmann::json& out) const {
    Visualizer_LineGrid::Dump(out);
    // These are the live values, so _Axis includes any change made by the slider since the preset
    // was applied.
    out["_Radius"] = _Radius;
    out["_DeltaAngle"] = _DeltaAngle;
    out["_Pivot"] = Json(_Pivot);
    out["_Axis"] = Json(_Axis);
}

}  // namespace auralume
