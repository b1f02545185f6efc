#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Ray.h"

namespace engine {

class Scene;

// Shapes for picking scene objects with a ray; they follow their object's transform.
class Collider : public Component {
  public:
    // Distance along the ray to the first hit, or a negative value for a miss.
    virtual float Intersect(const Ray& ray) const = 0;
};

class BoxCollider : public Collider {
  public:
    Vec3 center{0.0f};
    Vec3 size{1.0f};
    float Intersect(const Ray& ray) const override;
    const char* TypeName() const override { return "BoxCollider"; }
};

class SphereCollider : public Collider {
  public:
    Vec3 center{0.0f};
    float radius = 0.5f;  // scaled by the largest axis of the object's scale
    float Intersect(const Ray& ray) const override;
    const char* TypeName() const override { return "SphereCollider"; }
};

struct RaycastHit {
    Collider* collider = nullptr;
    float distance = 0.0f;
    Vec3 point{0.0f};
};

// The nearest enabled collider on an active object the ray meets within maxDistance.
bool Raycast(const Scene& scene, const Ray& ray, RaycastHit& hit, float maxDistance = 1e30f);

}  // namespace engine
