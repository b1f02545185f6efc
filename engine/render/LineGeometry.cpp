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
    // The places once here, not a division per point in each step that reads them.
    ResizeGrowing(frame.t, n);
    float* t = frame.t.data();
    const size_t given = std::min(pointT.size(), n);
    std::copy_n(pointT.begin(), given, t);
    for (size_t i = given; i < n; ++i) t[i] = static_cast<float>(i) / last;
    const auto at = [t](size_t i) { return t[i]; };
    frame.firstWidth = (style.width ? style.width->Evaluate(0.0f) : 1.0f) * style.widthMultiplier;
    frame.firstColor = style.colors ? style.colors->Evaluate(0.0f) : Color::White();
    if (style.width && !IsConstant(*style.width)) {
        ResizeGrowing(frame.widths, n);
        float* widths = frame.widths.data();
        const float multiplier = style.widthMultiplier;
        const std::vector<CurveKey>& keys = style.width->keys;
        if (keys.size() == 2 && keys[0].time == 0.0f && keys[1].time == 1.0f) {
            // The two-key width from 0 to 1: Evaluate's blend without its key search, its ends
            // held as it holds them.
            const float from = keys[0].value, to = keys[1].value;
            const float span = to - from;
            for (size_t i = 0; i < n; ++i) {
                const float f = t[i];
                const float w = f > 0.0f ? (f < 1.0f ? from + span * f : to) : from;
                widths[i] = w * multiplier;
            }
        } else {
            for (size_t i = 0; i < n; ++i) widths[i] = style.width->Evaluate(at(i)) * multiplier;
        }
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
    if (n < 2 || frame.dirOut.size() != n || frame.t.size() != n) return 0;
    const size_t first = out.size();
    // A pair per point, and room for more at the first bevel (within the capacity kept across
    // frames, so a steady frame does not allocate).
    out.resize(first + 2 * n);
    size_t at = first;

    // Locals, so the vertex stores below cannot make the compiler reload the frame.
    const float* ts = frame.t.data();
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

        const float t = ts[i];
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

// Four points at a time: the bevel test and the packing are the same arithmetic for every
// point, and the lanes keep each point's operations in the scalar order, so results match.
using F4 = float __attribute__((vector_size(16)));
using I4 = int32_t __attribute__((vector_size(16)));
constexpr size_t kLanes = 4;

inline F4 Splat(float v) {
    return F4{v, v, v, v};
}

inline F4 Select(I4 mask, F4 a, F4 b) {
    return reinterpret_cast<F4>((mask & reinterpret_cast<I4>(a)) |
                                (~mask & reinterpret_cast<I4>(b)));
}

struct V4 {
    F4 x, y, z;
};

inline V4 Gather(const Vec3* v) {
    return {F4{v[0].x, v[1].x, v[2].x, v[3].x}, F4{v[0].y, v[1].y, v[2].y, v[3].y},
            F4{v[0].z, v[1].z, v[2].z, v[3].z}};
}

inline F4 Dot(const V4& a, const V4& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

inline V4 Cross(const V4& a, const V4& b) {
    return {a.y * b.z - b.y * a.z, a.z * b.x - b.z * a.x, a.x * b.y - b.x * a.y};
}

// Whether the eye may see each turn sharper than a miter can follow: the widening's sides,
// unnormalized, meet at a cosine below 1 / kMaxMiterScale. The 1.1 leaves a margin, so rounding
// in the vertex stage never finds a bevel that has no room.
inline I4 MayBevel(const V4& p, const V4& dirIn, const V4& dirOut, const Vec3& eye) {
    constexpr float kCos = 1.1f / kMaxMiterScale;
    const V4 toEye{Splat(eye.x) - p.x, Splat(eye.y) - p.y, Splat(eye.z) - p.z};
    V4 tangent{dirIn.x + dirOut.x, dirIn.y + dirOut.y, dirIn.z + dirOut.z};
    const I4 hairpin = Dot(tangent, tangent) < Splat(1e-8f);
    tangent = {Select(hairpin, dirOut.x, tangent.x), Select(hairpin, dirOut.y, tangent.y),
               Select(hairpin, dirOut.z, tangent.z)};
    const V4 side = Cross(tangent, toEye);
    const V4 segSide = Cross(dirIn, toEye);
    const F4 along = Dot(side, segSide);
    return along * along < Splat(kCos * kCos) * Dot(side, side) * Dot(segSide, segSide);
}

// Normalized shorts, rounded half away from zero.
inline I4 Snorm(F4 v) {
    const F4 low = Splat(-1.0f), high = Splat(1.0f);
    v = Select(v < low, low, v);
    v = Select(high < v, high, v);
    const F4 s = v * Splat(32767.0f);
    return __builtin_convertvector(s + Select(s < Splat(0.0f), Splat(-0.5f), Splat(0.5f)), I4);
}

// NaN reads as 0.
inline I4 Unorm(F4 v) {
    const F4 low = Splat(0.0f), high = Splat(1.0f);
    v = Select(v > low, v, low);
    v = Select(high < v, high, v);
    return __builtin_convertvector(v * Splat(255.0f) + Splat(0.5f), I4);
}

// x, y, z in the low three shorts; the fourth is the vertex's flag.
inline uint64_t PackDir(int32_t x, int32_t y, int32_t z) {
    return static_cast<uint64_t>(static_cast<uint16_t>(x)) |
           static_cast<uint64_t>(static_cast<uint16_t>(y)) << 16 |
           static_cast<uint64_t>(static_cast<uint16_t>(z)) << 32;
}

inline uint64_t PackDir(const Vec3& d) {
    const I4 q = Snorm(F4{d.x, d.y, d.z, 0.0f});
    return PackDir(q[0], q[1], q[2]);
}

inline uint64_t Flag(int16_t f) {
    return static_cast<uint64_t>(static_cast<uint16_t>(f)) << 48;
}

inline uint32_t PackColor(int32_t r, int32_t g, int32_t b, int32_t a) {
    return static_cast<uint32_t>(r) | static_cast<uint32_t>(g) << 8 |
           static_cast<uint32_t>(b) << 16 | static_cast<uint32_t>(a) << 24;
}

inline uint32_t PackColor(const Color& c) {
    const I4 q = Unorm(F4{c.r, c.g, c.b, c.a});
    return PackColor(q[0], q[1], q[2], q[3]);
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
    if (n < 2 || frame.dirOut.size() != n || frame.t.size() != n) return 0;
    const size_t first = out.size();
    // Room for two pairs per point; LineVertex leaves its fields unset, so this writes nothing,
    // and the capacity is kept across frames.
    out.resize(first + 4 * n);
    LineVertex* v = out.data() + first;
    const float* ts = frame.t.data();
    const Vec3* dirs = frame.dirOut.data();
    const float* widths = frame.widths.empty() ? nullptr : frame.widths.data();
    const Color* colors = frame.colors.empty() ? nullptr : frame.colors.data();
    const uint32_t firstColor = PackColor(frame.firstColor);
    const uint64_t right = Flag(32767);
    const uint64_t single = Flag(kLinePairSingle), firstPair = Flag(kLinePairFirst),
                   secondPair = Flag(kLinePairSecond);
    uint64_t packedIn = PackDir(frame.firstDir);
    for (size_t i = 0; i < n; i += kLanes) {
        // The last block repeats the last point in its unused lanes; they are never written.
        const size_t lanes = std::min(kLanes, n - i);
        Vec3 p[kLanes], in[kLanes], outDir[kLanes];
        Color c[kLanes];
        for (size_t l = 0; l < kLanes; ++l) {
            const size_t at = i + std::min(l, lanes - 1);
            p[l] = points[at];
            outDir[l] = dirs[at];
            in[l] = at > 0 ? dirs[at - 1] : frame.firstDir;
            c[l] = colors ? colors[at] : frame.firstColor;
        }
        const V4 p4 = Gather(p), in4 = Gather(in), out4 = Gather(outDir);
        I4 twoPairs{0, 0, 0, 0};
        for (const Vec3& eye : eyes) twoPairs |= MayBevel(p4, in4, out4, eye);
        const I4 dx = Snorm(out4.x), dy = Snorm(out4.y), dz = Snorm(out4.z);
        const I4 cr = Unorm(F4{c[0].r, c[1].r, c[2].r, c[3].r});
        const I4 cg = Unorm(F4{c[0].g, c[1].g, c[2].g, c[3].g});
        const I4 cb = Unorm(F4{c[0].b, c[1].b, c[2].b, c[3].b});
        const I4 ca = Unorm(F4{c[0].a, c[1].a, c[2].a, c[3].a});
        for (size_t l = 0; l < lanes; ++l) {
            const Vec3& point = p[l];
            const float t = ts[i + l];
            const float width = widths ? widths[i + l] : frame.firstWidth;
            const uint32_t color = colors ? PackColor(cr[l], cg[l], cb[l], ca[l]) : firstColor;
            const uint64_t packedOut = PackDir(dx[l], dy[l], dz[l]);
            const bool two = twoPairs[l] != 0;
            const uint64_t pair = two ? firstPair : single;
            Write(v[0], point, t, width, packedIn, packedOut | pair, color);
            Write(v[1], point, t, width, packedIn | right, packedOut | pair, color);
            if (two) {
                Write(v[2], point, t, width, packedIn, packedOut | secondPair, color);
                Write(v[3], point, t, width, packedIn | right, packedOut | secondPair, color);
            }
            v += two ? 4 : 2;
            packedIn = packedOut;
        }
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
