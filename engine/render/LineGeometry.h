#pragma once

#include <span>
#include <vector>

#include "engine/core/Gradient.h"
#include "engine/render/Curve.h"
#include "engine/render/RenderVertex.h"

namespace engine {

struct LineStyle {
    const Curve* width = nullptr;  // null: constant 1
    float widthMultiplier = 1.0f;
    const Gradient* colors = nullptr;  // null: white
};

// Longest a mitred corner may grow, in half widths (turns up to 120 degrees); sharper turns are
// bevelled, so a zig-zag spectrum never throws spikes out of its corners and no vertex lies
// farther than this from its point.
inline constexpr float kMaxMiterScale = 2.0f;

// Appends a camera-facing triangle strip for the points (world space): two vertices per point,
// left then right, with mitred joins; a bevelled join takes two pairs. uv.x runs 0..1 along the
// line, uv.y 0 (left) to 1 (right). Returns the number of vertices appended (0 for fewer than two
// points). pointT, when given, places each point on the width curve and gradient (0..1) instead of
// evenly by index.
size_t AppendLineStrip(std::span<const Vec3> points, const LineStyle& style, const Vec3& eye,
                       std::vector<RenderVertex>& out, std::span<const float> pointT = {});

}  // namespace engine
