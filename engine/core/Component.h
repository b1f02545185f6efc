#pragma once

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "engine/core/Sequence.h"

namespace engine {

class GameObject;
class Scene;
class Transform;

// Behaviour attached to a scene object. The scene calls Start once before the first Update,
// Update once per frame while active in the hierarchy and enabled, OnDisable when it stops being
// active, and OnDestroy when its object is destroyed.
class Component {
  public:
    virtual ~Component() = default;
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationQuit() {}

    virtual const char* TypeName() const { return "Component"; }
    // State for the scene dump; the caller has already written the type.
    virtual void Dump(nlohmann::json& out) const;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    Scene& scene() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled and on an object active in the hierarchy.
    bool isActiveAndEnabled() const;
    // Set by GameObject::RemoveComponent; the component goes at the end of the frame.
    bool removePending() const { return removePending_; }

    // Stops a running sequence of the same name first, then runs the new one's first step at
    // once. An empty name starts an anonymous sequence that only StopAllSequences ends.
    // Returns false (and logs) when the owner is inactive, as such an owner runs nothing.
    bool StartSequence(const std::string& name, Sequence sequence);
    bool StartSequence(Sequence sequence) {
        return StartSequence(std::string(), std::move(sequence));
    }
    void StopSequence(const std::string& name);
    void StopAllSequences();
    bool IsSequenceRunning(const std::string& name) const;

    // Expires when the component is destroyed: a weak reference for holders that may outlive it.
    std::weak_ptr<const void> LifetimeToken() const { return lifetime_; }

  private:
    friend class GameObject;
    friend class Scene;
    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool started_ = false;
    bool removePending_ = false;
    std::shared_ptr<const int> lifetime_ = std::make_shared<const int>(0);
};

}  // namespace engine
