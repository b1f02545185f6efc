#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Camera;
class Collider;
}  // namespace engine

namespace auralume {

// Makes a 3D object clickable: a press of the primary pointer whose ray through `_Camera`
// hits `_Collider` first pulses the object's scale and raises OnClicked.
class SceneObjectButton : public engine::Component {
  public:
    using OnObjectClickedHandler = std::function<void()>;

    engine::Vec3 _NormalScale{1.0f};
    // Radians per second of the pulse's phase.
    float _ScaleAnimSpeed = 10.0f;
    // Pulse amplitude as a share of the rest scale.
    float _ScaleAnimPercentage = 0.15f;
    engine::Camera* _Camera = nullptr;
    engine::Collider* _Collider = nullptr;

    // Subscription: Add returns an id for Remove.
    int AddOnClicked(OnObjectClickedHandler handler);
    void RemoveOnClicked(int id);

    void Start() override;
    void Update() override;
    const char* TypeName() const override { return "SceneObjectButton"; }

    // The pulse: grows to 1 + _ScaleAnimPercentage and back over half a sine.
    engine::Sequence ScaleAnimation();

  private:
    void RaiseClicked();
    std::vector<std::pair<int, OnObjectClickedHandler>> handlers_;
    int nextId_ = 1;
};

}  // namespace auralume
