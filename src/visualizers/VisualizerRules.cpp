/*
 * Stateless helpers that ease values towards targets and pick colours along a gradient.
 */
#include "src/visualizers/VisualizerRules.h"

#include "engine/core/Math.h"

namespace auralume {

float FollowStep(float value, float target, float deltaTime, float rate) {
    // The clamp stops a long frame from overshooting: 0.1 s at rate 15 gives 1.5, cut to 1, which
    // lands on the target.
    return value + (target - value) * engine::Clamp01(deltaTime * rate);
}

float FillRuleRate(float current, float target, float up, float down) {
    return current > target ? down : up;
}

float HistoryRuleRate(float current, float bandValue, float up, float down) {
    return bandValue > current ? down : up;
}

engine::Color SpreadColor(const engine::Gradient& g, float colorPhase, int i, int n) {
    float t = colorPhase;
    if (n > 0) t += static_cast<float>(i) / static_cast<float>(n);
    // For example, phase 0.8 plus offset 0.5 gives 1.3, which wraps to 0.3.
    if (t > 1.0f) t -= 1.0f;
    if (t < 0.0f) t += 1.0f;
    return g.Evaluate(t);
}

}  // namespace auralume
