#include "engine/render/LineGeometry.h"

#include <algorithm>
#include <cmath>
#include <cstring>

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

// A blended gradient whose colour and alpha each run from a key at 0 to a key at 1 (the two-key
// lines): the same blend Evaluate makes, without its key search per point.
bool RunsEndToEnd(const Gradient& g) {
    const auto& colors = g.colorKeys();
    const auto& alphas = g.alphaKeys();
    return g.mode == GradientMode::Blend && colors.size() == 2 && alphas.size() == 2 &&
           colors[0].time == 0.0f && colors[1].time == 1.0f && alphas[0].time == 0.0f &&
           alphas[1].time == 1.0f;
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

namespace {

// Resizing an emptied vector allocates exactly the new size, so a trail that grows a point at a
// time would allocate on every new record length; grow the capacity geometrically instead.
template <class T>
void ResizeGrowing(std::vector<T>& v, size_t n) {
    if (n > v.capacity()) v.reserve(std::max(n, 2 * v.capacity()));
    v.resize(n);
}

}  // namespace

void PrepareLineStrip(std::span<const Vec3> points, const LineStyle& style, LineStripFrame& frame,
                      std::span<const float> pointT) {
    const size_t n = points.size();
    ResizeGrowing(frame.dirOut, n);
    frame.widths.clear();
    frame.colors.clear();
    frame.pointT = pointT;
    if (n < 2) return;
    const float last = static_cast<float>(n - 1);
    // Leading repeated points (a trail's head sitting on its newest point) take the direction
    // of the first real segment, not an arbitrary one that would twist the strip's start.
    frame.firstDir = kRight;
    for (size_t i = 0; i + 1 < n; ++i) {
        const Vec3 d = points[i + 1] - points[i];
        if (glm::dot(d, d) > 1e-20f) {
            frame.firstDir = SafeNormalize(d, kRight);
            break;
        }
    }
    // Repeated points keep the incoming direction instead of collapsing the strip.
    Vec3 dirIn = frame.firstDir;
    for (size_t i = 0; i < n; ++i) {
        dirIn = i + 1 < n ? SafeNormalize(points[i + 1] - points[i], dirIn) : dirIn;
        frame.dirOut[i] = dirIn;
    }
    const auto at = [&](size_t i) {
        return i < pointT.size() ? pointT[i] : static_cast<float>(i) / last;
    };
    frame.firstWidth = (style.width ? style.width->Evaluate(0.0f) : 1.0f) * style.widthMultiplier;
    frame.firstColor = style.colors ? style.colors->Evaluate(0.0f) : Color::White();
    if (style.width && !IsConstant(*style.width)) {
        ResizeGrowing(frame.widths, n);
        for (size_t i = 0; i < n; ++i)
            frame.widths[i] = style.width->Evaluate(at(i)) * style.widthMultiplier;
    }
    if (style.colors && !IsConstant(*style.colors)) {
        ResizeGrowing(frame.colors, n);
        if (RunsEndToEnd(*style.colors)) {
            const Color from = style.colors->colorKeys()[0].color;
            const Color to = style.colors->colorKeys()[1].color;
            const float fromAlpha = style.colors->alphaKeys()[0].alpha;
            const float toAlpha = style.colors->alphaKeys()[1].alpha;
            for (size_t i = 0; i < n; ++i) {
                const float raw = at(i);
                const float f = raw > 0.0f ? (raw < 1.0f ? raw : 1.0f) : 0.0f;
                const float g = 1.0f - f;
                frame.colors[i] = {to.r * f + from.r * g, to.g * f + from.g * g,
                                   to.b * f + from.b * g, toAlpha * f + fromAlpha * g};
            }
        } else {
            for (size_t i = 0; i < n; ++i) frame.colors[i] = style.colors->Evaluate(at(i));
        }
    }
}

size_t WidenLineStrip(std::span<const Vec3> points, const LineStripFrame& frame, const Vec3& eye,
                      std::vector<RenderVertex>& out) {
    const size_t n = points.size();
    if (n < 2 || frame.dirOut.size() != n) return 0;
    const size_t first = out.size();
    // A pair per point, and room for more at the first bevel (within the capacity kept across
    // frames, so a steady frame does not allocate).
    out.resize(first + 2 * n);
    size_t at = first;

    // Locals, so the vertex stores below cannot make the compiler reload the frame.
    const float last = static_cast<float>(n - 1);
    const std::span<const float> pointT = frame.pointT;
    const Vec3* dirs = frame.dirOut.data();
    const float* widths = frame.widths.empty() ? nullptr : frame.widths.data();
    const Color* colors = frame.colors.empty() ? nullptr : frame.colors.data();
    const float firstWidth = frame.firstWidth;
    const Color firstColor = frame.firstColor;
    const Vec3 firstDir = frame.firstDir;
    Vec3 prevSide = kUp;
    for (size_t i = 0; i < n; ++i) {
        const Vec3& p = points[i];
        const Vec3 dirIn = i > 0 ? dirs[i - 1] : firstDir;
        const Vec3 dirOut = dirs[i];
        const Vec3 toEye = SafeNormalize(eye - p, -kForward);
        // The side only needs the tangent's direction; a hairpin has none and takes dirOut's.
        Vec3 tangent = dirIn + dirOut;
        if (glm::dot(tangent, tangent) < 1e-8f) tangent = dirOut;
        const Vec3 side = SafeNormalize(glm::cross(tangent, toEye), prevSide);
        const Vec3 segSide = SafeNormalize(glm::cross(dirIn, toEye), side);
        // The miter keeps the strip's edges parallel to the segments at the corner.
        const float cosHalf = std::abs(glm::dot(side, segSide));
        const float miter = 1.0f / std::max(cosHalf, 1e-3f);
        prevSide = side;

        const float t = i < pointT.size() ? pointT[i] : static_cast<float>(i) / last;
        const float width = widths ? widths[i] : firstWidth;
        const float half = 0.5f * width;
        const Color c = colors ? colors[i] : firstColor;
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

namespace {

// Whether the eye may see the turn at p sharper than a miter can follow: the widening's sides,
// unnormalized, meet at a cosine below 1 / kMaxMiterScale. The 1.1 leaves a margin, so rounding
// in the vertex stage never finds a bevel that has no room.
inline bool MayBevel(const Vec3& p, const Vec3& dirIn, const Vec3& dirOut, const Vec3& eye) {
    constexpr float kCos = 1.1f / kMaxMiterScale;
    const Vec3 toEye = eye - p;
    Vec3 tangent = dirIn + dirOut;
    if (glm::dot(tangent, tangent) < 1e-8f) tangent = dirOut;
    const Vec3 side = glm::cross(tangent, toEye);
    const Vec3 segSide = glm::cross(dirIn, toEye);
    const float along = glm::dot(side, segSide);
    return along * along < kCos * kCos * glm::dot(side, side) * glm::dot(segSide, segSide);
}

// Rounds without a library call; this runs six times per point.
inline int16_t Snorm(float v) {
    const float s = std::clamp(v, -1.0f, 1.0f) * 32767.0f;
    return static_cast<int16_t>(s + (s < 0.0f ? -0.5f : 0.5f));
}

inline uint8_t Unorm(float v) {
    return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

// x, y, z in the low three shorts; the fourth is the vertex's flag.
inline uint64_t PackDir(const Vec3& d) {
    return static_cast<uint64_t>(static_cast<uint16_t>(Snorm(d.x))) |
           static_cast<uint64_t>(static_cast<uint16_t>(Snorm(d.y))) << 16 |
           static_cast<uint64_t>(static_cast<uint16_t>(Snorm(d.z))) << 32;
}

inline uint64_t Flag(int16_t f) {
    return static_cast<uint64_t>(static_cast<uint16_t>(f)) << 48;
}

inline uint32_t PackColor(const Color& c) {
    return static_cast<uint32_t>(Unorm(c.r)) | static_cast<uint32_t>(Unorm(c.g)) << 8 |
           static_cast<uint32_t>(Unorm(c.b)) << 16 | static_cast<uint32_t>(Unorm(c.a)) << 24;
}

// Each field stored from registers: copying a vertex just written would read back stores that
// were made in smaller pieces, which stalls.
inline void Write(LineVertex& v, const Vec3& p, float t, float width, uint64_t dirIn,
                  uint64_t dirOut, uint32_t color) {
    v.position = p;
    v.t = t;
    v.width = width;
    std::memcpy(v.dirIn, &dirIn, sizeof dirIn);
    std::memcpy(v.dirOut, &dirOut, sizeof dirOut);
    std::memcpy(v.color, &color, sizeof color);
}

}  // namespace

size_t AppendLineCentres(std::span<const Vec3> points, const LineStripFrame& frame,
                         std::span<const Vec3> eyes, std::vector<LineVertex>& out) {
    const size_t n = points.size();
    if (n < 2 || frame.dirOut.size() != n) return 0;
    const size_t first = out.size();
    // Room for two pairs per point; LineVertex leaves its fields unset, so this writes nothing,
    // and the capacity is kept across frames.
    out.resize(first + 4 * n);
    LineVertex* v = out.data() + first;
    const float last = static_cast<float>(n - 1);
    const std::span<const float> pointT = frame.pointT;
    const Vec3* dirs = frame.dirOut.data();
    const float* widths = frame.widths.empty() ? nullptr : frame.widths.data();
    const Color* colors = frame.colors.empty() ? nullptr : frame.colors.data();
    const uint32_t firstColor = PackColor(frame.firstColor);
    const uint64_t right = Flag(32767);
    const uint64_t single = Flag(kLinePairSingle), firstPair = Flag(kLinePairFirst),
                   secondPair = Flag(kLinePairSecond);
    Vec3 dirIn = frame.firstDir;
    uint64_t packedIn = PackDir(dirIn);
    for (size_t i = 0; i < n; ++i) {
        const Vec3& p = points[i];
        const Vec3& dirOut = dirs[i];
        bool twoPairs = false;
        for (const Vec3& eye : eyes) twoPairs = twoPairs || MayBevel(p, dirIn, dirOut, eye);
        const float t = i < pointT.size() ? pointT[i] : static_cast<float>(i) / last;
        const float width = widths ? widths[i] : frame.firstWidth;
        const uint32_t color = colors ? PackColor(colors[i]) : firstColor;
        const uint64_t packedOut = PackDir(dirOut);
        const uint64_t pair = twoPairs ? firstPair : single;
        Write(v[0], p, t, width, packedIn, packedOut | pair, color);
        Write(v[1], p, t, width, packedIn | right, packedOut | pair, color);
        if (twoPairs) {
            Write(v[2], p, t, width, packedIn, packedOut | secondPair, color);
            Write(v[3], p, t, width, packedIn | right, packedOut | secondPair, color);
        }
        v += twoPairs ? 4 : 2;
        packedIn = packedOut;
        dirIn = dirOut;
    }
    out.resize(static_cast<size_t>(v - out.data()));
    return out.size() - first;
}

size_t AppendLineStrip(std::span<const Vec3> points, const LineStyle& style, const Vec3& eye,
                       std::vector<RenderVertex>& out, std::span<const float> pointT) {
    // Kept across calls, so a steady frame does not allocate.
    thread_local LineStripFrame frame;
    PrepareLineStrip(points, style, frame, pointT);
    return WidenLineStrip(points, frame, eye, out);
}

}  // namespace engine
