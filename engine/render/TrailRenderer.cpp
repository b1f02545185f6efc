/*
 * Records timed positions of a moving object and turns them into a strip that faces the camera.
 * LateUpdate drops expired points and adds new ones at the back; BuildFacingGeometry reverses them
 * behind the object's live position, so widths and colours run from the object to the tail.
 */
#include "engine/render/TrailRenderer.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/Scene.h"
#include "engine/render/LineGeometry.h"

namespace engine {

TrailRenderer::TrailRenderer() {
    material = Material(shaders::kAdditiveGlow, BlendMode::Additive);
}

void TrailRenderer::SetColors(const Color& start, const Color& end) {
    colorGradient.SetTwoKeys(start, end);
}

// Index 1 is the newest dropped point: with three points, index 3 reads points_[0], the oldest. An
// index past the end gives the zero vector.
Vec3 TrailRenderer::GetPosition(int index) const {
    if (index <= 0) return transform().position();
    const auto i = static_cast<size_t>(index - 1);
    return i < points_.size() ? points_[points_.size() - 1 - i].position : Vec3(0.0f);
}

void TrailRenderer::LateUpdate() {
    const double now = scene().time().time;
    // Points are stored in order of birth, so the search can stop at the first young one. It runs
    // before the emitting test, so a stopped trail still shrinks away.
    auto expired = points_.begin();
    while (expired != points_.end() && now - expired->born > time) ++expired;
    points_.erase(points_.begin(), expired);
    if (!emitting) return;
    const Vec3 p = transform().position();
    if (points_.empty() || glm::distance(points_.back().position, p) >= minVertexDistance) {
        // Room for a point a frame at up to 120 frames a second, so a trail that reaches a new
        // length (a louder passage, a faster particle) does not allocate mid-song.
        if (points_.capacity() == 0) {
            // A time of 5 seconds gives 602 points; scratch_ needs one more for the live position.
            const auto room = static_cast<size_t>(std::clamp(time, 0.0f, 30.0f) * 120.0f) + 2;
            points_.reserve(room);
            scratch_.reserve(room + 1);
        }
        points_.push_back({p, now});
    }
}

Renderer::Topology TrailRenderer::BuildFacingGeometry(const Vec3& eye,
                                                      std::vector<RenderVertex>& out) const {
    scratch_.clear();
    scratch_.push_back(transform().position());
    for (auto it = points_.rbegin(); it != points_.rend(); ++it) scratch_.push_back(it->position);
    AppendLineStrip(scratch_, {&widthCurve, widthMultiplier, &colorGradient}, eye, out);
    return Topology::TriangleStrip;
}

void TrailRenderer::Dump(nlohmann::json& out) const {
    Renderer::Dump(out);
    out["positionCount"] = positionCount();
    out["time"] = time;
    out["startWidth"] = widthCurve.Evaluate(0.0f) * widthMultiplier;
    out["endWidth"] = widthCurve.Evaluate(1.0f) * widthMultiplier;
    const Color start = colorGradient.Evaluate(0.0f);
    out["startColor"] = {start.r, start.g, start.b, start.a};
    out["emitting"] = emitting;
}

}  // namespace engine
