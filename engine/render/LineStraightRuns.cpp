#include "engine/render/LineStraightRuns.h"

#include <glm/geometric.hpp>

namespace engine {

namespace {

// Squared distance from p to the segment a..b (to the nearer end where p lies past one).
float SegmentDistance2(const Vec3& p, const Vec3& a, const Vec3& b) {
    const Vec3 ab = b - a;
    const Vec3 ap = p - a;
    const float len2 = glm::dot(ab, ab);
    float s = len2 > 0.0f ? glm::dot(ap, ab) / len2 : 0.0f;
    s = s < 0.0f ? 0.0f : (s > 1.0f ? 1.0f : s);
    const Vec3 d = ap - ab * s;
    return glm::dot(d, d);
}

bool KeysAtEnds(const std::vector<CurveKey>& keys) {
    for (const CurveKey& k : keys)
        if (k.time > 0.0f && k.time < 1.0f) return false;
    return true;
}

}  // namespace

void DropStraightRuns(std::span<const Vec3> points, float tolerance, std::vector<Vec3>& outPoints,
                      std::vector<float>& outT) {
    outPoints.clear();
    outT.clear();
    const size_t n = points.size();
    if (n == 0) return;
    const float last = n > 1 ? static_cast<float>(n - 1) : 1.0f;
    const auto keep = [&](size_t i) {
        outPoints.push_back(points[i]);
        outT.push_back(static_cast<float>(i) / last);
    };
    keep(0);
    const float tol2 = tolerance * tolerance;
    size_t anchor = 0;
    for (size_t i = 1; i + 1 < n; ++i) {
        // Point i may go when every point since the last kept one lies near the segment from
        // that kept point to point i + 1.
        bool straight = tolerance > 0.0f && i + 1 - anchor <= kMaxStraightRun;
        for (size_t k = anchor + 1; straight && k <= i; ++k)
            straight = SegmentDistance2(points[k], points[anchor], points[i + 1]) <= tol2;
        if (straight) continue;
        keep(i);
        anchor = i;
    }
    if (n > 1) keep(n - 1);
}

bool ChangesLinearlyAlong(const Curve& width, const Gradient& colors) {
    if (!KeysAtEnds(width.keys)) return false;
    const bool blended = colors.mode == GradientMode::Blend;
    for (const GradientColorKey& k : colors.colorKeys())
        if (k.time > 0.0f && k.time < 1.0f) return false;
    for (const GradientAlphaKey& k : colors.alphaKeys())
        if (k.time > 0.0f && k.time < 1.0f) return false;
    // A fixed-mode gradient steps at its keys; with keys only at the ends that is one colour
    // until the last point, which a merged segment would smear.
    return blended || (colors.colorKeys().size() <= 1 && colors.alphaKeys().size() <= 1);
}

}  // namespace engine
