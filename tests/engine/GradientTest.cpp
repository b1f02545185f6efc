/*
 * Checks how a gradient turns a time into a colour from two independent key lists, one for colour
 * and one for alpha. The tests build gradients through the constructor, the setters or the two-key
 * helper, evaluate them at chosen times and compare the result with values worked out by hand.
 * They cover blending and fixed steps, and the edges: times outside 0 to 1, unsorted, single,
 * empty and coinciding keys, and a time that is not a number.
 */
#include "engine/core/Gradient.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace engine {
namespace {

const Color kRed(1, 0, 0, 1);
const Color kGreen(0, 1, 0, 1);
const Color kBlue(0, 0, 1, 1);

// Compares the four channels within a small tolerance, since blended values carry rounding. The
// text names the failing table row or time.
void ExpectColorNear(const Color& actual, const Color& expected, const std::string& what) {
    EXPECT_NEAR(actual.r, expected.r, 1e-6f) << what;
    EXPECT_NEAR(actual.g, expected.g, 1e-6f) << what;
    EXPECT_NEAR(actual.b, expected.b, 1e-6f) << what;
    EXPECT_NEAR(actual.a, expected.a, 1e-6f) << what;
}

struct EvalCase {
    const char* name;
    float t;
    Color expected;
};

// Red at 0.25, green at 0.5, blue at 0.75; alpha 0 at 0.2 and 1 at 0.6 (times deliberately
// unlike the colour keys' so the two lists are seen to be evaluated separately).
Gradient ThreeKey(GradientMode mode = GradientMode::Blend) {
    // Between the keys, colour blends over spans of 0.25 and alpha over one span of 0.4, so at
    // most times the two fractions differ.
    Gradient g({{kRed, 0.25f}, {kGreen, 0.5f}, {kBlue, 0.75f}}, {{0.0f, 0.2f}, {1.0f, 0.6f}}, mode);
    return g;
}

TEST(GradientTest, BlendModeTable) {
    // Worked for t = 0.375: colour is (0.375 - 0.25) / 0.25 = 0.5 of the way from red to green,
    // while alpha is (0.375 - 0.2) / 0.4 = 0.4375. Before its first key and after its last, a list
    // holds that key's value.
    const Gradient g = ThreeKey();
    const std::vector<EvalCase> cases = {
        {"before first key", 0.1f, {1, 0, 0, 0}},
        {"at 0", 0.0f, {1, 0, 0, 0}},
        {"below range clamps to 0", -3.0f, {1, 0, 0, 0}},
        {"exact first colour key", 0.25f, {1, 0, 0, 0.125f}},
        {"colour midpoint red-green", 0.375f, {0.5f, 0.5f, 0, 0.4375f}},
        {"exact middle key", 0.5f, {0, 1, 0, 0.75f}},
        {"colour midpoint green-blue", 0.625f, {0, 0.5f, 0.5f, 1}},
        {"exact last colour key", 0.75f, {0, 0, 1, 1}},
        {"after last key", 0.9f, {0, 0, 1, 1}},
        {"at 1", 1.0f, {0, 0, 1, 1}},
        {"above range clamps to 1", 7.0f, {0, 0, 1, 1}},
        {"alpha midpoint", 0.4f, {0.4f, 0.6f, 0, 0.5f}},
    };
    for (const EvalCase& c : cases) ExpectColorNear(g.Evaluate(c.t), c.expected, c.name);
}

TEST(GradientTest, ExactKeyGivesTheKeyValueExactly) {
    const Color odd(0.1234567f, 0.7654321f, 0.3333333f, 1);
    const Gradient g({{kRed, 0.0f}, {odd, 0.3f}, {kBlue, 1.0f}}, {{0.2f, 0.0f}, {0.9f, 0.3f}});
    const Color c = g.Evaluate(0.3f);
    // Exact equality is meant here. A time that hits a key has to return the stored value itself,
    // not a blend that could differ in the last bit.
    EXPECT_EQ(c.r, odd.r);
    EXPECT_EQ(c.g, odd.g);
    EXPECT_EQ(c.b, odd.b);
    EXPECT_EQ(c.a, 0.9f);
}

TEST(GradientTest, UnsortedInputIsSortedByTime) {
    Gradient g;
    // Both lists are given out of order. Blending looks for neighbouring keys, so without the sort
    // it would pair the wrong ones.
    g.SetKeys({{kBlue, 0.75f}, {kRed, 0.25f}, {kGreen, 0.5f}}, {{1.0f, 0.6f}, {0.0f, 0.2f}});
    ASSERT_EQ(g.colorKeys().size(), 3u);
    EXPECT_EQ(g.colorKeys()[0].time, 0.25f);
    EXPECT_EQ(g.colorKeys()[1].time, 0.5f);
    EXPECT_EQ(g.colorKeys()[2].time, 0.75f);
    EXPECT_EQ(g.alphaKeys()[0].time, 0.2f);
    EXPECT_EQ(g.alphaKeys()[1].time, 0.6f);
    const Gradient sorted = ThreeKey();
    for (float t : {0.0f, 0.1f, 0.3f, 0.5f, 0.62f, 0.8f, 1.0f})
        ExpectColorNear(g.Evaluate(t), sorted.Evaluate(t), "t=" + std::to_string(t));
    // Equality holds although the input order differed, because the keys are kept sorted.
    EXPECT_EQ(g, sorted);

    // The single-list setters sort too.
    Gradient h;
    h.SetColorKeys({{kGreen, 1.0f}, {kRed, 0.0f}});
    h.SetAlphaKeys({{0.5f, 1.0f}, {1.0f, 0.0f}});
    EXPECT_EQ(h.colorKeys()[0].color, kRed);
    EXPECT_EQ(h.alphaKeys()[0].alpha, 1.0f);
    // Colour is halfway from red to green. Alpha falls from 1 at time 0 to 0.5 at time 1, which
    // gives 0.75 in the middle.
    ExpectColorNear(h.Evaluate(0.5f), {0.5f, 0.5f, 0, 0.75f}, "single-list setters");
}

TEST(GradientTest, SingleKeyIsConstant) {
    // With one key there is no span to blend over, so its value holds on both sides. The two keys
    // sit at different times, 0.4 and 0.9, and neither time shows in the result.
    const Gradient g({{kGreen, 0.4f}}, {{0.3f, 0.9f}});
    for (float t : {0.0f, 0.4f, 0.5f, 0.9f, 1.0f})
        ExpectColorNear(g.Evaluate(t), {0, 1, 0, 0.3f}, std::to_string(t));
}

TEST(GradientTest, EmptyKeysGiveWhiteAndOpaque) {
    // An empty list has its own default, white for colour and 1 for alpha, and the other list
    // still works: the cases below blend one list while the other is empty.
    const Gradient g;
    ExpectColorNear(g.Evaluate(0.5f), Color::White(), "no keys");
    const Gradient colourOnly({{kRed, 0.0f}, {kBlue, 1.0f}}, {});
    ExpectColorNear(colourOnly.Evaluate(0.5f), {0.5f, 0, 0.5f, 1}, "no alpha keys");
    const Gradient alphaOnly({}, {{0.0f, 0.0f}, {1.0f, 1.0f}});
    ExpectColorNear(alphaOnly.Evaluate(0.25f), {1, 1, 1, 0.25f}, "no colour keys");
}

TEST(GradientTest, AlphaIsSeparateFromColour) {
    // The colour keys' own alpha is ignored; alpha comes only from the alpha keys.
    const Gradient g({{Color(1, 0, 0, 0.0f), 0.0f}, {Color(0, 0, 1, 0.0f), 1.0f}}, {{0.8f, 0.5f}});
    ExpectColorNear(g.Evaluate(0.0f), {1, 0, 0, 0.8f}, "start");
    ExpectColorNear(g.Evaluate(0.5f), {0.5f, 0, 0.5f, 0.8f}, "middle");
    ExpectColorNear(g.Evaluate(1.0f), {0, 0, 1, 0.8f}, "end");
}

TEST(GradientTest, FixedModeTakesTheNextKey) {
    // Colour keys red 0.25, green 0.5, blue 0.75; alpha keys 0 at 0.2, 1 at 0.6. Each list gives
    // the value of its first key at or after t, or its last key after the end.
    const Gradient g = ThreeKey(GradientMode::Fixed);
    // At 0.25 the red key itself counts, as the match includes equal times, while alpha already
    // takes its next key at 0.6 and gives 1. At 0.3 colour has moved on to green. At 0.7 alpha has
    // no later key and keeps its last value.
    const std::vector<EvalCase> cases = {
        {"before first keys", 0.1f, {1, 0, 0, 0}},
        {"exact alpha key", 0.2f, {1, 0, 0, 0}},
        {"exact first colour key", 0.25f, {1, 0, 0, 1}},
        {"between first and second", 0.3f, {0, 1, 0, 1}},
        {"exact second key", 0.5f, {0, 1, 0, 1}},
        {"between second and third, after last alpha key", 0.7f, {0, 0, 1, 1}},
        {"after last key", 0.95f, {0, 0, 1, 1}},
        {"at 0", 0.0f, {1, 0, 0, 0}},
        {"at 1", 1.0f, {0, 0, 1, 1}},
    };
    for (const EvalCase& c : cases) ExpectColorNear(g.Evaluate(c.t), c.expected, c.name);
}

TEST(GradientTest, KeysAtTheSameTimeDoNotDivideByZero) {
    // A hard step: red up to 0.5, then blue.
    const Gradient g({{kRed, 0.0f}, {kRed, 0.5f}, {kBlue, 0.5f}, {kBlue, 1.0f}}, {{1.0f, 0.0f}});
    ExpectColorNear(g.Evaluate(0.25f), kRed, "before the step");
    ExpectColorNear(g.Evaluate(0.5f), kRed, "at the step: the first key at that time");
    ExpectColorNear(g.Evaluate(0.75f), kBlue, "after the step");
    // These times sit on the step and just to either side of it, where a span of zero width could
    // be picked.
    for (float t : {0.4999f, 0.5f, 0.5001f}) {
        const Color c = g.Evaluate(t);
        EXPECT_FALSE(std::isnan(c.r) || std::isnan(c.b)) << t;
    }
}

TEST(GradientTest, NanTimeReadsAsZero) {
    const Gradient g = ThreeKey();
    // A NaN fails every ordered comparison, so a plain clamp might let it through to the key
    // search. The expected result is that of time 0: red with alpha 0.
    ExpectColorNear(g.Evaluate(std::numeric_limits<float>::quiet_NaN()), g.Evaluate(0.0f), "NaN");
}

TEST(GradientTest, CustomGradientWithClosingKeyHasNoSeam) {
    // The custom gradients' key rule: ci at i / n, then c0 again at 1.
    const Gradient g({{kBlue, 0.0f}, {kRed, 1.0f / 3.0f}, {kGreen, 2.0f / 3.0f}, {kBlue, 1.0f}},
                     {{1.0f, 0.0f}});
    ExpectColorNear(g.Evaluate(0.0f), g.Evaluate(1.0f), "ends match");
    ExpectColorNear(g.Evaluate(1.0f / 6.0f), {0.5f, 0, 0.5f, 1}, "first segment midpoint");
    // 5/6 lies halfway between green at 2/3 and the closing blue at 1.
    ExpectColorNear(g.Evaluate(5.0f / 6.0f), {0, 0.5f, 0.5f, 1}, "closing segment midpoint");
}

TEST(GradientTest, TwoKeyLineGradient) {
    const Color c(0.2f, 0.4f, 0.6f, 0.3f);
    // The colour keys keep the colour whole, its own alpha of 0.3 included, but evaluation never
    // shows that 0.3. Alpha runs from 0.9 to 0.1 and passes 0.5 in the middle.
    const Gradient g = Gradient::TwoKey(c, 0.9f, 0.1f);
    EXPECT_EQ(g.mode, GradientMode::Blend);
    ASSERT_EQ(g.colorKeys().size(), 2u);
    ASSERT_EQ(g.alphaKeys().size(), 2u);
    EXPECT_EQ(g.colorKeys()[0], (GradientColorKey{c, 0.0f}));
    EXPECT_EQ(g.colorKeys()[1], (GradientColorKey{c, 1.0f}));
    EXPECT_EQ(g.alphaKeys()[0], (GradientAlphaKey{0.9f, 0.0f}));
    EXPECT_EQ(g.alphaKeys()[1], (GradientAlphaKey{0.1f, 1.0f}));
    ExpectColorNear(g.Evaluate(0.0f), {0.2f, 0.4f, 0.6f, 0.9f}, "first point");
    ExpectColorNear(g.Evaluate(0.5f), {0.2f, 0.4f, 0.6f, 0.5f}, "middle");
    ExpectColorNear(g.Evaluate(1.0f), {0.2f, 0.4f, 0.6f, 0.1f}, "last point");
}

}  // namespace
}  // namespace engine
