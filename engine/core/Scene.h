#pragma once

#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Sequence.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"

namespace engine {

// Owns the object tree, the frame time and the running sequences. A frame is, in order:
// BeginFrame, RunStarts, RunUpdates, RunSequences, RunLateUpdates, EndFrame (the loop puts input
// before and rendering between the late updates and the end).
class Scene : public SequenceClock {
  public:
    Scene();
    ~Scene() override;
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
    GameObject& Instantiate(const Template& t, GameObject* parent = nullptr) {
        return t(*this, parent);
    }
    // Takes the object, its children and components at the end of the frame.
    void Destroy(GameObject& object);
    // Runs OnDestroy for everything and empties the scene at once.
    void Clear();

    const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }
    GameObject* Find(const std::string& path) const;

    Time& time() { return time_; }
    const Time& time() const { return time_; }

    void BeginFrame(float unscaledDeltaTime);
    void RunStarts();
    void RunUpdates();
    void RunSequences();
    void RunLateUpdates();
    void EndFrame();
    // One whole frame without input or rendering (tests, headless).
    void Step(float unscaledDeltaTime);
    void NotifyQuit();

    int64_t FrameCount() const override { return time_.frameCount; }
    double ScaledTime() const override { return time_.time; }

    size_t runningSequenceCount() const;

    // Engine systems (audio, rendering, …) that components reach through their scene. The scene
    // does not own them.
    template <typename T>
    void SetService(T* service) {
        services_[std::type_index(typeid(T))] = service;
    }
    template <typename T>
    T* GetService() const {
        auto it = services_.find(std::type_index(typeid(T)));
        return it == services_.end() ? nullptr : static_cast<T*>(it->second);
    }

  private:
    friend class GameObject;
    friend class Component;

    struct RunningSequence {
        Component* owner;
        std::string name;
        Sequence sequence;
        bool stopped = false;
    };

    void OnComponentAttached(Component& c) { pendingStart_.push_back(&c); }
    void OnDeactivated(GameObject& object);
    bool StartSequence(Component& owner, const std::string& name, Sequence sequence);
    void StopSequence(Component& owner, const std::string& name);
    void StopAllSequences(Component& owner);
    bool IsSequenceRunning(const Component& owner, const std::string& name) const;
    void SweepStoppedSequences();
    void CollectActive(GameObject& object, std::vector<Component*>& out);
    void DestroyNow(GameObject& object);
    void RemovePendingComponents();
    void CallDestroyHooks(GameObject& object);
    std::unique_ptr<GameObject> TakeRoot(GameObject* object);

    std::vector<std::unique_ptr<GameObject>> roots_;
    std::vector<Component*> pendingStart_;
    std::vector<Component*> startBatch_, startWaiting_;
    std::vector<GameObject*> destroyQueue_;
    std::vector<Component*> componentRemovals_;
    std::vector<std::unique_ptr<RunningSequence>> sequences_;
    std::vector<Component*> updateScratch_;
    int sequenceDepth_ = 0;
    Time time_;
    std::unordered_map<std::type_index, void*> services_;
};

}  // namespace engine
