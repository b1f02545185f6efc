#pragma once

#include <array>
#include <vector>

#include "engine/core/Gradient.h"
#include "engine/render/Curve.h"
#include "engine/render/Renderer.h"

namespace engine {

// A ribbon behind a moving object whose width and colour follow each point's age rather than its
// place along the ribbon: a point is born with the start entries of `sizes` and `colors` and
// reaches the end entries as it expires after `time` seconds. A fast object so leaves a long thin
// tail, a slow one a short fat one. The point store is sized once; the trail never allocates
// while it runs.
class TimedTrailRenderer : public Renderer {
  public:
    TimedTrailRenderer();

    float time = 1.0f;
    float minVertexDistance = 0.1f;
    // Start (newest) and end (oldest).
    std::array<Color, 2> colors{Color::White(), Color::White()};
    std::array<float, 2> sizes{1.0f, 0.0f};
    bool emitting = true;
    // The most points kept; the oldest give way when a fast, long-lived trail would need more.
    int maxPoints = 240;

    void Clear() { points_.clear(); }
    int positionCount() const { return static_cast<int>(points_.size()) + 1; }

    void Start() override;
    void LateUpdate() override;
    bool buildsFacingGeometry() const override { return !points_.empty(); }
    Topology BuildFacingGeometry(const Vec3& eye, std::vector<RenderVertex>& out) const override;

    const char* TypeName() const override { return "TimedTrailRenderer"; }
    void Dump(nlohmann::json& out) const override;

  private:
    struct Point {
        Vec3 position;
        double born;
    };
    std::vector<Point> points_;  // oldest first
    mutable std::vector<Vec3> positions_;
    mutable std::vector<float> ages_;
    mutable Curve width_;
    mutable Gradient gradient_;
};

}  // namespace engine
