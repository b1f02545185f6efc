#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <array>
#include <cfloat>
#include <climits>
#include <cmath>
#include <utility>

namespace engine {
namespace {

TEST(RandomTest, SameSeedGivesSameSequenceAndSeedRestarts) {
    Random a(42), b(42);
    std::array<uint64_t, 8> first{};
    for (auto& v : first) {
        v = a.NextU64();
        EXPECT_EQ(v, b.NextU64());
    }
    for (int i = 0; i < 100; ++i) {
        EXPECT_EQ(a.Range(-7, 100), b.Range(-7, 100));
        EXPECT_EQ(a.Range(-1.5f, 2.5f), b.Range(-1.5f, 2.5f));
        EXPECT_EQ(a.Value(), b.Value());
    }
    a.Seed(42);
    for (const uint64_t v : first) EXPECT_EQ(v, a.NextU64());

    Random c(43);
    Random d(42);
    int same = 0;
    for (int i = 0; i < 8; ++i) same += c.NextU64() == d.NextU64();
    EXPECT_EQ(same, 0);
}

// Seeds must reproduce a run on every platform and after library updates: the generator is
// fixed (SplitMix64 seeding xoshiro256**), so its output is too.
TEST(RandomTest, SequenceIsPinned) {
    Random r;  // default seed 0x5eed
    EXPECT_EQ(r.NextU64(), 0xef33f17055244b74ULL);
    EXPECT_EQ(r.NextU64(), 0xe1f591112fb5051bULL);
    EXPECT_EQ(r.NextU64(), 0xd8ab05640214863aULL);
}

TEST(RandomTest, IntRangeStaysInBoundsAndCoversEveryValue) {
    Random r(7);
    std::array<int, 7> counts{};
    for (int i = 0; i < 70000; ++i) {
        const int v = r.Range(-3, 4);
        ASSERT_GE(v, -3);
        ASSERT_LT(v, 4);
        ++counts[static_cast<size_t>(v + 3)];
    }
    for (const int c : counts) EXPECT_NEAR(c, 10000, 600);  // > 6 sigma

    for (int i = 0; i < 10000; ++i) {
        const int v = r.Range(INT_MIN, INT_MAX);
        ASSERT_LT(v, INT_MAX);
        ASSERT_EQ(r.Range(0, 1), 0);
    }
}

TEST(RandomTest, EmptyIntRangeReturnsMin) {
    Random r(1);
    EXPECT_EQ(r.Range(5, 5), 5);
    EXPECT_EQ(r.Range(5, -5), 5);
    EXPECT_EQ(r.Range(INT_MAX, INT_MIN), INT_MAX);
    EXPECT_EQ(r.Range(0, 0), 0);
}

TEST(RandomTest, FloatRangeIsInclusiveAndNeverLeavesItsBounds) {
    // Wide, narrow, reversed, degenerate, and a pair for which min + (max - min) * u in float
    // rounds one step above max.
    const std::pair<float, float> ranges[] = {
        {0.0f, 1.0f},
        {-1.5f, 2.5f},
        {1.0f, 0.0f},
        {3.0f, 3.0f},
        {-FLT_MAX, FLT_MAX},
        {0.0f, FLT_MAX},
        {-0x1.934088p+17f, 0x1.a954c4p+19f},
        {FLT_TRUE_MIN, 2 * FLT_TRUE_MIN},
        {1e-30f, 1e30f},
    };
    Random r(99);
    for (const auto& [a, b] : ranges) {
        const float lo = std::min(a, b), hi = std::max(a, b);
        float seenLo = hi, seenHi = lo;
        for (int i = 0; i < 50000; ++i) {
            const float v = r.Range(a, b);
            ASSERT_TRUE(std::isfinite(v)) << a << " " << b;
            ASSERT_GE(v, lo) << a << " " << b;
            ASSERT_LE(v, hi) << a << " " << b;
            seenLo = std::min(seenLo, v);
            seenHi = std::max(seenHi, v);
        }
        // Uniform: the draws get close to both ends (within 0.1 % of the span).
        EXPECT_LE(double(seenLo) - double(lo), (double(hi) - double(lo)) * 1e-3) << a << " " << b;
        EXPECT_LE(double(hi) - double(seenHi), (double(hi) - double(lo)) * 1e-3) << a << " " << b;
    }

    // Seeds whose first draw is the top and the bottom of the 24-bit grid (found by search):
    // the ends themselves come out, exactly.
    constexpr uint64_t kTopSeed = 8280086, kBottomSeed = 15115159;
    EXPECT_EQ(Random(kTopSeed).Range(-0x1.934088p+17f, 0x1.a954c4p+19f), 0x1.a954c4p+19f);
    EXPECT_EQ(Random(kTopSeed).Range(-FLT_MAX, FLT_MAX), FLT_MAX);
    EXPECT_EQ(Random(kTopSeed).Range(0.25f, 0.75f), 0.75f);
    EXPECT_EQ(Random(kBottomSeed).Range(-FLT_MAX, FLT_MAX), -FLT_MAX);
    EXPECT_EQ(Random(kBottomSeed).Range(0.25f, 0.75f), 0.25f);
    // Value stays below 1 even at the top of the grid.
    EXPECT_LT(Random(kTopSeed).Value(), 1.0f);
    EXPECT_EQ(Random(kBottomSeed).Value(), 0.0f);
}

}  // namespace
}  // namespace engine
