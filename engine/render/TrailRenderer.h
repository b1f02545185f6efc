#pragma once

#include <vector>

#include "engine/core/Gradient.h"
#include "engine/render/Curve.h"
#include "engine/render/Renderer.h"

namespace engine {

// A ribbon behind a moving object: a point is dropped whenever the object has moved
// minVertexDistance, and points older than `time` seconds fall off. Width and colour run from
// the object (0) to the oldest point (1).
class TrailRenderer : public Renderer {
  public:
    TrailRenderer();

    float time = 5.0f;
    float minVertexDistance = 0.1f;
    float widthMultiplier = 1.0f;
    Curve widthCurve;
    Gradient colorGradient;
    bool emitting = true;

    void SetColors(const Color& start, const Color& end);
    // Both setters reuse the existing keys, so a trail recoloured every frame never allocates.
    void SetWidths(float start, float end) { widthCurve.SetLinear(start, end); }
    void Clear() { points_.clear(); }
    // Dropped points plus the object's own position.
    int positionCount() const { return static_cast<int>(points_.size()) + 1; }
    Vec3 GetPosition(int index) const;

    void LateUpdate() override;
    bool buildsFacingGeometry() const override { return !points_.empty(); }
    Topology BuildFacingGeometry(const Vec3& eye, std::vector<RenderVertex>& out) const override;

    const char* TypeName() const override { return "TrailRenderer"; }
    void Dump(nlohmann::json& out) const override;

  private:
    struct Point {
        Vec3 position;
        double born;
    };
    // Oldest first; expiry erases from the front, so steady trails reuse the storage.
    std::vector<Point> points_;
    mutable std::vector<Vec3> scratch_;
};

}  // namespace engine
