#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Time.h"
#include "src/toolkit/EaseType.h"
#include "src/toolkit/WrapMode.h"

namespace auralume {

class TweenRunner;

// Base of the tween components. One component runs one tween at a time and is reused for the
// next once it is free (IsRunning false). The scene's TweenRunner steps every running one once
// per frame, after the components' updates, so a running tween costs no sequence of its own
// and starting one on a free component allocates nothing.
class ObjectAnimator : public engine::Component {
  public:
    ObjectAnimator() = default;
    ~ObjectAnimator() override;

    DynamicEaseHandler _EaseHandler;
    // Progress per second of scaled game time.
    float _LerpSpeed = 1.0f;
    WRAPMODE _WrapMode = WRAPMODE::ONCE;
    // Seconds between the end of a cycle and what follows it.
    float _WrapDeltaTime = 0.0f;
    // Cycles (LOOP) or legs (PINGPONG) still to run; counted down at each cycle end.
    int _NumberOfLoops = 0;
    float _Delay = 0.0f;
    bool IsRunning = false;
    // Runs once when the tween finishes by itself, never on Abort. Every start clears it, so a
    // reused component never calls its previous owner back. Set it after the Play call.
    std::function<void()> _OnComplete;

    void SetAnimData(float pTime, float pDelay, ANIMATIONTYPE pAnimType, WRAPMODE pWrapMode,
                     float pWrapDeltaTime, int pNumberOfLoops);

    // Ends the tween at once; with pFinalize the end value is written, otherwise the property
    // keeps the last blended value.
    virtual void Abort(bool pFinalize);

    void OnDisable() override;
    void OnDestroy() override;
    const char* TypeName() const override { return "ObjectAnimator"; }

    // One frame of the tween; a second call within the same frame does nothing.
    void Step(const engine::Time& time);

  protected:
    // Marks the component running and begins: the delay, or the first cycle step at once.
    void StartTween();

    virtual void BeginCycle() {}
    // Writes _To × e + _From × (1 − e) to the property.
    virtual void Blend(float e) = 0;
    virtual void WriteEnd() = 0;
    virtual void SwapEnds() = 0;

  private:
    friend class TweenRunner;
    enum class Phase { Idle, Delay, Cycle, Pause };

    void StartCycle(float deltaTime);
    void CycleStep(float deltaTime);
    void EndOfCycle(const engine::Time& time);
    void AfterPause(float deltaTime);
    void Finish();
    void Leave();

    Phase phase_ = Phase::Idle;
    float progress_ = 0.0f;
    double waitUntil_ = 0.0;
    int64_t lastStepFrame_ = 0;
    TweenRunner* runner_ = nullptr;
    size_t runnerSlot_ = 0;
};

}  // namespace auralume
