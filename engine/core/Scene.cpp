/*
 * Drives a tree of game objects through frames and delays every risky removal until nothing is
 * iterating over it. Components wait in pendingStart_ until they can start, and the update phases
 * then call them from a snapshot of the tree. Destroy marks and queues, while EndFrame runs the
 * hooks and frees the objects. Sequences follow the same pattern: stopping one sets a flag, and
 * SweepStoppedSequences erases it once sequenceDepth_ shows that no step is running. The raw
 * pointers in these lists must therefore be dropped before the component or object they name is
 * freed.
 */
#include "engine/core/Scene.h"

#include <algorithm>
#include <exception>

#include "engine/core/Log.h"

namespace engine {

Scene::Scene() = default;

Scene::~Scene() {
    // Runs while all members still exist, so the OnDestroy hooks can still use the scene.
    Clear();
}

GameObject& Scene::CreateObject(std::string name, GameObject* parent) {
    auto object = std::make_unique<GameObject>(*this, std::move(name));
    // Taken before the move empties object. The lists hold unique_ptrs, so their growth moves the
    // pointers and not the GameObject, and the reference holds until the object is destroyed.
    GameObject& ref = *object;
    if (parent) {
        object->parent_ = parent;
        parent->children_.push_back(std::move(object));
    } else {
        roots_.push_back(std::move(object));
    }
    return ref;
}

// Passes ownership to the caller, or gives null when the object is not a root. DestroyNow ignores
// the result, which frees the object at that point.
std::unique_ptr<GameObject> Scene::TakeRoot(GameObject* object) {
    auto it = std::find_if(roots_.begin(), roots_.end(),
                           [object](const auto& p) { return p.get() == object; });
    if (it == roots_.end()) return nullptr;
    std::unique_ptr<GameObject> owned = std::move(*it);
    roots_.erase(it);
    return owned;
}

namespace {
// Marks the whole subtree so lookups and updates skip it for the rest of the frame.
void MarkDestroyPending(GameObject& object, std::vector<GameObject*>& stack) {
    // An explicit stack keeps a deep tree from using up the call stack.
    stack.assign(1, &object);
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        o->MarkDestroyPending();
        for (auto& child : o->children()) stack.push_back(child.get());
    }
}
}  // namespace

// An object already marked, itself or through an ancestor, is not queued again. A child destroyed
// before its parent does leave both in the queue, which EndFrame sorts out.
void Scene::Destroy(GameObject& object) {
    if (object.destroyed()) return;
    std::vector<GameObject*> stack;
    MarkDestroyPending(object, stack);
    destroyQueue_.push_back(&object);
}

// Goes parent first. OnDestroy reaches components that never started, but OnDisable needs one that
// was started, enabled and on an active object. Sequences are stopped before the hooks, so none
// steps again for an owner being torn down.
void Scene::CallDestroyHooks(GameObject& object) {
    const bool active = object.activeInHierarchy();
    for (auto& c : object.components_) {
        StopAllSequences(*c);
        if (active && c->enabled_ && c->started_) c->OnDisable();
        c->OnDestroy();
    }
    for (auto& child : object.children_) CallDestroyHooks(*child);
}

// The whole subtree must already be marked: the filter on pendingStart_ finds doomed components by
// destroyPending_, and an unmarked one would leave a dangling pointer there. The object leaves its
// parent or the root list last, after the hooks have run.
void Scene::DestroyNow(GameObject& object) {
    CallDestroyHooks(object);
    std::erase_if(pendingStart_, [](Component* c) { return c->owner_->destroyPending_; });
    SweepStoppedSequences();
    if (object.parent_)
        object.parent_->Detach(&object);
    else
        TakeRoot(&object);
}

void Scene::Clear() {
    destroyQueue_.clear();
    // Their objects go below and take them along.
    componentRemovals_.clear();
    // The list is read again on each pass, so a root created by an OnDestroy hook is removed as
    // well.
    while (!roots_.empty()) {
        GameObject& root = *roots_.back();
        std::vector<GameObject*> stack;
        MarkDestroyPending(root, stack);
        DestroyNow(root);
    }
    sequences_.clear();
    pendingStart_.clear();
}

// Resolves one path segment and leaves the rest to the root: "A/B/C" looks for a root "A" and asks
// it for "B/C". Root names may repeat, so a root without the rest of the path does not end the
// search.
GameObject* Scene::Find(const std::string& path) const {
    const size_t slash = path.find('/');
    const std::string head = path.substr(0, slash);
    for (auto& root : roots_) {
        if (root->name() != head || root->destroyed()) continue;
        if (slash == std::string::npos) return root.get();
        if (GameObject* found = root->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

// With a timeScale of 0.5, a step of 0.02 adds 0.02 to unscaledTime and 0.01 to time. At scale 0
// the frame count still rises, so NextFrame waits end while Seconds waits stand still.
void Scene::BeginFrame(float unscaledDeltaTime) {
    time_.frameCount += 1;
    time_.unscaledDeltaTime = unscaledDeltaTime;
    time_.deltaTime = unscaledDeltaTime * time_.timeScale;
    time_.unscaledTime += unscaledDeltaTime;
    time_.time += time_.deltaTime;
}

void Scene::RunStarts() {
    // Components added by a Start get their own Start in the same frame.
    bool progress = true;
    // A pass that starts nothing ends the loop; otherwise components on inactive objects would
    // keep it spinning forever.
    while (progress && !pendingStart_.empty()) {
        progress = false;
        // Both lists are kept, so components waiting for their object allocate nothing per frame.
        std::vector<Component*>& batch = startBatch_;
        batch.clear();
        // Start may attach components, which pushes to pendingStart_; the swap keeps that away
        // from the list being walked.
        batch.swap(pendingStart_);
        std::vector<Component*>& waiting = startWaiting_;
        waiting.clear();
        for (Component* c : batch) {
            if (c->owner_->destroyPending_) continue;
            if (!c->isActiveAndEnabled()) {
                waiting.push_back(c);
                continue;
            }
            c->started_ = true;
            c->Start();
            progress = true;
        }
        // Those still waiting go ahead of components attached during this pass, which keeps the
        // order of attachment.
        pendingStart_.insert(pendingStart_.begin(), waiting.begin(), waiting.end());
    }
}

// An inactive or doomed object cuts off its whole subtree. Components come out parent before
// child, and those whose Start has not run are left out.
void Scene::CollectActive(GameObject& object, std::vector<Component*>& out) {
    if (!object.activeSelf_ || object.destroyPending_) return;
    for (auto& c : object.components_)
        if (c->enabled_ && c->started_) out.push_back(c.get());
    for (auto& child : object.children_) CollectActive(*child, out);
}

void Scene::RunUpdates() {
    updateScratch_.clear();
    for (auto& root : roots_) CollectActive(*root, updateScratch_);
    // An earlier Update may have disabled or destroyed a later entry, hence the second check.
    // Components attached during this loop are not in the snapshot and get their Start in the next
    // frame.
    for (Component* c : updateScratch_)
        if (!c->owner_->destroyPending_ && c->isActiveAndEnabled()) c->Update();
}

void Scene::RunLateUpdates() {
    // Collected afresh, because updates and sequences may have changed what is active.
    updateScratch_.clear();
    for (auto& root : roots_) CollectActive(*root, updateScratch_);
    for (Component* c : updateScratch_)
        if (!c->owner_->destroyPending_ && c->isActiveAndEnabled()) c->LateUpdate();
}

void Scene::RunSequences() {
    // While this is above zero, stopped entries stay in the list, so the index stays valid.
    ++sequenceDepth_;
    // By index: a step may start further sequences (they begin waiting from this frame on).
    for (size_t i = 0; i < sequences_.size(); ++i) {
        RunningSequence* rs = sequences_[i].get();
        if (rs->stopped) continue;
        // An owner on its way out runs no further step.
        if (rs->owner->gameObject().destroyed()) {
            rs->stopped = true;
            continue;
        }
        // An exception ends the sequence that threw it; the others still get their step.
        try {
            if (rs->sequence.Tick()) rs->stopped = true;
        } catch (const std::exception& e) {
            Log::Error("sequence '" + rs->name + "' failed: " + e.what());
            rs->stopped = true;
        } catch (...) {
            Log::Error("sequence '" + rs->name + "' failed");
            rs->stopped = true;
        }
    }
    --sequenceDepth_;
    SweepStoppedSequences();
}

void Scene::RemovePendingComponents() {
    std::vector<Component*> removals;
    removals.swap(componentRemovals_);
    for (Component* c : removals) {
        StopAllSequences(*c);
        c->OnDestroy();
        // Must come before the erase below, which frees the component.
        std::erase(pendingStart_, c);
        std::erase_if(c->owner_->components_, [c](const auto& p) { return p.get() == c; });
    }
    SweepStoppedSequences();
}

void Scene::EndFrame() {
    // Before objects go, so that no removal outlives its object.
    if (!componentRemovals_.empty()) RemovePendingComponents();
    std::vector<GameObject*> queue;
    queue.swap(destroyQueue_);
    // Decided before anything is freed: an object whose ancestor is queued goes with it.
    std::vector<GameObject*> tops;
    // If a child and then its parent were destroyed in one frame, both are queued but just the
    // parent enters tops. Handling the child separately would run its hooks and then leave a freed
    // pointer in the list.
    for (GameObject* object : queue) {
        bool coveredByAncestor = false;
        for (GameObject* other : queue)
            if (other != object && object->IsDescendantOf(*other)) coveredByAncestor = true;
        if (!coveredByAncestor) tops.push_back(object);
    }
    for (GameObject* object : tops) DestroyNow(*object);
}

void Scene::Step(float unscaledDeltaTime) {
    BeginFrame(unscaledDeltaTime);
    RunStarts();
    RunUpdates();
    RunSequences();
    RunLateUpdates();
    EndFrame();
}

void Scene::NotifyQuit() {
    updateScratch_.clear();
    for (auto& root : roots_) CollectActive(*root, updateScratch_);
    for (Component* c : updateScratch_) c->OnApplicationQuit();
}

void Scene::OnDeactivated(GameObject& object) {
    // As in most engines, an object that goes inactive ends the sequences it runs.
    for (auto& c : object.components_) StopAllSequences(*c);
}

// The result tells whether the sequence was started, not whether it is still running: one that
// finishes or fails in its first step also gives true.
bool Scene::StartSequence(Component& owner, const std::string& name, Sequence sequence) {
    if (!owner.owner_ || !owner.owner_->activeInHierarchy() || owner.owner_->destroyPending_) {
        Log::Warning("sequence '" + name + "' not started: its owner '" +
                     (owner.owner_ ? owner.owner_->name() : std::string("?")) + "' is inactive");
        return false;
    }
    // A name is unique per owner, so starting it again replaces the running one. Unnamed sequences
    // run side by side.
    if (!name.empty()) StopSequence(owner, name);
    auto rs = std::make_unique<RunningSequence>(RunningSequence{&owner, name, std::move(sequence)});
    RunningSequence* raw = rs.get();
    sequences_.push_back(std::move(rs));
    // A counter rather than a flag, since starts nest: a step run by RunSequences that starts
    // another sequence takes it from 1 to 2 and back to 1, and the sweep below still holds off.
    ++sequenceDepth_;
    try {
        if (raw->sequence.Begin(*this)) raw->stopped = true;
    } catch (const std::exception& e) {
        Log::Error("sequence '" + name + "' failed: " + e.what());
        raw->stopped = true;
    }
    --sequenceDepth_;
    SweepStoppedSequences();
    return true;
}

void Scene::StopSequence(Component& owner, const std::string& name) {
    for (auto& rs : sequences_)
        if (rs->owner == &owner && rs->name == name) rs->stopped = true;
}

void Scene::StopAllSequences(Component& owner) {
    for (auto& rs : sequences_)
        if (rs->owner == &owner) rs->stopped = true;
}

// A stopped entry may still be in the list until the next sweep, so the flag has to be checked
// too.
bool Scene::IsSequenceRunning(const Component& owner, const std::string& name) const {
    for (auto& rs : sequences_)
        if (rs->owner == &owner && rs->name == name && !rs->stopped) return true;
    return false;
}

size_t Scene::runningSequenceCount() const {
    return static_cast<size_t>(std::count_if(sequences_.begin(), sequences_.end(),
                                             [](const auto& rs) { return !rs->stopped; }));
}

void Scene::SweepStoppedSequences() {
    // A coroutine must not be destroyed while one of its steps runs: such a sequence is only
    // marked and goes with the next sweep outside the tick.
    if (sequenceDepth_ > 0) return;
    std::erase_if(sequences_, [](const auto& rs) { return rs->stopped; });
}

}  // namespace engine
