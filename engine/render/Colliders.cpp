/*
 * Finds the nearest collider along a ray by walking the scene's object tree depth first and asking
 * enabled colliders for their distance. Both shapes answer -1 for a miss and 0 when the ray starts
 * inside them. The walk carries the best hit so far, and the hit point is worked out once at the
 * end.
 */
#include "engine/render/Colliders.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Scene.h"

namespace engine {

float BoxCollider::Intersect(const Ray& ray) const {
    // Slabs in the box's own space, where it is axis aligned; distances carry back unchanged
    // because the direction is not renormalized.
    const Mat4 toLocal = transform().WorldToLocalMatrix();
    const Vec3 o = Vec3(toLocal * Vec4(ray.origin, 1.0f)) - center;
    const Vec3 d = Vec3(toLocal * Vec4(ray.direction, 0.0f));
    const Vec3 half = size * 0.5f;
    float tMin = -1e30f, tMax = 1e30f;
    for (int axis = 0; axis < 3; ++axis) {
        // A ray parallel to this pair of faces would divide by zero; it can hit only if it starts
        // between them, and then this axis sets no limit.
        if (std::abs(d[axis]) < 1e-12f) {
            if (std::abs(o[axis]) > half[axis]) return -1.0f;
            continue;
        }
        float t0 = (-half[axis] - o[axis]) / d[axis];
        float t1 = (half[axis] - o[axis]) / d[axis];
        if (t0 > t1) std::swap(t0, t1);
        // The ray is inside the box where all three intervals overlap. From z = -3 along +z, a
        // unit box gives 2.5 to 3.5, so the hit is at 2.5.
        tMin = std::max(tMin, t0);
        tMax = std::min(tMax, t1);
        if (tMin > tMax) return -1.0f;
    }
    if (tMax < 0.0f) return -1.0f;
    return tMin >= 0.0f ? tMin : 0.0f;  // from inside: hit at once
}

float SphereCollider::Intersect(const Ray& ray) const {
    const Vec3 scale = glm::abs(transform().lossyScale());
    const float r = radius * std::max({scale.x, scale.y, scale.z});
    const Vec3 c = transform().TransformPoint(center);
    const Vec3 oc = ray.origin - c;
    const float b = glm::dot(oc, ray.direction);
    // This short form of the quadratic needs a direction of unit length. From 5 units before the
    // centre with radius 1, b is -5 and disc is 1, giving 4 and 6; the nearer one counts.
    const float disc = b * b - (glm::dot(oc, oc) - r * r);
    if (disc < 0.0f) return -1.0f;
    const float s = std::sqrt(disc);
    if (-b + s < 0.0f) return -1.0f;
    return -b - s >= 0.0f ? -b - s : 0.0f;
}

namespace {

void Visit(const GameObject& object, const Ray& ray, RaycastHit& best, float maxDistance) {
    if (!object.activeInHierarchy()) return;
    for (auto& c : object.components()) {
        auto* collider = dynamic_cast<Collider*>(c.get());
        if (!collider || !collider->enabled()) continue;
        const float t = collider->Intersect(ray);
        // best.distance starts at 0, so the null collider marks "no hit yet". At equal distances
        // the first one visited stays.
        if (t >= 0.0f && t <= maxDistance && (!best.collider || t < best.distance)) {
            best.collider = collider;
            best.distance = t;
        }
    }
    for (auto& child : object.children()) Visit(*child, ray, best, maxDistance);
}

}  // namespace

bool Raycast(const Scene& scene, const Ray& ray, RaycastHit& hit, float maxDistance) {
    RaycastHit best;
    for (auto& root : scene.roots()) Visit(*root, ray, best, maxDistance);
    if (!best.collider) return false;
    best.point = ray.GetPoint(best.distance);
    // Written only on a hit, so a miss leaves the caller's value as it was.
    hit = best;
    return true;
}

}  // namespace engine
