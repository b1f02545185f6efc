/*
 * Steps a scene's registered tweens once per frame from a single sequence, on a runner that For
 * creates on first use and publishes as a service. Each animator stores its own slot, so Remove
 * needs no search. Entries removed in mid-list or during a step become null holes, which Compact
 * closes later.
 */
#include "src/toolkit/TweenRunner.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "src/toolkit/ObjectAnimator.h"

namespace auralume {

TweenRunner& TweenRunner::For(engine::Scene& scene) {
    if (TweenRunner* existing = scene.GetService<TweenRunner>()) return *existing;
    TweenRunner& runner = scene.CreateObject("TweenRunner").AddComponent<TweenRunner>();
    scene.SetService<TweenRunner>(&runner);
    runner.StartSequence("Tweens", runner.Loop());
    return runner;
}

engine::Sequence TweenRunner::Loop() {
    for (;;) {
        co_await engine::NextFrame{};
        StepAll();
    }
}

void TweenRunner::Add(ObjectAnimator& animator) {
    if (animator.runner_ == this) return;
    // Outside a step the holes go before the list grows, so start-abort churn never allocates.
    if (!stepping_ && holes_ > 0 && active_.size() == active_.capacity()) Compact();
    animator.runner_ = this;
    animator.runnerSlot_ = active_.size();
    active_.push_back(&animator);
}

void TweenRunner::Remove(ObjectAnimator& animator) {
    if (animator.runner_ != this) return;
    animator.runner_ = nullptr;
    const size_t slot = animator.runnerSlot_;
    // During a step even the last entry stays as a hole, because StepAll fixed its count
    // beforehand and would read past a shortened list.
    if (!stepping_ && slot + 1 == active_.size()) {
        active_.pop_back();
        return;
    }
    active_[slot] = nullptr;
    ++holes_;
}

void TweenRunner::StepAll() {
    const engine::Time& time = scene().time();
    stepping_ = true;
    // Tweens started by a step already took their first step in their start.
    const size_t count = active_.size();
    for (size_t i = 0; i < count; ++i)
        if (ObjectAnimator* a = active_[i]) a->Step(time);
    stepping_ = false;
    if (holes_ > 0) Compact();
}

void TweenRunner::Compact() {
    size_t out = 0;
    for (ObjectAnimator* a : active_) {
        if (!a) continue;
        // Order is kept and slots follow: in [A, null, B], B moves from slot 2 to 1.
        a->runnerSlot_ = out;
        active_[out++] = a;
    }
    active_.resize(out);
    holes_ = 0;
}

void TweenRunner::OnDestroy() {
    // Animators may outlive the runner, so none may keep a pointer to it.
    for (ObjectAnimator* a : active_)
        if (a) a->runner_ = nullptr;
    active_.clear();
    holes_ = 0;
    if (scene().GetService<TweenRunner>() == this) scene().SetService<TweenRunner>(nullptr);
}

}  // namespace auralume
