#pragma once

#include <span>
#include <vector>

#include "engine/core/Gradient.h"
#include "engine/render/Curve.h"
#include "engine/render/LineVertex.h"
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

// What a strip's points give whatever the eye: directions, widths, colours. A line seen by
// several cameras prepares it once and widens it per eye.
struct LineStripFrame {
    Vec3 firstDir{1.0f, 0.0f, 0.0f};
    std::vector<Vec3> dirOut;   // unit direction leaving each point
    std::vector<float> widths;  // empty: every point firstWidth
    std::vector<Color> colors;  // empty: every point firstColor
    std::vector<float> t;       // each point's place along the line, 0..1
    float firstWidth = 1.0f;
    Color firstColor = Color::White();
};
void PrepareLineStrip(std::span<const Vec3> points, const LineStyle& style, LineStripFrame& frame,
                      std::span<const float> pointT = {});
// The strip for one eye from a prepared frame of the same points; the same vertices as the
// single call.
size_t WidenLineStrip(std::span<const Vec3> points, const LineStripFrame& frame, const Vec3& eye,
                      std::vector<RenderVertex>& out);

// The strip's points for widening in the vertex stage (a triangle strip there): a pair per point,
// two pairs where any of the eyes may see a turn sharp enough to bevel. Returns the number of
// vertices appended (0 for fewer than two points).
size_t AppendLineCentres(std::span<const Vec3> points, const LineStripFrame& frame,
                         std::span<const Vec3> eyes, std::vector<LineVertex>& out);

}  // namespace engine
