#pragma once

#include "engine/core/Color.h"
#include "engine/core/Math.h"

namespace engine {
class Material;
}

// What the bar kinds (bars, shock wave) share: where a bar stands and how its fill moves.
namespace auralume {

// Where bar i of n stands at the given height: on a ring of radius lineScale.y when that is
// positive, else in a row lineScale.x apart.
engine::Vec3 BarPosition(const engine::Vec3& lineScale, int i, int n, float height);

// One frame of a bar: its "_Slider" fill follows the target under the fill rule, and it takes
// its colour.
void StepBarFill(engine::Material& material, float target, float deltaTime, float up, float down,
                 const engine::Color& color);

}  // namespace auralume
