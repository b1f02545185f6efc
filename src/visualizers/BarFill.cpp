/*
 * Places bars and moves their fill. The material itself holds the fill level between frames, so
 * StepBarFill reads the last value back before stepping it.
 */
#include "src/visualizers/BarFill.h"

#include <cmath>
#include <numbers>

#include "engine/render/Material.h"
#include "src/visualizers/VisualizerRules.h"

namespace auralume {

engine::Vec3 BarPosition(const engine::Vec3& lineScale, int i, int n, float height) {
    if (lineScale.y > 0.0f) {
        // Bar 2 of 8 on a ring of radius 2 is a quarter turn round, at (0, height, 2). A ring
        // needs n above 0.
        const float angle =
            static_cast<float>(i) * 2.0f * std::numbers::pi_v<float> / static_cast<float>(n);
        return {lineScale.y * std::cos(angle), height, lineScale.y * std::sin(angle)};
    }
    return {lineScale.x * static_cast<float>(i), height, 0.0f};
}

void StepBarFill(engine::Material& material, float target, float deltaTime, float up, float down,
                 const engine::Color& color) {
    const float current = material.GetFloat("_Slider");
    const float rate = FillRuleRate(current, target, up, down);
    material.SetFloat("_Slider", FollowStep(current, target, deltaTime, rate));
    material.SetMainColor(color);
}

}  // namespace auralume
