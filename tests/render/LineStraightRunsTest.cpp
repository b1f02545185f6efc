/*
 * Tests that thinning a line by leaving out its nearly straight points changes neither its shape
 * nor its look. The first tests call DropStraightRuns directly and compare the points it keeps,
 * and the place t it gives each, with the points that went in. Another checks which width curves
 * and gradients ChangesLinearlyAlong accepts for merging. The last part renders one wave twice
 * through a LineRenderer, with dropping off and then on, and compares both the pictures and the
 * vertex counts, once per graphics API.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/render/LineRenderer.h"
#include "engine/render/LineStraightRuns.h"
#include "tests/render/RenderFixture.h"

namespace engine {
namespace {

// Takes the smallest distance from p to each segment in turn. A line of fewer than two points has
// no segments, so the result stays at 1e30.
float DistanceToPolyline(const Vec3& p, const std::vector<Vec3>& line) {
    float best = 1e30f;
    for (size_t i = 0; i + 1 < line.size(); ++i) {
        const Vec3 ab = line[i + 1] - line[i];
        const float len2 = glm::dot(ab, ab);
        // Clamping s keeps the nearest point on the segment and not on its endless extension. A
        // repeated point gives a zero-length segment, where s = 0 avoids dividing by zero and
        // measures to the point itself.
        const float s = len2 > 0.0f ? std::clamp(glm::dot(p - line[i], ab) / len2, 0.0f, 1.0f) : 0;
        best = std::min(best, glm::length(p - (line[i] + ab * s)));
    }
    return best;
}

struct RunCase {
    const char* name;
    std::vector<Vec3> points;
    // Each index gives both the expected position and the expected t: in a five-point line, index
    // 4 must come out with t = 4 / 4 = 1.
    std::vector<size_t> kept;  // indices of the points that must stay
};

TEST(LineStraightRuns, KeepsEndsTurnsAndHairpinsAndDropsWhatIsStraight) {
    const float tol = 0.01f;
    const std::vector<RunCase> cases = {
        {"flat", {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}}, {0, 4}},
        {"noise below the tolerance",
         {{0, 0, 0}, {1, 0.004f, 0}, {2, -0.006f, 0}, {3, 0.002f, 0}, {4, 0, 0}},
         {0, 4}},
        {"one bump", {{0, 0, 0}, {1, 0, 0}, {2, 0.5f, 0}, {3, 0, 0}, {4, 0, 0}}, {0, 1, 2, 3, 4}},
        {"zig-zag", {{0, 0, 0}, {1, 1, 0}, {2, 0, 0}, {3, 1, 0}}, {0, 1, 2, 3}},
        // Straight back along itself: on the line through its neighbours, yet a turn.
        {"hairpin", {{0, 0, 0}, {2, 0, 0}, {1, 0, 0}}, {0, 1, 2}},
        {"repeated point", {{0, 0, 0}, {1, 0, 0}, {1, 0, 0}, {2, 0, 0}}, {0, 3}},
        {"two points", {{0, 0, 0}, {1, 1, 1}}, {0, 1}},
        {"one point", {{5, 0, 0}}, {0}},
    };
    for (const RunCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Vec3> out;
        std::vector<float> t;
        DropStraightRuns(c.points, tol, out, t);
        ASSERT_EQ(out.size(), c.kept.size());
        ASSERT_EQ(t.size(), c.kept.size());
        // t is the original index over the last index, so survivors keep their place along the
        // full line. A single point would divide 0 by 0, hence the 1.
        const float last = c.points.size() > 1 ? static_cast<float>(c.points.size() - 1) : 1.0f;
        for (size_t k = 0; k < c.kept.size(); ++k) {
            EXPECT_EQ(out[k], c.points[c.kept[k]]) << "kept " << k;
            EXPECT_FLOAT_EQ(t[k], static_cast<float>(c.kept[k]) / last) << "kept " << k;
        }
    }
}

// A spectrum-like line: loud bands, then a long quiet tail with tiny ripples. The tail collapses
// into runs no longer than the limit, and no point, dropped or not, strays from what is drawn.
TEST(LineStraightRuns, EveryPointStaysWithinTheToleranceOfTheKeptLine) {
    std::vector<Vec3> points;
    for (int i = 0; i < 256; ++i) {
        // The first 60 points swing up to 20 units; the remaining 196 carry only the 0.003 ripple,
        // well under the 0.02 tolerance.
        const float loud = i < 60 ? 20.0f * std::abs(std::sin(0.7f * static_cast<float>(i))) : 0;
        const float ripple = 0.003f * std::sin(1.3f * static_cast<float>(i));
        points.push_back({5.0f * static_cast<float>(i), loud + ripple, -0.1f});
    }
    const float tol = 0.02f;
    std::vector<Vec3> out;
    std::vector<float> t;
    DropStraightRuns(points, tol, out, t);
    // Even if all 60 loud points stay, fewer than 40 of the 196 quiet ones may.
    EXPECT_LT(out.size(), 100u);
    EXPECT_EQ(out.front(), points.front());
    EXPECT_EQ(out.back(), points.back());
    // The factor 1.001 leaves room for float rounding in the distance.
    for (const Vec3& p : points) EXPECT_LE(DistanceToPolyline(p, out), tol * 1.001f);
    for (size_t k = 1; k < t.size(); ++k) {
        EXPECT_GT(t[k], t[k - 1]);
        // Multiplying by 255, the last index, turns a gap in t back into a count of original
        // steps: 16 / 255 becomes 16. Rounding removes the float error before the comparison.
        EXPECT_LE(std::lround((t[k] - t[k - 1]) * 255.0f), static_cast<long>(kMaxStraightRun));
    }
}

TEST(LineStraightRuns, OnlyLinesThatChangeLinearlyAlongMayMerge) {
    Gradient twoKey;
    twoKey.SetTwoKey(Color(1, 0, 0), 0.0f, 1.0f);
    Gradient threeKey({{Color(1, 0, 0), 0.0f}, {Color(0, 1, 0), 0.5f}, {Color(0, 0, 1), 1.0f}},
                      {{1.0f, 0.0f}, {1.0f, 1.0f}});
    Gradient steps({{Color(1, 0, 0), 0.0f}, {Color(0, 1, 0), 1.0f}}, {{1.0f, 0.0f}},
                   GradientMode::Fixed);
    // Width goes 1, 2, 1. Interpolating between the two ends alone would give 1 in the middle, so
    // the point that carries the peak can't be dropped.
    Curve bent;
    bent.keys = {{0.0f, 1.0f}, {0.5f, 2.0f}, {1.0f, 1.0f}};
    EXPECT_TRUE(ChangesLinearlyAlong(Curve::Constant(1.0f), twoKey));
    EXPECT_TRUE(ChangesLinearlyAlong(Curve::Linear(1.0f, 0.2f), Gradient()));
    EXPECT_FALSE(ChangesLinearlyAlong(Curve::Constant(1.0f), threeKey));
    // Two colour keys aren't enough by themselves: in Fixed mode the colour jumps instead of
    // blending.
    EXPECT_FALSE(ChangesLinearlyAlong(Curve::Constant(1.0f), steps));
    EXPECT_FALSE(ChangesLinearlyAlong(bent, twoKey));
}

}  // namespace

namespace testing {
namespace {

class LineStraightRunsPixels : public RenderFixture {
  protected:
    // A wave with long flat stretches and a fading gradient, seen from a little above and aside.
    LineRenderer& AddWave(bool drop) {
        std::vector<Vec3> points;
        for (int i = 0; i < 200; ++i) {
            const float x = -12.0f + 0.12f * static_cast<float>(i);
            // Stretches of 25 points alternate, starting flat: 0 to 24 lie at y = 0, 25 to 49
            // follow the sine, and so on.
            const bool loud = (i / 25) % 2 == 1;
            points.push_back({x, loud ? 3.0f * std::sin(0.5f * static_cast<float>(i)) : 0.0f, 0});
        }
        auto& line = scene().CreateObject("Wave").AddComponent<LineRenderer>();
        line.SetPositions(points);
        line.SetColors(Color(1.0f, 0.4f, 0.1f, 1.0f), Color(0.2f, 0.6f, 1.0f, 0.4f));
        line.widthMultiplier = 0.4f;
        line.dropStraightRuns = drop;
        return line;
    }
};

// Leaving the straight runs out draws the same picture from fewer vertices, and the line still
// holds every point it was given.
TEST_P(LineStraightRunsPixels, SamePictureFromFewerVertices) {
    AddCamera("Camera", {2.0f, 4.0f, -30.0f}, {6.0f, 0.0f, 0.0f});
    LineRenderer& full = AddWave(false);
    const Image all = RenderFrames(2);
    const size_t allVertices = window_->renderer().stats().dynamicVertices;
    // The first wave has to be gone before the second is drawn, or the second picture and vertex
    // count would include both.
    scene().Destroy(full.gameObject());
    RenderFrames();
    LineRenderer& merged = AddWave(true);
    const Image fewer = RenderFrames(2);
    const size_t fewerVertices = window_->renderer().stats().dynamicVertices;
    EXPECT_EQ(merged.positionCount(), 200);
    // If the full line took 400 vertices, the merged one would have to take fewer than 300.
    EXPECT_LT(fewerVertices, allVertices * 3 / 4) << fewerVertices << " of " << allVertices;

    ASSERT_EQ(all.rgba.size(), fewer.rgba.size());
    const PictureComparison c = ComparePictures(all, fewer, 24);
    // Two blank pictures would match perfectly, so more than 1% of the image must be lit before
    // the difference means anything.
    EXPECT_GT(c.lit, all.width * all.height / 100);
    EXPECT_LT(c.differing, c.lit / 100) << c.differing << " of " << c.lit << " lit pixels differ";
}

INSTANTIATE_TEST_SUITE_P(BothApis, LineStraightRunsPixels,
                         ::testing::Values(GlApi::Core33, GlApi::Gles30), ApiName);

}  // namespace
}  // namespace testing
}  // namespace engine
