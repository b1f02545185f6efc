#include "engine/render/LineGeometry.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// One division per vector: this runs four times per point on lines of 10,000+ points.
inline Vec3 SafeNormalize(const Vec3& v, const Vec3& fallback) {
    const float len2 = glm::dot(v, v);
    return len2 > 1e-20f ? v * (1.0f / std::sqrt(len2)) : fallback;
}

// Lines of one colour or one width (most of the visualizers' grids) skip the per-point lookup.
bool IsConstant(const Gradient& g) {
    const auto& colors = g.colorKeys();
    const auto& alphas = g.alphaKeys();
    for (const GradientColorKey& k : colors)
        if (k.color.r != colors[0].color.r || k.color.g != colors[0].color.g ||
            k.color.b != colors[0].color.b)
            return false;
    for (const GradientAlphaKey& k : alphas)
        if (k.alpha != alphas[0].alpha) return false;
    return true;
}

bool IsConstant(const Curve& c) {
    for (const CurveKey& k : c.keys)
        if (k.value != c.keys[0].value) return false;
    return true;
}

inline void WritePair(RenderVertex* v, const Vec3& left, const Vec3& right, const Vec3& toEye,
                      const Color& c, float t, float width) {
    v[0].position = left;
    v[1].position = right;
    v[0].normal = v[1].normal = toEye;
    v[0].color = v[1].color = c;
    v[0].uv = {t, 0.0f};
    v[1].uv = {t, 1.0f};
    v[0].uv2 = v[1].uv2 = {t, width};
}

}  // namespace

size_t AppendLineStrip(std::span<const Vec3> points, const LineStyle& style, const Vec3& eye,
                       std::vector<RenderVertex>& out, std::span<const float> pointT) {
    const size_t n = points.size();
    if (n < 2) return 0;
    const size_t first = out.size();
    // A pair per point, and room for more at the first bevel (within the capacity kept across
    // frames, so a steady frame does not allocate).
    out.resize(first + 2 * n);
    size_t at = first;

    const float last = static_cast<float>(n - 1);
    // Leading repeated points (a trail's head sitting on its newest point) take the direction
    // of the first real segment, not an arbitrary one that would twist the strip's start.
    Vec3 prevDir = kRight;
    for (size_t i = 0; i + 1 < n; ++i) {
        const Vec3 d = points[i + 1] - points[i];
        if (glm::dot(d, d) > 1e-20f) {
            prevDir = SafeNormalize(d, kRight);
            break;
        }
    }
    const bool oneWidth = !style.width || IsConstant(*style.width);
    const bool oneColor = !style.colors || IsConstant(*style.colors);
    const float firstWidth =
        (style.width ? style.width->Evaluate(0.0f) : 1.0f) * style.widthMultiplier;
    const Color firstColor = style.colors ? style.colors->Evaluate(0.0f) : Color::White();
    Vec3 prevSide = kUp;
    for (size_t i = 0; i < n; ++i) {
        const Vec3& p = points[i];
        // The incoming direction is the previous point's outgoing one; repeated points keep it
        // instead of collapsing the strip.
        const Vec3 dirIn = prevDir;
        const Vec3 dirOut = i + 1 < n ? SafeNormalize(points[i + 1] - p, dirIn) : dirIn;
        const Vec3 toEye = SafeNormalize(eye - p, -kForward);
        // The side only needs the tangent's direction; a hairpin has none and takes dirOut's.
        Vec3 tangent = dirIn + dirOut;
        if (glm::dot(tangent, tangent) < 1e-8f) tangent = dirOut;
        const Vec3 side = SafeNormalize(glm::cross(tangent, toEye), prevSide);
        const Vec3 segSide = SafeNormalize(glm::cross(dirIn, toEye), side);
        // The miter keeps the strip's edges parallel to the segments at the corner.
        const float cosHalf = std::abs(glm::dot(side, segSide));
        const float miter = 1.0f / std::max(cosHalf, 1e-3f);
        prevDir = dirOut;
        prevSide = side;

        const float t = i < pointT.size() ? pointT[i] : static_cast<float>(i) / last;
        const float width =
            oneWidth ? firstWidth : style.width->Evaluate(t) * style.widthMultiplier;
        const float half = 0.5f * width;
        const Color c = oneColor ? firstColor : style.colors->Evaluate(t);
        if (miter <= kMaxMiterScale) {
            const Vec3 offset = side * (half * miter);
            WritePair(out.data() + at, p + offset, p - offset, toEye, c, t, width);
            at += 2;
            continue;
        }
        // A sharp turn is bevelled: the outer edge ends square to each segment, so no spike
        // reaches out of the corner, and the inner corner stays within the miter limit. The two
        // pairs share the inner vertex, so the strip neither folds nor leaves a gap.
        const Vec3 outSide = SafeNormalize(glm::cross(dirOut, toEye), side);
        const bool leftIsInner = glm::dot(dirOut, segSide) > 0.0f;
        const float sign = leftIsInner ? -1.0f : 1.0f;
        const Vec3 inner = p - side * (sign * half * kMaxMiterScale);
        const Vec3 outerIn = p + segSide * (sign * half);
        const Vec3 outerOut = p + outSide * (sign * half);
        // The first bevel makes room for a bevel at every join left; the end cuts back.
        if (out.size() < at + 4 * (n - i)) out.resize(at + 4 * (n - i));
        RenderVertex* v = out.data() + at;
        if (leftIsInner) {
            WritePair(v, inner, outerIn, toEye, c, t, width);
            WritePair(v + 2, inner, outerOut, toEye, c, t, width);
        } else {
            WritePair(v, outerIn, inner, toEye, c, t, width);
            WritePair(v + 2, outerOut, inner, toEye, c, t, width);
        }
        at += 4;
    }
    out.resize(at);
    return at - first;
}

}  // namespace engine
