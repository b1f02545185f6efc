/*
 * Turns a camera's transform, field of view and clip planes into matrices, and its normalized
 * viewport into a pixel rectangle. World-to-screen and screen-to-ray conversion both start from
 * that rectangle, so their pixels count from the corner of the screen, not of the viewport.
 * Nothing is cached: the fields and the transform are read afresh on each call.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <nlohmann/json.hpp>

#include "engine/core/Transform.h"

namespace engine {

void Camera::Dump(nlohmann::json& out) const {
    out["fieldOfView"] = fieldOfView;
    out["viewport"] = {viewport.x, viewport.y, viewport.width, viewport.height};
    out["enabled"] = enabled();
    out["depth"] = depth;
    out["nearClip"] = nearClip;
    out["farClip"] = farClip;
    out["clearColor"] = clearColor.ToHex();
}

Mat4 Camera::ViewMatrix() const {
    // Scale never distorts the view, so only position and rotation count.
    const Transform& t = transform();
    Mat4 cameraToWorld = glm::translate(Mat4(1.0f), t.position()) * glm::mat4_cast(t.rotation());
    return glm::inverse(cameraToWorld);
}

Mat4 Camera::ProjectionMatrix(float aspect) const {
    // A zero, negative or NaN aspect falls back to 1, which keeps the matrix finite when the
    // window has no area.
    return glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect > 0.0f ? aspect : 1.0f, nearClip,
                                 farClip);
}

// Edges are clamped and rounded, and sizes are taken from the rounded edges, so viewports that
// share an edge leave no gap or overlap. On a screen 101 wide, the left half spans 0 to 51 and the
// right half starts at 51 with width 50.
PixelRect Camera::PixelRectFor(Vec2 screenSize) const {
    auto clamp01 = [](float v) { return std::clamp(v, 0.0f, 1.0f); };
    const float x0 = clamp01(viewport.x), y0 = clamp01(viewport.y);
    const float x1 = clamp01(viewport.x + viewport.width);
    const float y1 = clamp01(viewport.y + viewport.height);
    PixelRect r;
    r.x = static_cast<int>(std::lround(x0 * screenSize.x));
    r.y = static_cast<int>(std::lround(y0 * screenSize.y));
    r.width = static_cast<int>(std::lround(x1 * screenSize.x)) - r.x;
    r.height = static_cast<int>(std::lround(y1 * screenSize.y)) - r.y;
    return r;
}

float Camera::AspectFor(Vec2 screenSize) const {
    const PixelRect r = PixelRectFor(screenSize);
    return r.height > 0 ? static_cast<float>(r.width) / static_cast<float>(r.height) : 1.0f;
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world, Vec2 screenSize) const {
    const PixelRect r = PixelRectFor(screenSize);
    const Vec4 view = ViewMatrix() * Vec4(world, 1.0f);
    const Vec4 clip = ProjectionMatrix(AspectFor(screenSize)) * view;
    // clip.w equals view.z here, so a point in the camera's own plane would divide by zero. A
    // point behind the camera comes out mirrored; the negative z of the result tells it apart.
    const float w = std::abs(clip.w) > 1e-12f ? clip.w : 1e-12f;
    const Vec2 ndc{clip.x / w, clip.y / w};
    return {r.x + (ndc.x * 0.5f + 0.5f) * r.width, r.y + (ndc.y * 0.5f + 0.5f) * r.height, view.z};
}

Ray Camera::ScreenPointToRay(Vec2 screenPoint, Vec2 screenSize) const {
    const PixelRect r = PixelRectFor(screenSize);
    const float w = r.width > 0 ? static_cast<float>(r.width) : 1.0f;
    const float h = r.height > 0 ? static_cast<float>(r.height) : 1.0f;
    const Vec2 ndc{(screenPoint.x - r.x) / w * 2.0f - 1.0f,
                   (screenPoint.y - r.y) / h * 2.0f - 1.0f};
    const float tanHalf = std::tan(glm::radians(fieldOfView) * 0.5f);
    // A point on the plane one unit ahead, whose half height is the tangent of half the field of
    // view: at 60 degrees the top edge lies at y = 0.577. The ray starts at the camera, not at the
    // near plane.
    const Vec3 local{ndc.x * tanHalf * (w / h), ndc.y * tanHalf, 1.0f};
    Ray ray;
    ray.origin = transform().position();
    ray.direction = glm::normalize(transform().rotation() * local);
    return ray;
}

}  // namespace engine
