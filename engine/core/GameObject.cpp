/*
 * Keeps the object tree: ownership of children and components, active state, and lookup by path. A
 * parent owns its children through unique_ptr while parent_ points back without owning, so moving
 * an object must update both sides. Active state is computed by walking up the parents, and
 * changes to it are passed down the tree to the components.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Scene.h"

namespace engine {

GameObject::GameObject(Scene& scene, std::string name)
    : scene_(scene), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() = default;

void GameObject::Attach(std::unique_ptr<Component> component) {
    // The owner must be set before the scene hears of the component. The reference stays valid
    // after the move, as the vector holds pointers, not the components themselves.
    component->owner_ = this;
    Component& c = *component;
    components_.push_back(std::move(component));
    scene_.OnComponentAttached(c);
}

void GameObject::RemoveComponent(Component& component) {
    if (component.owner_ != this || component.removePending_) return;
    component.SetEnabled(false);
    // The flag makes a second call return early, so the scene's removal list gets the pointer
    // once. The component stays in components_ for now.
    component.removePending_ = true;
    scene_.componentRemovals_.push_back(&component);
}

bool GameObject::activeInHierarchy() const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (!o->activeSelf_) return false;
    return true;
}

void GameObject::SetActive(bool active) {
    if (active == activeSelf_) return;
    // Compared before and after because the own flag may not matter: switching on a child of an
    // inactive parent leaves it inactive, and no hook runs.
    const bool wasActive = activeInHierarchy();
    activeSelf_ = active;
    const bool nowActive = activeInHierarchy();
    if (wasActive != nowActive) NotifyActiveChanged(nowActive);
}

void GameObject::NotifyActiveChanged(bool nowActive) {
    if (!nowActive) scene_.OnDeactivated(*this);
    // Only started components hear of it: one that never ran needs no enable/disable pair.
    for (auto& c : components_) {
        if (!c->enabled_ || !c->started_) continue;
        if (nowActive)
            c->OnEnable();
        else
            c->OnDisable();
    }
    // A child that is switched off itself was inactive before and stays so; its whole branch is
    // skipped.
    for (auto& child : children_)
        if (child->activeSelf_) child->NotifyActiveChanged(nowActive);
}

std::unique_ptr<GameObject> GameObject::Detach(GameObject* child) {
    auto it = std::find_if(children_.begin(), children_.end(),
                           [child](const auto& p) { return p.get() == child; });
    if (it == children_.end()) return nullptr;
    // Ownership is moved out before the erase, which would otherwise destroy the child.
    std::unique_ptr<GameObject> owned = std::move(*it);
    children_.erase(it);
    owned->parent_ = nullptr;
    return owned;
}

bool GameObject::IsDescendantOf(const GameObject& other) const {
    for (const GameObject* o = parent_; o; o = o->parent_)
        if (o == &other) return true;
    return false;
}

void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
    // Moving an object under itself or its own descendant would form a cycle that owns itself and
    // never ends the upward walks.
    if (newParent == parent_ || newParent == this ||
        (newParent && newParent->IsDescendantOf(*this)))
        return;
    // World values depend on the parent chain, so they must be read before the object is relinked.
    const Vec3 worldPos = transform_.position();
    const Quat worldRot = transform_.rotation();
    const Vec3 worldScale = transform_.lossyScale();
    const bool wasActive = activeInHierarchy();

    // During the move this local pointer is the sole owner of the object.
    std::unique_ptr<GameObject> self = parent_ ? parent_->Detach(this) : scene_.TakeRoot(this);
    if (newParent) {
        self->parent_ = newParent;
        newParent->children_.push_back(std::move(self));
    } else {
        scene_.roots_.push_back(std::move(self));
    }

    if (worldPositionStays) {
        transform_.SetPosition(worldPos);
        transform_.SetRotation(worldRot);
        const Vec3 parentScale = newParent ? newParent->transform_.lossyScale() : Vec3(1.0f);
        // Local scale is world scale over parent scale: 6 under a parent of 2 gives 3. A parent
        // axis of 0 leaves the world value as it is.
        auto safeDiv = [](float a, float b) { return b == 0.0f ? a : a / b; };
        transform_.localScale = {safeDiv(worldScale.x, parentScale.x),
                                 safeDiv(worldScale.y, parentScale.y),
                                 safeDiv(worldScale.z, parentScale.z)};
    }
    const bool nowActive = activeInHierarchy();
    if (wasActive != nowActive) NotifyActiveChanged(nowActive);
}

GameObject* GameObject::Find(const std::string& path) const {
    const GameObject* current = this;
    size_t start = 0;
    // Each pass matches one path part among the direct children. For "a/b", the first pass takes
    // "a" and sets start to 2, the second takes "b", finds no slash and returns it. With duplicate
    // names the first child not awaiting destruction wins, with no backtracking. An empty part, as
    // in "a/", matches only a child with an empty name.
    while (current && start <= path.size()) {
        const size_t slash = path.find('/', start);
        const std::string part =
            path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        GameObject* next = nullptr;
        for (auto& child : current->children_) {
            if (child->name_ == part && !child->destroyPending_) {
                next = child.get();
                break;
            }
        }
        if (!next) return nullptr;
        current = next;
        if (slash == std::string::npos) return next;
        start = slash + 1;
    }
    return nullptr;
}

std::string GameObject::Path() const {
    return parent_ ? parent_->Path() + "/" + name_ : name_;
}

}  // namespace engine
