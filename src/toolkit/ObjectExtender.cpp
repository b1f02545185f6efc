/*
 * Starts tweens on a game object with a single call. The play functions funnel into one helper per
 * kind of property, which takes a free animator component on the target, stores the timing,
 * settles the start value and then launches the tween. Overloads without a start value read the
 * current one at the moment of the call, and overloads without a wrap mode run once. The returned
 * reference is the animator itself, so a caller can attach a completion callback or abort it; two
 * further functions query and stop the target's animators.
 */
#include "src/toolkit/ObjectExtender.h"

#include <utility>

#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"

namespace auralume {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec3;

// Shared first half of every play call. It only stores settings, because launching is what reads
// them: the delay decides between waiting and stepping at once, and that first step already needs
// the speed and the easing curve.
template <typename T>
T& Configured(GameObject& target, float time, float delay, ANIMATIONTYPE type, WRAPMODE wrap,
              float wrapDelta, int loops) {
    T& a = ObjectExtender::GetFreeAnimatorObject<T>(target);
    a.SetAnimData(time, delay, type, wrap, wrapDelta, loops);
    return a;
}

// A null from means the target's current position. The world flag must select the same property
// for this reading as for the later writing, or the tween would start with a jump on an object
// whose parent is not at the origin.
MoveAnimatorHandler& Move(GameObject& t, const Vec3* from, Vec3 to, bool world, float time,
                          float delay, ANIMATIONTYPE type, WRAPMODE wrap, float wrapDelta,
                          int loops) {
    auto& a = Configured<MoveAnimatorHandler>(t, time, delay, type, wrap, wrapDelta, loops);
    // Read now, not when the delay ends: if something else moves the object during a delay of 2
    // seconds, the tween still starts from here.
    const Vec3 start = from    ? *from
                       : world ? t.transform().position()
                               : t.transform().localPosition;
    a.MoveAnimation(start, to, world);
    return a;
}

// Same pattern as Move, with the rotation taken as an Euler angle vector in world or local space.
RotateAnimatorHandler& Rotate(GameObject& t, const Vec3* from, Vec3 to, bool world, float time,
                              float delay, ANIMATIONTYPE type, WRAPMODE wrap, float wrapDelta,
                              int loops) {
    auto& a = Configured<RotateAnimatorHandler>(t, time, delay, type, wrap, wrapDelta, loops);
    const Vec3 start = from    ? *from
                       : world ? t.transform().eulerAngles()
                               : t.transform().localEulerAngles();
    a.RotateAnimation(start, to, world);
    return a;
}

// Has no world flag, since the start value comes from localScale.
ScaleAnimatorHandler& Scale(GameObject& t, const Vec3* from, Vec3 to, float time, float delay,
                            ANIMATIONTYPE type, WRAPMODE wrap, float wrapDelta, int loops) {
    auto& a = Configured<ScaleAnimatorHandler>(t, time, delay, type, wrap, wrapDelta, loops);
    a.ScaleAnimation(from ? *from : t.transform().localScale, to);
    return a;
}

// Picks the start colour in three steps: the given one, else the renderer's material value under
// name, else white.
ColorAnimatorHandler& Tint(GameObject& t, const Color* from, Color to, const std::string& name,
                           float time, float delay, ANIMATIONTYPE type, WRAPMODE wrap,
                           float wrapDelta, int loops) {
    auto& a = Configured<ColorAnimatorHandler>(t, time, delay, type, wrap, wrapDelta, loops);
    // Remains the start when no colour is given and the target has no renderer.
    Color start = Color::White();
    if (from)
        start = *from;
    else if (const auto* r = t.GetComponent<engine::Renderer>())
        start = r->material.GetColor(name);
    // The same name is handed on, so the property read for the start is the one named for the
    // tween.
    a.ColorAnimation(start, to, name);
    return a;
}

// Passed together with a wrap delay of 0 and 0 loops; neither matters, because a mode that does
// not loop finishes at the first cycle end.
constexpr WRAPMODE kOnce = WRAPMODE::ONCE;

}  // namespace

// Waiting counts as playing: IsRunning is set before the delay and stays set during the pause
// between cycles. Components that are not animators give a null cast and are skipped.
bool ObjectExtender::IsPlayingObjectAnimations(const GameObject& pTarget) {
    for (auto& c : pTarget.components())
        if (auto* a = dynamic_cast<const ObjectAnimator*>(c.get()); a && a->IsRunning) return true;
    return false;
}

// Stops tweens where they are: properties keep their last blended value and no completion callback
// runs. Idle animators get the call too, which leaves their property alone.
void ObjectExtender::AbortAll(GameObject& pTarget) {
    for (auto& c : pTarget.components())
        if (auto* a = dynamic_cast<ObjectAnimator*>(c.get())) a->Abort(false);
}

// Move, world and local.

MoveAnimatorHandler& ObjectExtender::PlayMoveAnimation(GameObject& pTarget, Vec3 pFrom, Vec3 pTo,
                                                       float pTime, float pDelay,
                                                       ANIMATIONTYPE pAnimType) {
    // The address of the parameter is enough, since Move copies the value before it returns. With
    // a delay the object stays put and jumps to pFrom only when the delay is over.
    return Move(pTarget, &pFrom, pTo, true, pTime, pDelay, pAnimType, kOnce, 0.0f, 0);
}
MoveAnimatorHandler& ObjectExtender::PlayMoveAnimation(GameObject& pTarget, Vec3 pFrom, Vec3 pTo,
                                                       float pTime, float pDelay,
                                                       ANIMATIONTYPE pAnimType, WRAPMODE pWrapMode,
                                                       float pWrapDeltaTime, int pNumLoops) {
    // With LOOP, pNumLoops is the total number of runs: 3 moves the object three times from pFrom
    // to pTo.
    return Move(pTarget, &pFrom, pTo, true, pTime, pDelay, pAnimType, pWrapMode, pWrapDeltaTime,
                pNumLoops);
}
MoveAnimatorHandler& ObjectExtender::PlayMoveAnimation(GameObject& pTarget, Vec3 pTo, float pTime,
                                                       float pDelay, ANIMATIONTYPE pAnimType) {
    // Null asks Move for the current world position, so the motion continues from where the object
    // stands.
    return Move(pTarget, nullptr, pTo, true, pTime, pDelay, pAnimType, kOnce, 0.0f, 0);
}
MoveAnimatorHandler& ObjectExtender::PlayMoveAnimation(GameObject& pTarget, Vec3 pTo, float pTime,
                                                       float pDelay, ANIMATIONTYPE pAnimType,
                                                       WRAPMODE pWrapMode, float pWrapDeltaTime,
                                                       int pNumLoops) {
    // With PINGPONG and 2 loops, an object at x = 2 sent to x = 5 goes to 5 and returns to 2.
    return Move(pTarget, nullptr, pTo, true, pTime, pDelay, pAnimType, pWrapMode, pWrapDeltaTime,
                pNumLoops);
}

MoveAnimatorHandler& ObjectExtender::PlayLocalMoveAnimation(GameObject& pTarget, Vec3 pFrom,
                                                            Vec3 pTo, float pTime, float pDelay,
                                                            ANIMATIONTYPE pAnimType) {
    // False switches both reading and writing to localPosition, so both vectors are relative to
    // the parent.
    return Move(pTarget, &pFrom, pTo, false, pTime, pDelay, pAnimType, kOnce, 0.0f, 0);
}
MoveAnimatorHandler& ObjectExtender::PlayLocalMoveAnimation(GameObject& pTarget, Vec3 pFrom,
                                                            Vec3 pTo, float pTime, float pDelay,
                                                            ANIMATIONTYPE pAnimType,
                                                            WRAPMODE pWrapMode,
                                                            float pWrapDeltaTime, int pNumLoops) {
    // A pWrapDeltaTime of 0.5 holds the object at the end of each cycle for half a second; the
    // hold also follows the last cycle, so completion comes that much later.
    return Move(pTarget, &pFrom, pTo, false, pTime, pDelay, pAnimType, pWrapMode, pWrapDeltaTime,
                pNumLoops);
}
MoveAnimatorHandler& ObjectExtender::PlayLocalMoveAnimation(GameObject& pTarget, Vec3 pTo,
                                                            float pTime, float pDelay,
                                                            ANIMATIONTYPE pAnimType) {
    // Starts from the current localPosition, which keeps the tween valid while the parent itself
    // moves.
    return Move(pTarget, nullptr, pTo, false, pTime, pDelay, pAnimType, kOnce, 0.0f, 0);
}
MoveAnimatorHandler& ObjectExtender::PlayLocalMoveAnimation(GameObject& pTarget, Vec3 pTo,
                                                            float pTime, float pDelay,
                                                            ANIMATIONTYPE pAnimType,
                                                            WRAPMODE pWrapMode,
                                                            float pWrapDeltaTime, int pNumLoops) {
    // LOOP goes back to the local position captured by this call, not to wherever the object is at
    // the end of a cycle.
    return Move(pTarget, nullptr, pTo, false, pTime, pDelay, pAnimType, pWrapMode, pWrapDeltaTime,
                pNumLoops);
}

// Rotate, world and local.

RotateAnimatorHandler& ObjectExtender::PlayRotateAnimation(GameObject& pTarget, Vec3 pFrom,
                                                           Vec3 pTo, float pTime, float pDelay,
                                                           ANIMATIONTYPE pAnimType) {
    // A completion callback has to be set on the returned animator after this call, because
    // starting a tween clears the previous one.
    return Rotate(pTarget, &pFrom, pTo, true, pTime, pDelay, pAnimType, kOnce, 0.0f, 0);
}
RotateAnimatorHandler& ObjectExtender::PlayRotateAnimation(GameObject& pTarget, Vec3 pFrom,
                                                           Vec3 pTo, float pTime, float pDelay,
                                                           ANIMATIONTYPE pAnimType,
                                                           WRAPMODE pWrapMode, float pWrapDeltaTime,
                                                           int pNumLoops) {
    // The FOREVER modes ignore pNumLoops; such a tween ends by an abort or when its object is
    // disabled or destroyed.
    return Rotate(pTarget, &pFrom, pTo, true, pTime, pDelay, pAnimType, pWrapMode, pWrapDeltaTime,
                  pNumLoops);
}
RotateAnimatorHandler& ObjectExtender::PlayRotateAnimation(GameObject& pTarget, Vec3 pTo,
                                                           float pTime, float pDelay,
                                                           ANIMATIONTYPE pAnimType) {
    // Takes the world Euler angles at this moment as the start.
    return Rotate(pTarget, nullptr, pTo, true, pTime, pDelay, pAnimType, kOnce, 0.0f, 0);
}
RotateAnimatorHandler& ObjectExtender::PlayRotateAnimation(GameObject& pTarget, Vec3 pTo,
                                                           float pTime, float pDelay,
                                                           ANIMATIONTYPE pAnimType,
                                                           WRAPMODE pWrapMode, float pWrapDeltaTime,
                                                           int pNumLoops) {
    // Each PINGPONG leg counts as one loop, so an odd pNumLoops ends at pTo and an even one back
    // at the captured angles.
    return Rotate(pTarget, nullptr, pTo, true, pTime, pDelay, pAnimType, pWrapMode, pWrapDeltaTime,
                  pNumLoops);
}

RotateAnimatorHandler& ObjectExtender::PlayLocalRotateAnimation(GameObject& pTarget, Vec3 pFrom,
                                                                Vec3 pTo, float pTime, float pDelay,
                                                                ANIMATIONTYPE pAnimType) {
    // Angles are meant relative to the parent, as the false flag selects the local rotation.
    return Rotate(pTarget, &pFrom, pTo, false, pTime, pDelay, pAnimType, kOnce, 0.0f, 0);
}
RotateAnimatorHandler& ObjectExtender::PlayLocalRotateAnimation(
    GameObject& pTarget, Vec3 pFrom, Vec3 pTo, float pTime, float pDelay, ANIMATIONTYPE pAnimType,
    WRAPMODE pWrapMode, float pWrapDeltaTime, int pNumLoops) {
    // Here too the pause is skipped when pWrapDeltaTime is 0, and the next cycle begins in the
    // frame that ended the last.
    return Rotate(pTarget, &pFrom, pTo, false, pTime, pDelay, pAnimType, pWrapMode, pWrapDeltaTime,
                  pNumLoops);
}
RotateAnimatorHandler& ObjectExtender::PlayLocalRotateAnimation(GameObject& pTarget, Vec3 pTo,
                                                                float pTime, float pDelay,
                                                                ANIMATIONTYPE pAnimType) {
    // Starts from localEulerAngles, so a turned parent does not add its own angles to the start.
    return Rotate(pTarget, nullptr, pTo, false, pTime, pDelay, pAnimType, kOnce, 0.0f, 0);
}
RotateAnimatorHandler& ObjectExtender::PlayLocalRotateAnimation(
    GameObject& pTarget, Vec3 pTo, float pTime, float pDelay, ANIMATIONTYPE pAnimType,
    WRAPMODE pWrapMode, float pWrapDeltaTime, int pNumLoops) {
    // Local counterpart of the looping overload without a start; the angles captured now serve all
    // later cycles.
    return Rotate(pTarget, nullptr, pTo, false, pTime, pDelay, pAnimType, pWrapMode, pWrapDeltaTime,
                  pNumLoops);
}

// Scale.

ScaleAnimatorHandler& ObjectExtender::PlayScaleAnimation(GameObject& pTarget, Vec3 pFrom, Vec3 pTo,
                                                         float pTime, float pDelay,
                                                         ANIMATIONTYPE pAnimType) {
    // On an inactive object the call logs a warning and returns an animator that is not running,
    // so its callback will not fire.
    return Scale(pTarget, &pFrom, pTo, pTime, pDelay, pAnimType, kOnce, 0.0f, 0);
}
ScaleAnimatorHandler& ObjectExtender::PlayScaleAnimation(GameObject& pTarget, Vec3 pFrom, Vec3 pTo,
                                                         float pTime, float pDelay,
                                                         ANIMATIONTYPE pAnimType,
                                                         WRAPMODE pWrapMode, float pWrapDeltaTime,
                                                         int pNumLoops) {
    // pDelay is waited once before the first cycle, whereas pWrapDeltaTime applies after each one.
    return Scale(pTarget, &pFrom, pTo, pTime, pDelay, pAnimType, pWrapMode, pWrapDeltaTime,
                 pNumLoops);
}
ScaleAnimatorHandler& ObjectExtender::PlayScaleAnimation(GameObject& pTarget, Vec3 pTo, float pTime,
                                                         float pDelay, ANIMATIONTYPE pAnimType) {
    // Useful for interrupted effects: after an abort, the scale goes on from the last blended
    // value.
    return Scale(pTarget, nullptr, pTo, pTime, pDelay, pAnimType, kOnce, 0.0f, 0);
}
ScaleAnimatorHandler& ObjectExtender::PlayScaleAnimation(GameObject& pTarget, Vec3 pTo, float pTime,
                                                         float pDelay, ANIMATIONTYPE pAnimType,
                                                         WRAPMODE pWrapMode, float pWrapDeltaTime,
                                                         int pNumLoops) {
    // With PINGPONG and 2 loops this makes a pulse that ends at the scale found now.
    return Scale(pTarget, nullptr, pTo, pTime, pDelay, pAnimType, pWrapMode, pWrapDeltaTime,
                 pNumLoops);
}

// Colour.

ColorAnimatorHandler& ObjectExtender::PlayColorAnimation(GameObject& pTarget, Color pFrom,
                                                         Color pTo,
                                                         const std::string& pPropertyName,
                                                         float pTime, float pDelay,
                                                         ANIMATIONTYPE pAnimType) {
    // An explicit pFrom means the material is not read for the start, so a missing renderer does
    // not turn it white.
    return Tint(pTarget, &pFrom, pTo, pPropertyName, pTime, pDelay, pAnimType, kOnce, 0.0f, 0);
}
ColorAnimatorHandler& ObjectExtender::PlayColorAnimation(
    GameObject& pTarget, Color pFrom, Color pTo, const std::string& pPropertyName, float pTime,
    float pDelay, ANIMATIONTYPE pAnimType, WRAPMODE pWrapMode, float pWrapDeltaTime,
    int pNumLoops) {
    // pPropertyName comes before the timing values here and in the other colour overloads.
    return Tint(pTarget, &pFrom, pTo, pPropertyName, pTime, pDelay, pAnimType, pWrapMode,
                pWrapDeltaTime, pNumLoops);
}
ColorAnimatorHandler& ObjectExtender::PlayColorAnimation(GameObject& pTarget, Color pTo,
                                                         const std::string& pPropertyName,
                                                         float pTime, float pDelay,
                                                         ANIMATIONTYPE pAnimType) {
    // The start is the material's current value of pPropertyName, or white on a target without a
    // renderer.
    return Tint(pTarget, nullptr, pTo, pPropertyName, pTime, pDelay, pAnimType, kOnce, 0.0f, 0);
}
ColorAnimatorHandler& ObjectExtender::PlayColorAnimation(
    GameObject& pTarget, Color pTo, const std::string& pPropertyName, float pTime, float pDelay,
    ANIMATIONTYPE pAnimType, WRAPMODE pWrapMode, float pWrapDeltaTime, int pNumLoops) {
    // The colour is read once, at this call; later cycles reuse it even if the material is changed
    // in between.
    return Tint(pTarget, nullptr, pTo, pPropertyName, pTime, pDelay, pAnimType, pWrapMode,
                pWrapDeltaTime, pNumLoops);
}

// Value.

ValueAnimatorHandler& ObjectExtender::PlayValueAnimation(GameObject& pTarget, float pFrom,
                                                         float pTo, float pTime, float pDelay,
                                                         ANIMATIONTYPE pAnimType,
                                                         std::function<void(float)> pOnValue) {
    // Forwards to the full overload instead of a helper, as a plain number has no current value on
    // the target to read. The callback is moved along, which saves copying what it captured.
    return PlayValueAnimation(pTarget, pFrom, pTo, pTime, pDelay, pAnimType, kOnce, 0.0f, 0,
                              std::move(pOnValue));
}
ValueAnimatorHandler& ObjectExtender::PlayValueAnimation(
    GameObject& pTarget, float pFrom, float pTo, float pTime, float pDelay, ANIMATIONTYPE pAnimType,
    WRAPMODE pWrapMode, float pWrapDeltaTime, int pNumLoops, std::function<void(float)> pOnValue) {
    // The target still matters although no property of it is named: it carries the animator
    // component, and the tween stops when that object is disabled.
    auto& a = Configured<ValueAnimatorHandler>(pTarget, pTime, pDelay, pAnimType, pWrapMode,
                                               pWrapDeltaTime, pNumLoops);
    // pOnValue is empty or unspecified after the move, so nothing below may use it.
    a.ValueAnimation(pFrom, pTo, std::move(pOnValue));
    return a;
}

}  // namespace auralume
