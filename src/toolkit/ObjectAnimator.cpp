/*
 * Drives a tween as a small state machine: an optional delay, a cycle of eased blends, and an
 * optional pause before the next cycle or the end. A subclass fills in its end values and calls
 * StartTween, which registers with the scene's runner; Step then advances the current phase, and
 * the virtual Blend, WriteEnd and SwapEnds do the property work. Settings must be in place before
 * StartTween, because a tween without delay takes its first step inside that call.
 */
#include "src/toolkit/ObjectAnimator.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "src/toolkit/TweenRunner.h"

namespace auralume {

namespace {
// Progress per second for a duration of 0: the first step of any frame over 0.1 ms ends it.
constexpr float kInstantSpeed = 10000.0f;
// As the scheduler's waits compare: a wait of exactly the frames' sum is over.
constexpr double kTimeEpsilon = 1e-7;
}  // namespace

// Unregisters, so the runner is not left with a pointer to a dead component.
ObjectAnimator::~ObjectAnimator() {
    Leave();
}

void ObjectAnimator::SetAnimData(float pTime, float pDelay, ANIMATIONTYPE pAnimType,
                                 WRAPMODE pWrapMode, float pWrapDeltaTime, int pNumberOfLoops) {
    // Turns a duration into a rate: 0.5 seconds gives 2 per second, while 0 avoids the division.
    _LerpSpeed = pTime == 0.0f ? kInstantSpeed : 1.0f / pTime;
    _Delay = pDelay;
    _EaseHandler = EaseType::GetDynamicEaseHandler(pAnimType);
    _WrapMode = pWrapMode;
    _WrapDeltaTime = pWrapDeltaTime;
    _NumberOfLoops = pNumberOfLoops;
}

void ObjectAnimator::Leave() {
    if (runner_) runner_->Remove(*this);
}

// Leaves _OnComplete uncalled; Finish is the place that runs it.
void ObjectAnimator::Abort(bool pFinalize) {
    IsRunning = false;
    phase_ = Phase::Idle;
    Leave();
    if (pFinalize) WriteEnd();
}

void ObjectAnimator::OnDisable() {
    if (IsRunning) Abort(false);
}

void ObjectAnimator::OnDestroy() {
    IsRunning = false;
    phase_ = Phase::Idle;
    Leave();
}

void ObjectAnimator::StartTween() {
    _OnComplete = nullptr;
    if (!isActiveAndEnabled() || gameObject().destroyed()) {
        // As with any routine of an inactive object: nothing runs, the component stays free.
        engine::Log::Warning("tween on '" + gameObject().name() + "' not started: it is inactive");
        Abort(false);
        return;
    }
    IsRunning = true;
    const engine::Time& time = scene().time();
    // Marks this frame as used, so the runner cannot step the tween a second time in it.
    lastStepFrame_ = time.frameCount;
    // Registration precedes the first step, so that an abort within that step can remove it again.
    TweenRunner::For(scene()).Add(*this);
    if (_Delay != 0.0f) {
        phase_ = Phase::Delay;
        waitUntil_ = time.time + _Delay;
        return;
    }
    StartCycle(time.deltaTime);
}

void ObjectAnimator::StartCycle(float deltaTime) {
    progress_ = 0.0f;
    BeginCycle();
    CycleStep(deltaTime);
}

void ObjectAnimator::CycleStep(float deltaTime) {
    phase_ = Phase::Cycle;
    // At speed 2 and a frame of 0.1 s, progress grows by 0.2; the cap keeps the easing input at or
    // below 1.
    progress_ = std::min(progress_ + deltaTime * _LerpSpeed, 1.0f);
    if (!_EaseHandler) {
        engine::Log::Error("tween on '" + gameObject().name() + "' has no easing curve");
        Abort(false);
        return;
    }
    Blend(_EaseHandler(progress_));
}

void ObjectAnimator::Step(const engine::Time& time) {
    if (time.frameCount <= lastStepFrame_ || !IsRunning) return;
    lastStepFrame_ = time.frameCount;
    if (!isActiveAndEnabled() || gameObject().destroyed()) {
        Abort(false);
        return;
    }
    switch (phase_) {
        case Phase::Delay:
            if (time.time + kTimeEpsilon >= waitUntil_) StartCycle(time.deltaTime);
            break;
        case Phase::Cycle:
            if (progress_ < 1.0f) {
                CycleStep(time.deltaTime);
            } else {
                // Progress reached 1 in an earlier step, so the exact end value is written one
                // frame after the last blend.
                WriteEnd();
                EndOfCycle(time);
            }
            break;
        case Phase::Pause:
            if (time.time + kTimeEpsilon >= waitUntil_) AfterPause(time.deltaTime);
            break;
        case Phase::Idle:
            break;
    }
}

void ObjectAnimator::EndOfCycle(const engine::Time& time) {
    switch (_WrapMode) {
        case WRAPMODE::LOOP:
        case WRAPMODE::LOOPFOREVER:
        case WRAPMODE::PINGPONG:
        case WRAPMODE::PINGPONGFOREVER:
            if (_WrapDeltaTime != 0.0f) {
                phase_ = Phase::Pause;
                waitUntil_ = time.time + _WrapDeltaTime;
                return;
            }
            // Without a pause the next cycle takes its first step in this same frame.
            AfterPause(time.deltaTime);
            return;
        default:
            Finish();
            return;
    }
}

void ObjectAnimator::AfterPause(float deltaTime) {
    switch (_WrapMode) {
        case WRAPMODE::LOOP:
            // Counts the cycle just done: 3 gives three cycles, while 0 or 1 both give a single
            // one.
            if (--_NumberOfLoops > 0)
                StartCycle(deltaTime);
            else
                Finish();
            return;
        case WRAPMODE::LOOPFOREVER:
            StartCycle(deltaTime);
            return;
        case WRAPMODE::PINGPONG:
            if (--_NumberOfLoops > 0) {
                // The ends trade places for each leg, so 2 legs go out and back, and the final
                // write lands on the original start.
                SwapEnds();
                StartCycle(deltaTime);
            } else {
                Finish();
            }
            return;
        case WRAPMODE::PINGPONGFOREVER:
            SwapEnds();
            StartCycle(deltaTime);
            return;
        default:
            Finish();
            return;
    }
}

void ObjectAnimator::Finish() {
    // Frees the component and writes the end value before the callback, which therefore sees a
    // finished tween.
    Abort(true);
    if (!_OnComplete) return;
    // Moved out first: the callback may start the next tween on this very component.
    std::function<void()> done = std::move(_OnComplete);
    _OnComplete = nullptr;
    done();
}

}  // namespace auralume
