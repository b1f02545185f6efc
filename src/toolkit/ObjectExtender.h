/*
 * Runs tweens of position, rotation, scale, colour or a plain number on a game object, using the
 * object's own component list as a pool. GetFreeAnimatorObject supplies an idle handler, which
 * stores the end points and starts; ClearComponents stops what runs before it removes one kind.
 * The struct has no data members, so the state lives in the components on the target. Because
 * finished components are handed out again, a returned reference stands for the caller's tween
 * only until that tween ends; aborting through it later can stop someone else's.
 */
#pragma once

#include <functional>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "src/toolkit/ColorAnimatorHandler.h"
#include "src/toolkit/EaseType.h"
#include "src/toolkit/MoveAnimatorHandler.h"
#include "src/toolkit/ObjectAnimator.h"
#include "src/toolkit/RotateAnimatorHandler.h"
#include "src/toolkit/ScaleAnimatorHandler.h"
#include "src/toolkit/ValueAnimatorHandler.h"
#include "src/toolkit/WrapMode.h"

namespace auralume {

// The tween operations. Each Play picks a free component of its kind on the target (attaching
// one only when all are busy), configures it, starts it and returns it. Starting a tween never
// stops another: a caller that wants one tween per property aborts the returned component (or
// calls ClearComponents) before the next. The overloads without pFrom read the start value now.
struct ObjectExtender {
    using Vec3 = engine::Vec3;
    using Color = engine::Color;
    using GameObject = engine::GameObject;

    // With two T components running and a third idle, the third is returned; with all three
    // running, a fourth is attached. A reused component keeps the field values of its last tween,
    // so the caller has to set each one it relies on before starting it.
    template <typename T>
    static T& GetFreeAnimatorObject(GameObject& pTarget) {
        for (auto& c : pTarget.components()) {
            auto* t = dynamic_cast<T*>(c.get());
            // A component waiting for removal is passed over even when idle, since a tween started
            // on it would vanish with it. This matters for a Play that comes right after
            // ClearComponents.
            if (t && !t->IsRunning && !t->removePending()) return *t;
        }
        return pTarget.AddComponent<T>();
    }

    // Takes the target as const, so asking does not attach a component the way a Play can.
    static bool IsPlayingObjectAnimations(const GameObject& pTarget);

    // Aborts every tween on the object (without writing end values) and removes the T
    // components; with T = ObjectAnimator they stay attached, free.
    template <typename T>
    static void ClearComponents(GameObject& pTarget) {
        // The abort knows nothing of T: clearing only ScaleAnimatorHandler also stops running
        // moves and rotations, whose components stay for reuse. It comes first so that no
        // component is removed in mid-tween.
        AbortAll(pTarget);
        // A cast to ObjectAnimator matches every kind of tween component, so without this
        // compile-time test that T would empty the pool instead of freeing it.
        if constexpr (!std::is_same_v<T, ObjectAnimator>)
            for (auto& c : pTarget.components())
                if (auto* t = dynamic_cast<T*>(c.get())) pTarget.RemoveComponent(*t);
    }

    // pTime stands before pDelay in each overload and both are floats, so swapped arguments
    // compile unnoticed.
    static MoveAnimatorHandler& PlayMoveAnimation(GameObject& pTarget, Vec3 pFrom, Vec3 pTo,
                                                  float pTime, float pDelay,
                                                  ANIMATIONTYPE pAnimType);
    // pWrapDeltaTime and pNumLoops convert into each other: 0.5f and 3 passed the wrong way round
    // become a delta of 3 and zero loops.
    static MoveAnimatorHandler& PlayMoveAnimation(GameObject& pTarget, Vec3 pFrom, Vec3 pTo,
                                                  float pTime, float pDelay,
                                                  ANIMATIONTYPE pAnimType, WRAPMODE pWrapMode,
                                                  float pWrapDeltaTime, int pNumLoops);
    static MoveAnimatorHandler& PlayMoveAnimation(GameObject& pTarget, Vec3 pTo, float pTime,
                                                  float pDelay, ANIMATIONTYPE pAnimType);
    static MoveAnimatorHandler& PlayMoveAnimation(GameObject& pTarget, Vec3 pTo, float pTime,
                                                  float pDelay, ANIMATIONTYPE pAnimType,
                                                  WRAPMODE pWrapMode, float pWrapDeltaTime,
                                                  int pNumLoops);

    // Local and plain moves return the same handler type and so share one pool: a component freed
    // by either can serve the other, while one of each running together needs two.
    static MoveAnimatorHandler& PlayLocalMoveAnimation(GameObject& pTarget, Vec3 pFrom, Vec3 pTo,
                                                       float pTime, float pDelay,
                                                       ANIMATIONTYPE pAnimType);
    static MoveAnimatorHandler& PlayLocalMoveAnimation(GameObject& pTarget, Vec3 pFrom, Vec3 pTo,
                                                       float pTime, float pDelay,
                                                       ANIMATIONTYPE pAnimType, WRAPMODE pWrapMode,
                                                       float pWrapDeltaTime, int pNumLoops);
    static MoveAnimatorHandler& PlayLocalMoveAnimation(GameObject& pTarget, Vec3 pTo, float pTime,
                                                       float pDelay, ANIMATIONTYPE pAnimType);
    static MoveAnimatorHandler& PlayLocalMoveAnimation(GameObject& pTarget, Vec3 pTo, float pTime,
                                                       float pDelay, ANIMATIONTYPE pAnimType,
                                                       WRAPMODE pWrapMode, float pWrapDeltaTime,
                                                       int pNumLoops);

    // The caller picks the direction of turn through pTo: 350 to 370 passes 360 at the halfway
    // blend and turns 20 degrees, while 350 to 10 turns 340 degrees the other way.
    static RotateAnimatorHandler& PlayRotateAnimation(GameObject& pTarget, Vec3 pFrom, Vec3 pTo,
                                                      float pTime, float pDelay,
                                                      ANIMATIONTYPE pAnimType);
    static RotateAnimatorHandler& PlayRotateAnimation(GameObject& pTarget, Vec3 pFrom, Vec3 pTo,
                                                      float pTime, float pDelay,
                                                      ANIMATIONTYPE pAnimType, WRAPMODE pWrapMode,
                                                      float pWrapDeltaTime, int pNumLoops);
    // One orientation has several Euler triples, so the start read from the object may differ from
    // the numbers last written. Where the direction of turn matters, the overload with pFrom fixes
    // both ends.
    static RotateAnimatorHandler& PlayRotateAnimation(GameObject& pTarget, Vec3 pTo, float pTime,
                                                      float pDelay, ANIMATIONTYPE pAnimType);
    static RotateAnimatorHandler& PlayRotateAnimation(GameObject& pTarget, Vec3 pTo, float pTime,
                                                      float pDelay, ANIMATIONTYPE pAnimType,
                                                      WRAPMODE pWrapMode, float pWrapDeltaTime,
                                                      int pNumLoops);

    static RotateAnimatorHandler& PlayLocalRotateAnimation(GameObject& pTarget, Vec3 pFrom,
                                                           Vec3 pTo, float pTime, float pDelay,
                                                           ANIMATIONTYPE pAnimType);
    static RotateAnimatorHandler& PlayLocalRotateAnimation(GameObject& pTarget, Vec3 pFrom,
                                                           Vec3 pTo, float pTime, float pDelay,
                                                           ANIMATIONTYPE pAnimType,
                                                           WRAPMODE pWrapMode, float pWrapDeltaTime,
                                                           int pNumLoops);
    static RotateAnimatorHandler& PlayLocalRotateAnimation(GameObject& pTarget, Vec3 pTo,
                                                           float pTime, float pDelay,
                                                           ANIMATIONTYPE pAnimType);
    static RotateAnimatorHandler& PlayLocalRotateAnimation(GameObject& pTarget, Vec3 pTo,
                                                           float pTime, float pDelay,
                                                           ANIMATIONTYPE pAnimType,
                                                           WRAPMODE pWrapMode, float pWrapDeltaTime,
                                                           int pNumLoops);

    // Each running scale tween writes the whole localScale, and TweenRunner steps tweens in the
    // order they were added. Of two on one object the later one shows; if it ends first, the scale
    // jumps back to the earlier tween's value.
    static ScaleAnimatorHandler& PlayScaleAnimation(GameObject& pTarget, Vec3 pFrom, Vec3 pTo,
                                                    float pTime, float pDelay,
                                                    ANIMATIONTYPE pAnimType);
    static ScaleAnimatorHandler& PlayScaleAnimation(GameObject& pTarget, Vec3 pFrom, Vec3 pTo,
                                                    float pTime, float pDelay,
                                                    ANIMATIONTYPE pAnimType, WRAPMODE pWrapMode,
                                                    float pWrapDeltaTime, int pNumLoops);
    // Called during another scale tween, this starts from the scale of that moment: halfway
    // through a linear 1 to 2 it begins at 1.5, so the size does not jump.
    static ScaleAnimatorHandler& PlayScaleAnimation(GameObject& pTarget, Vec3 pTo, float pTime,
                                                    float pDelay, ANIMATIONTYPE pAnimType);
    static ScaleAnimatorHandler& PlayScaleAnimation(GameObject& pTarget, Vec3 pTo, float pTime,
                                                    float pDelay, ANIMATIONTYPE pAnimType,
                                                    WRAPMODE pWrapMode, float pWrapDeltaTime,
                                                    int pNumLoops);

    // A free component is found by type and not by pPropertyName, so one that last tweened another
    // property can be picked, and tweens of two properties at once use two components.
    static ColorAnimatorHandler& PlayColorAnimation(GameObject& pTarget, Color pFrom, Color pTo,
                                                    const std::string& pPropertyName, float pTime,
                                                    float pDelay, ANIMATIONTYPE pAnimType);
    static ColorAnimatorHandler& PlayColorAnimation(GameObject& pTarget, Color pFrom, Color pTo,
                                                    const std::string& pPropertyName, float pTime,
                                                    float pDelay, ANIMATIONTYPE pAnimType,
                                                    WRAPMODE pWrapMode, float pWrapDeltaTime,
                                                    int pNumLoops);
    static ColorAnimatorHandler& PlayColorAnimation(GameObject& pTarget, Color pTo,
                                                    const std::string& pPropertyName, float pTime,
                                                    float pDelay, ANIMATIONTYPE pAnimType);
    static ColorAnimatorHandler& PlayColorAnimation(GameObject& pTarget, Color pTo,
                                                    const std::string& pPropertyName, float pTime,
                                                    float pDelay, ANIMATIONTYPE pAnimType,
                                                    WRAPMODE pWrapMode, float pWrapDeltaTime,
                                                    int pNumLoops);

    // A number from pFrom to pTo, each value handed to pOnValue.
    static ValueAnimatorHandler& PlayValueAnimation(GameObject& pTarget, float pFrom, float pTo,
                                                    float pTime, float pDelay,
                                                    ANIMATIONTYPE pAnimType,
                                                    std::function<void(float)> pOnValue);
    // A number has no property to read a start from, so both forms take pFrom. Whatever pOnValue
    // captures by reference must outlive the tween; an abort writes no end value, so the callback
    // may never receive pTo.
    static ValueAnimatorHandler& PlayValueAnimation(GameObject& pTarget, float pFrom, float pTo,
                                                    float pTime, float pDelay,
                                                    ANIMATIONTYPE pAnimType, WRAPMODE pWrapMode,
                                                    float pWrapDeltaTime, int pNumLoops,
                                                    std::function<void(float)> pOnValue);

  private:
    static void AbortAll(GameObject& pTarget);
};

}  // namespace auralume
