#pragma once

#include <memory>

#include "engine/render/Mesh.h"

namespace auralume {

// A unit-wide box from `bottom` to `top`, whose uv.y is the height on every face, so the bar
// shader's fill cuts all four walls at the same level; the top face sits at 1 and shows only on a
// full bar, the open top of a lower fill shows the lit inner walls. Faces are shaded by vertex
// colour: the top brightest, the sides darker than the front, so rows and rings read as solid
// blocks.
std::shared_ptr<engine::Mesh> MakeBarMesh(float bottom, float top);

}  // namespace auralume
