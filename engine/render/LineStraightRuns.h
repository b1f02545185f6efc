#pragma once

#include <span>
#include <vector>

#include "engine/core/Gradient.h"
#include "engine/core/Math.h"
#include "engine/render/Curve.h"

namespace engine {

// Longest run of points one kept segment may stand for; bounds the check to a few points each.
inline constexpr size_t kMaxStraightRun = 24;

// The points without those that lie within `tolerance` of the segment between the kept points
// around them, so a flat stretch of a spectrum draws as one long segment instead of many thin
// triangles over the same pixels. First and last points always stay. `outT` gets each kept point's
// place along the whole line (index / (count − 1)), so widths and colours still fall where they
// did. The kept polyline lies within `tolerance` of every point dropped.
void DropStraightRuns(std::span<const Vec3> points, float tolerance, std::vector<Vec3>& outPoints,
                      std::vector<float>& outT);

// Whether a width curve and a gradient change linearly (or not at all) from the first point to
// the last: only then does a merged segment show the widths and colours of the points it drops.
bool ChangesLinearlyAlong(const Curve& width, const Gradient& colors);

}  // namespace engine
