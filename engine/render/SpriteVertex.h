#pragma once

#include "engine/core/Math.h"

namespace engine {

// A corner of a camera-facing square (a particle) whose facing the vertex stage works out for
// each camera, so every eye of a frame draws the same upload. A square is four of these, equal
// but for their place in the buffer: the corner is the vertex's index modulo 4.
struct SpriteVertex {
    // Leaves every field unset, so a buffer grows for a frame's squares without being cleared.
    SpriteVertex() {}  // NOLINT(modernize-use-equals-default): = default would zero on resize
    Vec3 centre;       // world space
    float half;        // half the side, world units
    float color[4];    // unclamped: a colour may be brighter than 1
    float life;        // 0..1 of the particle's lifetime
};
static_assert(sizeof(SpriteVertex) == 36, "the vertex stage reads this layout");

}  // namespace engine
