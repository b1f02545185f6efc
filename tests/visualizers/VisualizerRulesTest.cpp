#include "src/visualizers/VisualizerRules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace auralume {
namespace {

TEST(VisualizerRulesTest, FollowStepMovesByTheClampedFraction) {
    struct Case {
        float value, target, dt, rate, expected;
    };
    const std::vector<Case> cases = {
        {0.0f, 10.0f, 0.1f, 5.0f, 5.0f},            // half way
        {10.0f, 0.0f, 0.1f, 2.0f, 8.0f},            // down by 20 %
        {0.0f, 10.0f, 1.0f, 5.0f, 10.0f},           // fraction clamps to 1: lands on the target
        {0.0f, 10.0f, 0.0f, 5.0f, 0.0f},            // no time, no move
        {3.0f, 10.0f, 0.1f, -4.0f, 3.0f},           // a negative fraction clamps to 0
        {4.0f, 4.0f, 0.5f, 1.0f, 4.0f},             // already there
        {-2.0f, 2.0f, 1.0f / 60.0f, 15.0f, -1.0f},  // 15 / 60 = a quarter of the way
    };
    for (const Case& c : cases)
        EXPECT_NEAR(FollowStep(c.value, c.target, c.dt, c.rate), c.expected, 1e-5f)
            << c.value << "->" << c.target << " dt " << c.dt << " rate " << c.rate;
}

TEST(VisualizerRulesTest, FillRuleFallsWithDownWhenAboveTarget) {
    EXPECT_EQ(FillRuleRate(5.0f, 3.0f, 1.0f, 2.0f), 2.0f);  // current above target: down
    EXPECT_EQ(FillRuleRate(3.0f, 5.0f, 1.0f, 2.0f), 1.0f);  // below: up
    EXPECT_EQ(FillRuleRate(4.0f, 4.0f, 1.0f, 2.0f), 1.0f);  // equal: up
}

TEST(VisualizerRulesTest, HistoryRuleComparesTheRawBandValue) {
    // down when the band value (before sensitivity) exceeds the current value.
    EXPECT_EQ(HistoryRuleRate(0.2f, 0.5f, 1.0f, 2.0f), 2.0f);
    EXPECT_EQ(HistoryRuleRate(0.5f, 0.2f, 1.0f, 2.0f), 1.0f);
    EXPECT_EQ(HistoryRuleRate(0.5f, 0.5f, 1.0f, 2.0f), 1.0f);
    // With sensitivity 10 and band 0.1 the target is 1; at current 0.5 the target is above the
    // current value, but the raw band value is not, so the rule picks up (the fill rule would
    // pick up too for a different reason); at current 0.05 both rules pick differently.
    const float sensitivity = 10.0f, band = 0.1f;
    EXPECT_EQ(HistoryRuleRate(0.5f, band, 1.0f, 2.0f), 1.0f);
    EXPECT_EQ(HistoryRuleRate(0.05f, band, 1.0f, 2.0f), 2.0f);
    EXPECT_EQ(FillRuleRate(0.05f, band * sensitivity, 1.0f, 2.0f), 1.0f);
}

engine::Gradient RedToBlue() {
    return engine::Gradient({{engine::Color(1, 0, 0), 0.0f}, {engine::Color(0, 0, 1), 1.0f}},
                            {{1.0f, 0.0f}});
}

void ExpectColorNear(const engine::Color& a, const engine::Color& b, const std::string& what) {
    EXPECT_NEAR(a.r, b.r, 1e-6f) << what;
    EXPECT_NEAR(a.g, b.g, 1e-6f) << what;
    EXPECT_NEAR(a.b, b.b, 1e-6f) << what;
    EXPECT_NEAR(a.a, b.a, 1e-6f) << what;
}

TEST(VisualizerRulesTest, SpreadColorTable) {
    const engine::Gradient g = RedToBlue();
    struct Case {
        float phase;
        int i, n;
        float t;  // where the gradient is read
    };
    const std::vector<Case> cases = {
        {0.0f, 0, 4, 0.0f},    {0.0f, 1, 4, 0.25f}, {0.0f, 3, 4, 0.75f},
        {0.5f, 1, 4, 0.75f},   {0.5f, 3, 4, 0.25f},  // 1.25 wraps to 0.25
        {0.9f, 1, 2, 0.4f},                          // 1.4 wraps to 0.4
        {0.0f, 4, 4, 1.0f},                          // exactly 1 is not wrapped
        {-0.25f, 0, 4, 0.75f},                       // negative wraps up
        {-0.1f, 1, 2, 0.4f},                         // -0.1 + 0.5: no wrap
    };
    for (const Case& c : cases) {
        ExpectColorNear(SpreadColor(g, c.phase, c.i, c.n), g.Evaluate(c.t),
                        "phase " + std::to_string(c.phase) + " i " + std::to_string(c.i) + "/" +
                            std::to_string(c.n));
        ExpectColorNear(SpreadColor(g, c.phase, c.i, c.n), engine::Color(1 - c.t, 0, c.t, 1),
                        "direct");
    }
}

TEST(VisualizerRulesTest, SpreadColorWrapsOnlyOnce) {
    const engine::Gradient g = RedToBlue();
    // 2.3 wraps once to 1.3, which the gradient clamps to its end.
    ExpectColorNear(SpreadColor(g, 2.0f, 3, 10), g.Evaluate(1.0f), "over 2");
    ExpectColorNear(SpreadColor(g, -1.5f, 0, 10), g.Evaluate(0.0f), "under -1");
}

TEST(VisualizerRulesTest, SpreadColorWithNoElements) {
    const engine::Gradient g = RedToBlue();
    ExpectColorNear(SpreadColor(g, 0.3f, 0, 0), g.Evaluate(0.3f), "n = 0 counts as offset 0");
}

}  // namespace
}  // namespace auralume
