#include "src/visualizers/RowFraming.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace auralume {
namespace {

constexpr float kWidthMargin = 1.04f;
// Heights in the picture from -1 (bottom) to 1 (top): the interface bar reaches -0.55 at its
// largest zoom step, and the customization panel comes down to about 0.35.
constexpr float kFeet = -0.45f;
constexpr float kHighestTop = 0.3f;

float Radians(float degrees) {
    return degrees * std::numbers::pi_v<float> / 180.0f;
}

float HalfTangent(float fovDegrees) {
    return std::tan(Radians(std::clamp(fovDegrees, 1.0f, 170.0f)) * 0.5f);
}

}  // namespace

engine::Vec3 RowCameraPosition(const RowExtent& row, float fovDegrees, float fitFovDegrees,
                               float aspect, float pitchDegrees) {
    const float t = HalfTangent(fovDegrees);
    const float fit = HalfTangent(std::min(fovDegrees, fitFovDegrees));
    const float halfWidth = 0.5f * (row.maxX - row.minX);
    const float fitWidth = halfWidth * kWidthMargin / (fit * std::max(aspect, 0.05f));
    const float fitHeight = (row.top - row.bottom) / ((kHighestTop - kFeet) * fit);
    // From the camera to the row's front face.
    const float distance = std::max(fitWidth, fitHeight);
    // The camera's height, so that the feet project at kFeet through the pitch: with the view's
    // up (cos p, sin p) and forward (-sin p, cos p) in (y, z), a point dy above the camera and d
    // ahead projects at (dy cos p + d sin p) / ((-dy sin p + d cos p) t).
    const float p = Radians(pitchDegrees);
    const float c = std::cos(p), s = std::sin(p);
    const float dy = distance * (kFeet * t * c - s) / (c + kFeet * t * s);
    return {0.5f * (row.minX + row.maxX), row.bottom - dy, -row.halfDepth - distance};
}

}  // namespace auralume
