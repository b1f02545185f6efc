/*
 * Turns a list of points, a width curve and a gradient into line strip vertices, either widened on
 * the CPU for given eyes or left as centre points for the vertex stage. Each build calls
 * DrawnPoints, which takes the points in world space from WorldPoints and may thin them, then
 * hands the result to the strip functions. The scratch vectors and frame_ are mutable and
 * overwritten by later builds, so builds on one renderer must not overlap, even though they are
 * const.
 */
#include "engine/render/LineRenderer.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/Transform.h"
#include "engine/render/LineStraightRuns.h"

namespace engine {

LineRenderer::LineRenderer() {
    material = Material(shaders::kAdditiveGlow, BlendMode::Additive);
}

void LineRenderer::SetPositionCount(int count) {
    positions_.resize(count > 0 ? static_cast<size_t>(count) : 0, Vec3(0.0f));
}

void LineRenderer::SetPosition(int index, const Vec3& position) {
    if (index >= 0 && index < positionCount()) positions_[static_cast<size_t>(index)] = position;
}

Vec3 LineRenderer::GetPosition(int index) const {
    return index >= 0 && index < positionCount() ? positions_[static_cast<size_t>(index)] : Vec3(0);
}

void LineRenderer::SetPositions(std::span<const Vec3> positions) {
    positions_.assign(positions.begin(), positions.end());
}

void LineRenderer::SetColors(const Color& start, const Color& end) {
    // Alpha has its own key list, so each end's alpha is passed again there.
    colorGradient.SetKeys({{start, 0.0f}, {end, 1.0f}}, {{start.a, 0.0f}, {end.a, 1.0f}});
}

std::span<const Vec3> LineRenderer::WorldPoints() const {
    // A view of positions_ itself, not a copy, so resizing the points invalidates it.
    if (useWorldSpace) return positions_;
    const Mat4 m = transform().LocalToWorldMatrix();
    worldScratch_.resize(positions_.size());
    for (size_t i = 0; i < positions_.size(); ++i)
        worldScratch_[i] = Vec3(m * Vec4(positions_[i], 1.0f));
    return worldScratch_;
}

std::span<const Vec3> LineRenderer::DrawnPoints(std::span<const float>& pointT) const {
    pointT = {};
    const std::span<const Vec3> points = WorldPoints();
    // With fewer than three points there is no inner point to drop. pointT stays empty on this
    // path, which places points evenly by index.
    if (!dropStraightRuns || points.size() < 3 || !ChangesLinearlyAlong(widthCurve, colorGradient))
        return points;
    constexpr float kTolerance = 0.01f;  // of the width
    // A linear width is least at one of its ends, so the narrower end gives a tolerance that suits
    // the whole line: widths 0.2 and 0.5 with multiplier 1 give 0.002.
    const float width =
        std::min(widthCurve.Evaluate(0.0f), widthCurve.Evaluate(1.0f)) * widthMultiplier;
    // Written as a negation so that a NaN width also keeps all the points.
    if (!(width > 0.0f)) return points;
    DropStraightRuns(points, kTolerance * width, keptScratch_, keptT_);
    // Kept points are no longer evenly spaced by index: keeping 0, 3 and 4 of five points gives
    // places 0, 0.75 and 1, not 0, 0.5 and 1.
    pointT = keptT_;
    return keptScratch_;
}

Renderer::Topology LineRenderer::BuildFacingGeometry(const Vec3& eye,
                                                     std::vector<RenderVertex>& out) const {
    std::span<const float> pointT;
    const std::span<const Vec3> points = DrawnPoints(pointT);
    AppendLineStrip(points, {&widthCurve, widthMultiplier, &colorGradient}, eye, out, pointT);
    return Topology::TriangleStrip;
}

Renderer::Topology LineRenderer::BuildFacingGeometryForEyes(std::span<const Vec3> eyes,
                                                            std::vector<RenderVertex>& out,
                                                            std::span<size_t> starts) const {
    std::span<const float> pointT;
    const std::span<const Vec3> points = DrawnPoints(pointT);
    PrepareLineStrip(points, {&widthCurve, widthMultiplier, &colorGradient}, frame_, pointT);
    for (size_t e = 0; e < eyes.size(); ++e) {
        // Recorded before the append, so it is where this eye's vertices begin; starts needs an
        // entry for each eye.
        starts[e] = out.size();
        WidenLineStrip(points, frame_, eyes[e], out);
    }
    return Topology::TriangleStrip;
}

void LineRenderer::BuildLineCentres(std::span<const Vec3> eyes,
                                    std::vector<LineVertex>& out) const {
    std::span<const float> pointT;
    const std::span<const Vec3> points = DrawnPoints(pointT);
    PrepareLineStrip(points, {&widthCurve, widthMultiplier, &colorGradient}, frame_, pointT);
    AppendLineCentres(points, frame_, eyes, out);
}

void LineRenderer::Dump(nlohmann::json& out) const {
    Renderer::Dump(out);
    out["positionCount"] = positionCount();
    out["widthMultiplier"] = widthMultiplier;
    out["useWorldSpace"] = useWorldSpace;
    const Color a = colorGradient.Evaluate(0.0f), b = colorGradient.Evaluate(1.0f);
    out["startColor"] = a.ToHex();
    out["endColor"] = b.ToHex();
}

}  // namespace engine
