#pragma once

#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

// A point of a line whose width is laid out by the vertex stage for each camera, so every eye of
// a frame draws the same upload. Each point is a pair of these (left and right edge), or two
// pairs where a camera may see a sharp turn, which the vertex stage then bevels; with no bevel
// the second pair repeats the first and its triangles have no area.
struct LineVertex {
    // Leaves every field unset, so a buffer grows for a frame's lines without being cleared first.
    LineVertex() {}     // NOLINT(modernize-use-equals-default): = default would zero on resize
    Vec3 position;      // the line's own point, world space
    float t;            // 0..1 along the line
    float width;        // full width in world units
    int16_t dirIn[4];   // unit direction arriving, normalized shorts; w: max on the right edge
    int16_t dirOut[4];  // unit direction leaving; w: kLinePairSingle, First or Second
    uint8_t color[4];   // 0..1 per channel (a material colour carries any brighter intensity)
};
static_assert(sizeof(LineVertex) == 40, "the vertex stage reads this layout");

inline constexpr int16_t kLinePairSingle = 0;
inline constexpr int16_t kLinePairFirst = 16384;
inline constexpr int16_t kLinePairSecond = 32767;

}  // namespace engine
