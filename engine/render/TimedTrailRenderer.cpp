/*
 * Records where the object has been and turns the points into a camera-facing strip styled by age.
 * LateUpdate drops expired points and then adds the current position if it is far enough from the
 * last one. BuildFacingGeometry walks the points from newest to oldest, starting at the object
 * itself with age 0.
 */
#include "engine/render/TimedTrailRenderer.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/Scene.h"
#include "engine/render/LineGeometry.h"

namespace engine {

TimedTrailRenderer::TimedTrailRenderer() {
    material = Material(shaders::kAdditiveGlow, BlendMode::Additive);
}

void TimedTrailRenderer::Start() {
    const auto capacity = static_cast<size_t>(std::max(maxPoints, 1));
    points_.reserve(capacity);
    // One more than the points, for the object's own position at the head.
    positions_.reserve(capacity + 1);
    ages_.reserve(capacity + 1);
}

void TimedTrailRenderer::LateUpdate() {
    const double now = scene().time().time;
    auto expired = points_.begin();
    while (expired != points_.end() && now - expired->born > time) ++expired;
    points_.erase(points_.begin(), expired);
    if (!emitting) return;
    const Vec3 p = transform().position();
    // Distance is measured from the last stored point, not the last frame, so slow movement adds
    // up until it counts.
    if (!points_.empty() && glm::distance(points_.back().position, p) < minVertexDistance) return;
    // Making room before the push keeps the size within the reserved capacity.
    if (static_cast<int>(points_.size()) >= std::max(maxPoints, 1)) points_.erase(points_.begin());
    points_.push_back({p, now});
}

Renderer::Topology TimedTrailRenderer::BuildFacingGeometry(const Vec3& eye,
                                                           std::vector<RenderVertex>& out) const {
    const double now = scene().time().time;
    // Keeps the division below finite when time is zero.
    const float life = std::max(time, 1e-4f);
    positions_.clear();
    ages_.clear();
    positions_.push_back(transform().position());
    ages_.push_back(0.0f);
    for (auto it = points_.rbegin(); it != points_.rend(); ++it) {
        positions_.push_back(it->position);
        // With a time of 2, a point born 0.5 seconds ago gets 0.25.
        ages_.push_back(std::clamp(static_cast<float>(now - it->born) / life, 0.0f, 1.0f));
    }
    width_.SetLinear(sizes[0], sizes[1]);
    gradient_.SetTwoKeys(colors[0], colors[1]);
    AppendLineStrip(positions_, {&width_, 1.0f, &gradient_}, eye, out, ages_);
    return Topology::TriangleStrip;
}

void TimedTrailRenderer::Dump(nlohmann::json& out) const {
    Renderer::Dump(out);
    out["positionCount"] = positionCount();
    out["time"] = time;
    out["sizes"] = {sizes[0], sizes[1]};
    out["colors"] = {{colors[0].r, colors[0].g, colors[0].b, colors[0].a},
                     {colors[1].r, colors[1].g, colors[1].b, colors[1].a}};
}

}  // namespace engine
