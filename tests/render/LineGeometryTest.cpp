#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <span>
#include <string>
#include <vector>

#include "engine/render/LineGeometry.h"

namespace engine {
namespace {

const Vec3 kEye{0, 0, -10};

float DistanceToNearestPoint(const Vec3& p, const std::vector<Vec3>& points) {
    float best = std::numeric_limits<float>::max();
    for (const Vec3& q : points) best = std::min(best, glm::length(p - q));
    return best;
}

float WidthAt(const std::vector<RenderVertex>& v, size_t point) {
    return glm::length(v[2 * point].position - v[2 * point + 1].position);
}

TEST(LineGeometry, StraightLineIsFlatStripFacingTheEye) {
    const std::vector<Vec3> points{{-1, 0, 0}, {0, 0, 0}, {1, 0, 0}};
    std::vector<RenderVertex> v;
    Curve width = Curve::Constant(0.5f);
    ASSERT_EQ(AppendLineStrip(points, {&width, 2.0f, nullptr}, kEye, v), 6u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(WidthAt(v, i), 1.0f, 1e-5f);
        // Offsets are perpendicular to both the line and the view: along y only.
        const Vec3 d = v[2 * i].position - v[2 * i + 1].position;
        EXPECT_NEAR(std::abs(d.y), 1.0f, 1e-5f);
        EXPECT_NEAR(d.z, 0.0f, 1e-5f);
    }
    EXPECT_FLOAT_EQ(v[0].uv.x, 0.0f);
    EXPECT_FLOAT_EQ(v[4].uv.x, 1.0f);
    EXPECT_FLOAT_EQ(v[0].uv.y, 0.0f);
    EXPECT_FLOAT_EQ(v[1].uv.y, 1.0f);
}

TEST(LineGeometry, WidthCurveAndGradientFollowPlaceAlongLine) {
    const std::vector<Vec3> points{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}};
    Curve width = Curve::Linear(1.0f, 3.0f);
    Gradient colors({{Color(1, 0, 0), 0.0f}, {Color(0, 0, 1), 1.0f}}, {{1.0f, 0.0f}, {0.0f, 1.0f}});
    std::vector<RenderVertex> v;
    AppendLineStrip(points, {&width, 1.0f, &colors}, kEye, v);
    EXPECT_NEAR(WidthAt(v, 0), 1.0f, 1e-5f);
    EXPECT_NEAR(WidthAt(v, 1), 2.0f, 1e-5f);
    EXPECT_NEAR(WidthAt(v, 2), 3.0f, 1e-5f);
    EXPECT_NEAR(v[2].color.r, 0.5f, 1e-5f);
    EXPECT_NEAR(v[2].color.b, 0.5f, 1e-5f);
    EXPECT_NEAR(v[2].color.a, 0.5f, 1e-5f);
    EXPECT_NEAR(v[4].color.a, 0.0f, 1e-5f);
}

// Per-point colours are the gradient at each point's place, whichever way the gradient is made:
// two keys end to end (the lines' usual pair), keys inside the line, more keys, fixed steps,
// and places before 0 and past 1.
TEST(LineGeometry, PointColoursAreTheGradientAtEachPlace) {
    const Color red(1, 0, 0), green(0, 1, 0.5f), blue(0.2f, 0.3f, 1);
    struct Case {
        const char* name;
        Gradient gradient;
    };
    const Case cases[] = {
        {"end to end", Gradient({{red, 0.0f}, {blue, 1.0f}}, {{1.0f, 0.0f}, {0.1f, 1.0f}})},
        {"inside", Gradient({{red, 0.2f}, {blue, 0.7f}}, {{1.0f, 0.0f}, {0.1f, 1.0f}})},
        {"three keys",
         Gradient({{red, 0.0f}, {green, 0.5f}, {blue, 1.0f}}, {{1.0f, 0.0f}, {0.3f, 1.0f}})},
        {"fixed",
         Gradient({{red, 0.0f}, {blue, 1.0f}}, {{1.0f, 0.0f}, {0.1f, 1.0f}}, GradientMode::Fixed)},
        {"alpha inside", Gradient({{red, 0.0f}, {blue, 1.0f}}, {{1.0f, 0.3f}, {0.1f, 1.0f}})},
    };
    std::vector<Vec3> points;
    for (int i = 0; i < 9; ++i) points.push_back({static_cast<float>(i), 0.0f, 0.0f});
    const std::vector<float> places{-0.5f, 0.0f, 0.1f, 0.25f, 0.5f, 0.8f, 1.0f, 1.5f, 0.999f};
    for (const Case& c : cases)
        for (const bool placed : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (placed ? ", placed" : ", even"));
            LineStripFrame frame;
            PrepareLineStrip(points, {nullptr, 1.0f, &c.gradient}, frame,
                             placed ? std::span<const float>(places) : std::span<const float>());
            ASSERT_EQ(frame.colors.size(), points.size());
            for (size_t i = 0; i < points.size(); ++i) {
                const float t = placed ? places[i] : static_cast<float>(i) / 8.0f;
                const Color want = c.gradient.Evaluate(t);
                const Color got = frame.colors[i];
                EXPECT_NEAR(got.r, want.r, 1e-6f) << "point " << i;
                EXPECT_NEAR(got.g, want.g, 1e-6f) << "point " << i;
                EXPECT_NEAR(got.b, want.b, 1e-6f) << "point " << i;
                EXPECT_NEAR(got.a, want.a, 1e-6f) << "point " << i;
            }
        }
}

TEST(LineGeometry, RightAngleJoinIsMitred) {
    const std::vector<Vec3> points{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}};
    std::vector<RenderVertex> v;
    AppendLineStrip(points, {nullptr, 1.0f, nullptr}, {1, 0, -10}, v);
    // Both edges of a mitred 90 degree corner meet at distance sqrt(2) * half width.
    const Vec3 corner{1, 0, 0};
    EXPECT_NEAR(glm::length(v[2].position - corner), std::sqrt(0.5f), 1e-4f);
    EXPECT_NEAR(glm::length(v[3].position - corner), std::sqrt(0.5f), 1e-4f);
    // The outer corner lies on both outer edges (y = -0.5 and x = 1.5).
    const Vec3 outer = v[2].position.x > 1.0f ? v[2].position : v[3].position;
    EXPECT_NEAR(outer.x, 1.5f, 1e-4f);
    EXPECT_NEAR(outer.y, -0.5f, 1e-4f);
}

TEST(LineGeometry, DegenerateInputsStayFinite) {
    struct Case {
        const char* name;
        std::vector<Vec3> points;
        size_t vertices;
    };
    const Case cases[] = {
        {"empty", {}, 0},
        {"single point", {{1, 2, 3}}, 0},
        {"repeated points", {{0, 0, 0}, {0, 0, 0}, {1, 0, 0}, {1, 0, 0}}, 8},
        {"all at one place", {{2, 2, 2}, {2, 2, 2}, {2, 2, 2}}, 6},
        {"pointing at the eye", {{0, 0, 0}, {0, 0, -5}, {0, 0, -8}}, 6},
        {"hairpin", {{0, 0, 0}, {1, 0, 0}, {0, 0.0001f, 0}}, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<RenderVertex> v;
        EXPECT_EQ(AppendLineStrip(c.points, {nullptr, 1.0f, nullptr}, kEye, v), c.vertices);
        for (size_t i = 0; i < v.size(); ++i) {
            const Vec3 p = v[i].position;
            ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z)) << i;
            // A join never grows past the miter limit.
            EXPECT_LE(DistanceToNearestPoint(p, c.points), 0.5f * kMaxMiterScale + 1e-4f);
        }
    }
}

// Whether q (in the z = 0 plane) lies in one of the strip's triangles.
bool StripCovers(const std::vector<RenderVertex>& v, Vec2 q) {
    auto cross = [](Vec2 a, Vec2 b, Vec2 c) {
        return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    };
    for (size_t i = 0; i + 2 < v.size(); ++i) {
        const Vec2 a(v[i].position), b(v[i + 1].position), c(v[i + 2].position);
        const float d1 = cross(a, b, q), d2 = cross(b, c, q), d3 = cross(c, a, q);
        const bool hasNeg = d1 < -1e-6f || d2 < -1e-6f || d3 < -1e-6f;
        const bool hasPos = d1 > 1e-6f || d2 > 1e-6f || d3 > 1e-6f;
        if (!(hasNeg && hasPos) && std::abs(cross(a, b, c)) > 1e-9f) return true;
    }
    return false;
}

TEST(LineGeometry, SharpTurnsAreBevelledWithoutSpikesOrGaps) {
    // A wide line (width 2) turning back on itself by more than a miter can follow: the old
    // clamped miter put a vertex two widths out of such a corner.
    struct Case {
        const char* name;
        float turnDegrees;
    };
    const Case cases[] = {{"130 degrees", 130.0f},
                          {"150 degrees", 150.0f},
                          {"170 degrees", 170.0f},
                          {"179 degrees", 179.0f}};
    const float width = 2.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const float a = glm::radians(180.0f - c.turnDegrees);
        const Vec3 corner{10, 0, 0};
        const std::vector<Vec3> points{
            {0, 0, 0}, corner, corner + 10.0f * Vec3(-std::cos(a), std::sin(a), 0)};
        std::vector<RenderVertex> v;
        AppendLineStrip(points, {nullptr, width, nullptr}, {5, 2, -40}, v);
        for (size_t i = 0; i < v.size(); ++i)
            EXPECT_LE(DistanceToNearestPoint(v[i].position, points), width + 1e-4f) << i;
        // The corner and the middle of each segment near it are drawn: the bevel leaves no hole.
        EXPECT_TRUE(StripCovers(v, Vec2(corner)));
        EXPECT_TRUE(StripCovers(v, Vec2(corner) + Vec2(-0.5f, 0.0f)));
        EXPECT_TRUE(StripCovers(v, Vec2(corner) + 0.5f * Vec2(-std::cos(a), std::sin(a))));
        // The outer edge ends square to each segment: half a width from the corner.
        float outer = 0.0f;
        for (const RenderVertex& r : v)
            if (glm::length(r.position - corner) < 1.5f * width && r.position.y < -1e-3f)
                outer = std::max(outer, glm::length(r.position - corner));
        EXPECT_NEAR(outer, 0.5f * width, 1e-3f);
    }
}

TEST(LineGeometry, LeadingRepeatedPointsFollowTheFirstRealSegment) {
    // A trail's head sits on its newest point whenever a point was just dropped.
    const std::vector<Vec3> points{{0, 0, 0}, {0, 0, 0}, {0, 1, 0}, {0, 2, 0}};
    std::vector<RenderVertex> v;
    AppendLineStrip(points, {nullptr, 1.0f, nullptr}, kEye, v);
    for (size_t i = 0; i < points.size(); ++i) {
        SCOPED_TRACE(i);
        const Vec3 d = v[2 * i].position - v[2 * i + 1].position;
        EXPECT_NEAR(std::abs(d.x), 1.0f, 1e-5f);  // across the vertical line, never along it
        EXPECT_NEAR(d.y, 0.0f, 1e-5f);
    }
}

TEST(LineGeometry, AppendsAfterExistingVertices) {
    std::vector<RenderVertex> v(3);
    const std::vector<Vec3> points{{0, 0, 0}, {1, 0, 0}};
    EXPECT_EQ(AppendLineStrip(points, {}, kEye, v), 4u);
    EXPECT_EQ(v.size(), 7u);
    EXPECT_NEAR(v[3].position.x, 0.0f, 1e-6f);
}

// Points handed to the vertex stage: a pair per point, left edge then right, and room for a
// bevel (two pairs) exactly where some eye of the frame sees a turn sharper than a miter follows.
TEST(LineGeometry, CentresGetTwoPairsWhereAnEyeMayBevel) {
    struct Case {
        const char* name;
        std::vector<Vec3> points;
        std::vector<Vec3> eyes;
        std::vector<int> pairsPerPoint;
    };
    const Vec3 front{0, 0, -10}, alongTheLine{-40, 0, 0.5f};
    const Case cases[] = {
        {"straight", {{-1, 0, 0}, {0, 0, 0}, {1, 0, 0}}, {front}, {1, 1, 1}},
        {"right angle mitres", {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}, {front}, {1, 1, 1}},
        {"hairpin bevels", {{0, 0, 0}, {1, 0, 0}, {0, 0.2f, 0}}, {front}, {1, 2, 1}},
        // A gentle bend in depth looks like a sharp turn to an eye that looks along the line.
        {"bend seen from the front", {{0, 0, 0}, {1, 0, 1}, {2, 0, 0}}, {{1, 10, 0.5f}}, {1, 1, 1}},
        {"bend seen along the line",
         {{0, 0, 0}, {1, 0.3f, 0}, {2, 0, 0}},
         {alongTheLine},
         {1, 2, 1}},
        {"either eye counts",
         {{0, 0, 0}, {1, 0.3f, 0}, {2, 0, 0}},
         {front, alongTheLine},
         {1, 2, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LineStripFrame frame;
        PrepareLineStrip(c.points, {nullptr, 1.0f, nullptr}, frame);
        std::vector<LineVertex> v(1);  // appends after what the buffer holds
        const size_t count = AppendLineCentres(c.points, frame, c.eyes, v);
        ASSERT_EQ(v.size(), 1 + count);
        size_t at = 1;
        for (size_t i = 0; i < c.points.size(); ++i) {
            SCOPED_TRACE(i);
            const int pairs = c.pairsPerPoint[i];
            for (int k = 0; k < pairs; ++k) {
                ASSERT_LT(at + 1, v.size());
                const LineVertex& left = v[at];
                const LineVertex& right = v[at + 1];
                EXPECT_EQ(left.position, c.points[i]);
                EXPECT_EQ(right.position, c.points[i]);
                EXPECT_EQ(left.dirIn[3], 0);
                EXPECT_EQ(right.dirIn[3], 32767);
                const int16_t pair =
                    pairs == 1 ? kLinePairSingle : (k == 0 ? kLinePairFirst : kLinePairSecond);
                EXPECT_EQ(left.dirOut[3], pair);
                EXPECT_EQ(right.dirOut[3], pair);
                at += 2;
            }
        }
        EXPECT_EQ(at, v.size());
    }
}

TEST(LineGeometry, CentresCarryDirectionsPlaceWidthAndColour) {
    const std::vector<Vec3> points{{0, 0, 0}, {0, 0, 0}, {3, 4, 0}, {5, 4, 0}};
    Curve width = Curve::Linear(1.0f, 4.0f);
    Gradient colors({{Color(1, 0, 0), 0.0f}, {Color(0, 0, 1), 1.0f}}, {{1.0f, 0.0f}, {0.0f, 1.0f}});
    LineStripFrame frame;
    PrepareLineStrip(points, {&width, 0.5f, &colors}, frame);
    std::vector<LineVertex> v;
    const Vec3 eye{1, 1, -30};
    ASSERT_EQ(AppendLineCentres(points, frame, std::span(&eye, 1), v), 8u);
    auto dir = [](const int16_t* d) { return Vec3(d[0], d[1], d[2]) / 32767.0f; };
    const struct {
        Vec3 in, out;
        float t, width;
        uint8_t red, alpha;
    } expected[] = {
        // The repeated first point takes the first real segment's direction both ways.
        {{0.6f, 0.8f, 0}, {0.6f, 0.8f, 0}, 0.0f, 0.5f, 255, 255},
        {{0.6f, 0.8f, 0}, {0.6f, 0.8f, 0}, 1.0f / 3.0f, 1.0f, 170, 170},
        {{0.6f, 0.8f, 0}, {1, 0, 0}, 2.0f / 3.0f, 1.5f, 85, 85},
        {{1, 0, 0}, {1, 0, 0}, 1.0f, 2.0f, 0, 0},
    };
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        for (const LineVertex& e : {v[2 * i], v[2 * i + 1]}) {
            EXPECT_NEAR(glm::length(dir(e.dirIn) - expected[i].in), 0.0f, 1e-4f);
            EXPECT_NEAR(glm::length(dir(e.dirOut) - expected[i].out), 0.0f, 1e-4f);
            EXPECT_NEAR(e.t, expected[i].t, 1e-6f);
            EXPECT_NEAR(e.width, expected[i].width, 1e-5f);
            EXPECT_NEAR(e.color[0], expected[i].red, 1);
            EXPECT_EQ(e.color[1], 0);
            EXPECT_NEAR(e.color[3], expected[i].alpha, 1);
        }
    }
    // Fewer than two points draw nothing.
    EXPECT_EQ(AppendLineCentres(std::span(points.data(), 1), frame, std::span(&eye, 1), v), 0u);
}

// Longer lines are worked through in blocks of points: bevels, and each point's arriving
// direction, must land on the right point in every block, the last one partly filled.
TEST(LineGeometry, CentresOfALongLineKeepEachPointsBevelAndDirections) {
    // Out along x, back a little higher, out again: hairpins at 5 and 9, the blocks' second
    // and third.
    const std::vector<Vec3> points{{0, 0, 0},    {1, 0, 0},    {2, 0, 0},    {3, 0, 0},
                                   {4, 0, 0},    {5, 0, 0},    {4, 0.2f, 0}, {3, 0.2f, 0},
                                   {2, 0.2f, 0}, {1, 0.2f, 0}, {2, 0.4f, 0}};
    const std::vector<int> pairs{1, 1, 1, 1, 1, 2, 1, 1, 1, 2, 1};
    const Vec3 eye{5, 0, -20};
    LineStripFrame frame;
    PrepareLineStrip(points, {nullptr, 1.0f, nullptr}, frame);
    std::vector<LineVertex> v;
    AppendLineCentres(points, frame, std::span(&eye, 1), v);
    size_t at = 0;
    const int16_t* previousOut = nullptr;
    for (size_t i = 0; i < points.size(); ++i) {
        SCOPED_TRACE(i);
        for (int k = 0; k < pairs[i]; ++k, at += 2) {
            ASSERT_LT(at + 1, v.size());
            EXPECT_EQ(v[at].position, points[i]);
            EXPECT_EQ(v[at].dirOut[3], pairs[i] == 1 ? kLinePairSingle
                                                     : (k == 0 ? kLinePairFirst : kLinePairSecond));
            if (previousOut) {
                for (int c = 0; c < 3; ++c) EXPECT_EQ(v[at].dirIn[c], previousOut[c]);
            }
        }
        previousOut = v[at - 2].dirOut;
    }
    EXPECT_EQ(at, v.size());
}

// The two-key width is read without Evaluate's key search; at any place, inside or outside
// 0..1, it must give what Evaluate gives.
TEST(LineGeometry, TwoKeyWidthsAreTheCurveAtEachPlace) {
    const Curve width = Curve::Linear(0.3f, 1.0f);
    const std::vector<float> places{-0.5f, 0.0f, 0.1f, 1.0f / 3.0f, 0.7f, 1.0f, 2.0f};
    const std::vector<Vec3> points(places.size(), Vec3(0.0f));
    LineStripFrame frame;
    PrepareLineStrip(points, {&width, 3.0f, nullptr}, frame, places);
    ASSERT_EQ(frame.widths.size(), places.size());
    for (size_t i = 0; i < places.size(); ++i)
        EXPECT_EQ(frame.widths[i], width.Evaluate(places[i]) * 3.0f) << places[i];
}

}  // namespace
}  // namespace engine
