#pragma once

#include <memory>

#include "engine/core/Math.h"
#include "engine/core/Template.h"
#include "engine/render/Mesh.h"

namespace auralume {

// A unit-wide box from `bottom` to `top`, whose uv.y is the height on every face, so the bar
// shader's fill cuts all four walls at the same level; the top face sits at 1 and shows only on a
// full bar, the open top of a lower fill shows the lit inner walls. Faces are shaded by vertex
// colour: the top brightest, the sides darker than the front, so rows and rings read as solid
// blocks. uv2.y is the box's height per unit of uv.y, for the shader's cut at the fill.
std::shared_ptr<engine::Mesh> MakeBarMesh(float bottom, float top);

// The same box standing on y = 0 up to 1, with its reflection hanging below the floor: a mirrored
// copy whose uv.y also runs from the floor outwards, so the fill cuts it at the mirrored level,
// shaded by `reflection`, which the bar shader fades to black away from the floor.
std::shared_ptr<engine::Mesh> MakeReflectedBarMesh(float reflection);

// One bar of the bar kinds: the mesh under the bar shader with an empty fill that eases into
// the top, so quiet passages still move the short bars and loud ones settle.
engine::Template BarTemplate(std::shared_ptr<engine::Mesh> mesh, engine::Vec3 localScale);

}  // namespace auralume
