/*
 * Connects a component to its object and scene: transform and sequence calls are forwarded through
 * owner_, which GameObject::Attach sets. Until then these calls have no owner to go through, so
 * they must not be made from a component's constructor.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace engine {

void Component::Dump(nlohmann::json&) const {}

Transform& Component::transform() const {
    return owner_->transform();
}
Scene& Component::scene() const {
    return owner_->scene();
}

void Component::SetEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    // Without an owner, or under an inactive one, just the flag is stored and no hook runs.
    if (!owner_ || !owner_->activeInHierarchy()) return;
    if (enabled)
        OnEnable();
    else
        OnDisable();
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && owner_ && owner_->activeInHierarchy();
}

bool Component::StartSequence(const std::string& name, Sequence sequence) {
    return scene().StartSequence(*this, name, std::move(sequence));
}

void Component::StopSequence(const std::string& name) {
    scene().StopSequence(*this, name);
}
void Component::StopAllSequences() {
    scene().StopAllSequences(*this);
}
bool Component::IsSequenceRunning(const std::string& name) const {
    return scene().IsSequenceRunning(*this, name);
}

}  // namespace engine
