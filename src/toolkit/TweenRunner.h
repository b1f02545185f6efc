#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class Scene;
}

namespace auralume {

class ObjectAnimator;

// Steps the running tweens of one scene, once per frame among the scene's sequences, in the
// order they were started. It lives on a root object of its own, made with the first tween,
// and is the scene's service while it exists.
class TweenRunner : public engine::Component {
  public:
    static TweenRunner& For(engine::Scene& scene);

    void Add(ObjectAnimator& animator);
    void Remove(ObjectAnimator& animator);
    size_t runningCount() const { return active_.size() - holes_; }

    void OnDestroy() override;
    const char* TypeName() const override { return "TweenRunner"; }

  private:
    engine::Sequence Loop();
    void StepAll();
    void Compact();

    std::vector<ObjectAnimator*> active_;
    size_t holes_ = 0;
    bool stepping_ = false;
};

}  // namespace auralume
