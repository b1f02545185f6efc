#pragma once

#include <span>
#include <vector>

#include "engine/core/Gradient.h"
#include "engine/render/Curve.h"
#include "engine/render/LineGeometry.h"
#include "engine/render/Renderer.h"

namespace engine {

// A thick line through its points, always facing the camera. Width at a point is the width
// curve at the point's place along the line (0 first, 1 last) times widthMultiplier; colour is
// the gradient at that place times the material colour.
class LineRenderer : public Renderer {
  public:
    LineRenderer();

    float widthMultiplier = 1.0f;
    Curve widthCurve;
    Gradient colorGradient;
    // false: points are in the object's space and follow its transform.
    bool useWorldSpace = true;
    // Points within a hundredth of the width of a straight run are left out of the drawn strip
    // (the line's points stay as set), where widths and colours change linearly along the line.
    // For long lines that are often flat, whose thin triangles would cover the same pixels.
    bool dropStraightRuns = false;

    int positionCount() const { return static_cast<int>(positions_.size()); }
    // New points are placed at the origin; existing ones are kept.
    void SetPositionCount(int count);
    void SetPosition(int index, const Vec3& position);
    Vec3 GetPosition(int index) const;
    void SetPositions(std::span<const Vec3> positions);
    const std::vector<Vec3>& positions() const { return positions_; }

    // Shortcuts for the two-key gradient and a linear width from start to end.
    void SetColors(const Color& start, const Color& end);
    void SetWidths(float start, float end) { widthCurve = Curve::Linear(start, end); }

    bool buildsFacingGeometry() const override { return positions_.size() >= 2; }
    Topology BuildFacingGeometry(const Vec3& eye, std::vector<RenderVertex>& out) const override;
    Topology BuildFacingGeometryForEyes(std::span<const Vec3> eyes, std::vector<RenderVertex>& out,
                                        std::span<size_t> starts) const override;
    // Drawn frames widen the line in the vertex stage; the builds above give the same strip on
    // the CPU.
    bool widensOnGpu() const override { return positions_.size() >= 2; }
    void BuildLineCentres(std::span<const Vec3> eyes, std::vector<LineVertex>& out) const override;

    const char* TypeName() const override { return "LineRenderer"; }
    void Dump(nlohmann::json& out) const override;

  private:
    std::vector<Vec3> positions_;
    mutable std::vector<Vec3> worldScratch_;
    mutable std::vector<Vec3> keptScratch_;
    mutable std::vector<float> keptT_;
    mutable LineStripFrame frame_;

    std::span<const Vec3> WorldPoints() const;
    // The points the strip is built from; pointT is empty, or each one's place along the line.
    std::span<const Vec3> DrawnPoints(std::span<const float>& pointT) const;
};

}  // namespace engine
