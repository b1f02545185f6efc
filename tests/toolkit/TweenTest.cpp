/*
 * Drives tweens through a real scene in fixed frames of kFrame and checks the property values,
 * IsRunning, callbacks, component reuse and allocations that result. A Play call without a delay
 * already takes the first step, and each scene.Step takes one more, so frame counts in the tests
 * run one behind the number of steps. The fixture gives each test its own scene, already stepped
 * once, and Target adds objects to it. One table of tween kinds lets a single timing test run the
 * same checks on every kind, while the other tests call ObjectExtender directly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/MeshRenderer.h"
#include "src/toolkit/ObjectExtender.h"
#include "src/toolkit/TweenRunner.h"
#include "tests/support/AllocationCounter.h"

namespace auralume {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec3;
using engine::Vec4;

// An eighth of a second: sums of it are exact, so progress lands on 1 without rounding.
constexpr float kFrame = 0.125f;
constexpr ANIMATIONTYPE kLinear = ANIMATIONTYPE::linear;

// One tween kind seen through plain 4-vectors: how to start it and how to read its property.
struct Kind {
    // A kind hides the property's real type, so the timing test can compute its expected values
    // once, as 4-vectors, for all of them.
    const char* name;
    int components;  // of the 4-vector the property holds
    // Arguments are object, start, end, duration, delay, wrap mode and loop count, in that order.
    // The two floats are easy to swap unnoticed. The curve is fixed to linear and the pause
    // between cycles to 0, so expected values are plain fractions.
    std::function<ObjectAnimator&(GameObject&, Vec4, Vec4, float, float, WRAPMODE, int)> play;
    // Must return the animated numbers in the leading components, in the order play took them from
    // its vectors. The rest is filled with 0 and has to be left out of comparisons.
    std::function<Vec4(GameObject&)> read;
};

Vec3 Xyz(Vec4 v) {
    return {v.x, v.y, v.z};
}

// Each row pairs a play with a read of the same property. A new kind needs only a new row, and its
// component count must match what its read really fills.
std::vector<Kind> Kinds() {
    return {
        {"move", 3,
         [](GameObject& o, Vec4 a, Vec4 b, float t, float d, WRAPMODE w, int n) -> ObjectAnimator& {
             return ObjectExtender::PlayMoveAnimation(o, Xyz(a), Xyz(b), t, d, kLinear, w, 0.0f, n);
         },
         [](GameObject& o) { return Vec4(o.transform().position(), 0.0f); }},
        {"local move", 3,
         [](GameObject& o, Vec4 a, Vec4 b, float t, float d, WRAPMODE w, int n) -> ObjectAnimator& {
             return ObjectExtender::PlayLocalMoveAnimation(o, Xyz(a), Xyz(b), t, d, kLinear, w,
                                                           0.0f, n);
         },
         [](GameObject& o) { return Vec4(o.transform().localPosition, 0.0f); }},
        // Angles stay below 90 on one axis, where the engine reads back what was written.
        {"rotate", 1,
         [](GameObject& o, Vec4 a, Vec4 b, float t, float d, WRAPMODE w, int n) -> ObjectAnimator& {
             return ObjectExtender::PlayRotateAnimation(o, Vec3(a.x, 0, 0), Vec3(b.x, 0, 0), t, d,
                                                        kLinear, w, 0.0f, n);
         },
         [](GameObject& o) { return Vec4(o.transform().eulerAngles().x, 0, 0, 0); }},
        {"local rotate", 1,
         [](GameObject& o, Vec4 a, Vec4 b, float t, float d, WRAPMODE w, int n) -> ObjectAnimator& {
             // Turns about y while the world rotation above turns about x, yet both take the angle
             // from the x component of the vectors and read it back into x.
             return ObjectExtender::PlayLocalRotateAnimation(o, Vec3(0, a.x, 0), Vec3(0, b.x, 0), t,
                                                             d, kLinear, w, 0.0f, n);
         },
         [](GameObject& o) { return Vec4(o.transform().localEulerAngles().y, 0, 0, 0); }},
        {"scale", 3,
         [](GameObject& o, Vec4 a, Vec4 b, float t, float d, WRAPMODE w, int n) -> ObjectAnimator& {
             return ObjectExtender::PlayScaleAnimation(o, Xyz(a), Xyz(b), t, d, kLinear, w, 0.0f,
                                                       n);
         },
         [](GameObject& o) { return Vec4(o.transform().localScale, 0.0f); }},
        {"colour", 4,
         [](GameObject& o, Vec4 a, Vec4 b, float t, float d, WRAPMODE w, int n) -> ObjectAnimator& {
             return ObjectExtender::PlayColorAnimation(o, Color(a.x, a.y, a.z, a.w),
                                                       Color(b.x, b.y, b.z, b.w), "_Tint", t, d,
                                                       kLinear, w, 0.0f, n);
         },
         [](GameObject& o) {
             // Reads the same property name that play animates, and relies on the MeshRenderer
             // that Target adds to the object.
             const Color c = o.GetComponent<engine::MeshRenderer>()->material.GetColor("_Tint");
             return Vec4(c.r, c.g, c.b, c.a);
         }},
        {"value", 1,
         [](GameObject& o, Vec4 a, Vec4 b, float t, float d, WRAPMODE w, int n) -> ObjectAnimator& {
             // A value tween has no property of its own, so the callback stores each value in the
             // local z position, where read finds the last one delivered. The lambda holds the
             // object by reference, so the object has to outlive the tween.
             return ObjectExtender::PlayValueAnimation(
                 o, a.x, b.x, t, d, kLinear, w, 0.0f, n,
                 [&o](float v) { o.transform().localPosition.z = v; });
         },
         [](GameObject& o) { return Vec4(o.transform().localPosition.z, 0, 0, 0); }},
    };
}

class Tweens : public ::testing::Test {
  protected:
    // Adds a new object on each call, so no components or values carry over from an earlier case.
    // The renderer counts in the component totals checked below, and the name appears in the
    // expected error text.
    GameObject& Target() {
        GameObject& o = scene.CreateObject("target");
        o.AddComponent<engine::MeshRenderer>();
        return o;
    }
    // Advances the scene by n / 8 seconds. Tweens started before the call move n steps further
    // unless they finish, wait or are cancelled.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) scene.Step(kFrame);
    }
    engine::Scene scene;
    // Runs one frame before the test body, because the tests expect a Play call to advance by
    // kFrame at once, which needs a frame time to exist already.
    void SetUp() override { scene.Step(kFrame); }
};

// Compares only the leading components. For "move" the fourth is 0 when read but 0.15 in the
// expected first step, so comparing all four would fail. The tolerance is far below the smallest
// step used with it, 0.4 / 8 = 0.05.
void ExpectNear(Vec4 actual, Vec4 expected, const std::string& where, int components = 4) {
    for (int i = 0; i < components; ++i)
        EXPECT_NEAR(actual[i], expected[i], 1e-3f) << where << " [" << i << "]";
}

// A one-second tween in frames of 1/8 s: its first step runs in the Play call, so the end value
// is reached after seven more frames, written exactly on the eighth, and a wrap decides then.
TEST_F(Tweens, EveryKindReachesItsEndAtItsDurationInEveryWrapMode) {
    const Vec4 a(0.1f, 0.2f, 0.3f, 0.4f), b(0.5f, 0.9f, 0.7f, 0.8f);
    struct Mode {
        WRAPMODE mode;
        int loops;
        bool runsOn;  // still running after the second cycle
        Vec4 second;  // the value at the end of the second cycle (if any)
    };
    // PINGPONG with 2 loops is one leg out and one back, so its second cycle ends at the start
    // value a. The ONCE and END rows leave the loop before their second value is looked at.
    const Mode modes[] = {
        {WRAPMODE::ONCE, 0, false, b},     {WRAPMODE::END, 0, false, b},
        {WRAPMODE::LOOP, 2, false, b},     {WRAPMODE::LOOPFOREVER, 0, true, b},
        {WRAPMODE::PINGPONG, 2, false, a}, {WRAPMODE::PINGPONGFOREVER, 0, true, a}};
    for (const Kind& kind : Kinds())
        for (const Mode& m : modes) {
            const std::string where =
                std::string(kind.name) + " mode " + std::to_string(static_cast<int>(m.mode));
            GameObject& o = Target();
            ObjectAnimator& tween = kind.play(o, a, b, 1.0f, 0.0f, m.mode, m.loops);
            ExpectNear(kind.read(o), a + (b - a) * kFrame, where + " first step in the call",
                       kind.components);
            // One step from the call and three here make 4 / 8, so the first component stands at
            // 0.1 + 0.4 * 0.5 = 0.3.
            Frames(3);
            ExpectNear(kind.read(o), a + (b - a) * 0.5f, where + " halfway", kind.components);
            Frames(4);
            ExpectNear(kind.read(o), b, where + " at the duration", kind.components);
            EXPECT_TRUE(tween.IsRunning) << where;
            // In the repeating modes this frame also takes the first step of the next cycle, which
            // is why seven more frames, not eight, reach the end of the second one.
            Frames(1);
            const bool once = m.mode == WRAPMODE::ONCE || m.mode == WRAPMODE::END;
            EXPECT_EQ(tween.IsRunning, !once) << where << " after the first cycle";
            if (once) {
                ExpectNear(kind.read(o), b, where + " finished", kind.components);
                // A whole further cycle's worth of frames, enough to show a finished tween that
                // starts again or writes another value.
                Frames(8);
                ExpectNear(kind.read(o), b, where + " stays", kind.components);
                continue;
            }
            Frames(7);
            ExpectNear(kind.read(o), m.second, where + " at the end of the second cycle",
                       kind.components);
            Frames(1);
            EXPECT_EQ(tween.IsRunning, m.runsOn) << where;
            // The forever modes do not end by themselves, so they are stopped before their object
            // is destroyed. Passing false leaves the value where it is.
            if (m.runsOn) tween.Abort(false);
            scene.Destroy(o);
        }
}

// For PINGPONG a loop is one leg, so an even count ends at the start value and an odd one at the
// end value. Counts of 0 and -1 behave like 1 in these modes: one pass of 8 frames. Three loops
// take 3 * 8 = 24 frames.
TEST_F(Tweens, PingPongCountsLegsAndLoopCountsCycles) {
    struct Case {
        WRAPMODE mode;
        int loops;
        int frames;  // until IsRunning turns false
        float end;
    };
    const Case cases[] = {
        {WRAPMODE::PINGPONG, 0, 8, 1.0f},  {WRAPMODE::PINGPONG, 1, 8, 1.0f},
        {WRAPMODE::PINGPONG, 2, 16, 0.0f}, {WRAPMODE::PINGPONG, 3, 24, 1.0f},
        {WRAPMODE::LOOP, -1, 8, 1.0f},     {WRAPMODE::LOOP, 3, 24, 1.0f},
    };
    for (const Case& c : cases) {
        GameObject& o = Target();
        auto& tween = ObjectExtender::PlayScaleAnimation(o, Vec3(0.0f), Vec3(1.0f), 1.0f, 0.0f,
                                                         kLinear, c.mode, 0.0f, c.loops);
        int frames = 0;
        // The cap turns a tween that never ends into a failed frame count instead of a hang.
        while (tween.IsRunning && frames < 100) {
            scene.Step(kFrame);
            ++frames;
        }
        EXPECT_EQ(frames, c.frames) << "mode " << static_cast<int>(c.mode) << " loops " << c.loops;
        EXPECT_FLOAT_EQ(o.transform().localScale.x, c.end) << "loops " << c.loops;
        scene.Destroy(o);
    }
}

// With a pause as long as the cycle, each round takes 16 frames. IsRunning stays true through the
// last pause too, so the tween ends at frame 48 and not at frame 40, when the third cycle has
// written its end value.
TEST_F(Tweens, APauseFollowsEveryCycleTheLastOneBeforeTheTweenEnds) {
    GameObject& o = Target();
    auto& tween = ObjectExtender::PlayLocalMoveAnimation(o, Vec3(0.0f), Vec3(1.0f, 0, 0), 1.0f,
                                                         0.0f, kLinear, WRAPMODE::LOOP, 1.0f, 3);
    std::vector<float> xs;
    int frames = 0;
    while (tween.IsRunning && frames < 100) {
        scene.Step(kFrame);
        xs.push_back(o.transform().localPosition.x);
        ++frames;
    }
    // Three cycles of 8 steps (the first in the call), each followed by 8 frames of pause.
    EXPECT_EQ(frames, 3 * 8 + 3 * 8 - 1 + 1);
    // Entry i holds the value after i + 1 frames, so index 7 is the eighth frame and index 15 the
    // sixteenth, where the pause is over and the second cycle takes its first step.
    EXPECT_FLOAT_EQ(xs[7], 1.0f) << "end written, the pause begins";
    EXPECT_FLOAT_EQ(xs[14], 1.0f) << "held during the pause";
    EXPECT_FLOAT_EQ(xs[15], kFrame) << "the next cycle starts from the start value";
    EXPECT_FLOAT_EQ(xs.back(), 1.0f);
}

// A delayed tween writes nothing in the Play call, not even its start value. The object stays at 5
// for three frames, and the fourth jumps to 0.125, one step from the given start of 0.
TEST_F(Tweens, ADelayHoldsTheObjectUntilItEndsThenMovesFromTheGivenStart) {
    GameObject& o = Target();
    o.transform().localPosition = Vec3(5.0f, 0, 0);
    auto& tween =
        ObjectExtender::PlayMoveAnimation(o, Vec3(0.0f), Vec3(1.0f, 0, 0), 1.0f, 0.5f, kLinear);
    EXPECT_TRUE(tween.IsRunning) << "running from the call on";
    for (int i = 0; i < 3; ++i) {
        scene.Step(kFrame);
        EXPECT_FLOAT_EQ(o.transform().position().x, 5.0f) << "frame " << i;
    }
    scene.Step(kFrame);  // 0.5 s have passed: the first step of the cycle
    EXPECT_FLOAT_EQ(o.transform().position().x, kFrame);
}

// This overload takes no start value, so the scale of 2 at the call becomes the start and the
// later 3 is overwritten. The delay lasts two frames and the second one already steps, so three
// frames make two steps: 2 + 2 * 0.25 = 2.5. A start read after the delay would give 3.25.
TEST_F(Tweens, TheStartValueIsReadAtTheCallNotWhenTheDelayEnds) {
    GameObject& o = Target();
    o.transform().localScale = Vec3(2.0f);
    ObjectExtender::PlayScaleAnimation(o, Vec3(4.0f), 1.0f, 0.25f, kLinear);
    o.transform().localScale = Vec3(3.0f);
    Frames(3);
    EXPECT_FLOAT_EQ(o.transform().localScale.x, 2.0f + 2.0f * 2 * kFrame);
}

// Cancelling happens after three steps, one in the call and two in frames, so the value stays at
// 0.375 unless Abort is told to write the end value. Even then the callback is not run.
// Deactivating the object or disabling the component counts as a cancel as well.
TEST_F(Tweens, CompletionCallsBackOnceAndCancelNeverDoes) {
    struct Case {
        const char* name;
        std::function<void(ObjectAnimator&)> cancel;  // null: let it finish
        float end;
        int calls;
    };
    const Case cases[] = {
        {"finishes", nullptr, 1.0f, 1},
        {"abort", [](ObjectAnimator& t) { t.Abort(false); }, 3 * kFrame, 0},
        {"abort, finalized", [](ObjectAnimator& t) { t.Abort(true); }, 1.0f, 0},
        {"object deactivated", [](ObjectAnimator& t) { t.gameObject().SetActive(false); },
         3 * kFrame, 0},
        {"component disabled", [](ObjectAnimator& t) { t.SetEnabled(false); }, 3 * kFrame, 0},
    };
    for (const Case& c : cases) {
        GameObject& o = Target();
        int calls = 0;
        auto& tween = ObjectExtender::PlayLocalMoveAnimation(o, Vec3(0.0f), Vec3(1.0f, 0, 0), 1.0f,
                                                             0.0f, kLinear);
        // The callback can be set after the Play call because a tween does not finish inside that
        // call, even with a duration of zero.
        tween._OnComplete = [&calls] { ++calls; };
        Frames(2);
        if (c.cancel) c.cancel(tween);
        // Cancelling must take effect at once, before another frame runs. The case without a
        // cancel passes here whatever its state.
        EXPECT_FALSE(c.cancel && tween.IsRunning) << c.name;
        Frames(12);
        EXPECT_FALSE(tween.IsRunning) << c.name;
        EXPECT_FLOAT_EQ(o.transform().localPosition.x, c.end) << c.name;
        EXPECT_EQ(calls, c.calls) << c.name;
        scene.Destroy(o);
    }
}

// The component must be marked free before its callback runs, otherwise the nested Play call would
// have to add another one.
TEST_F(Tweens, ACallbackMayStartTheNextTweenOnTheSameComponent) {
    GameObject& o = Target();
    auto& first = ObjectExtender::PlayLocalMoveAnimation(o, Vec3(0.0f), Vec3(1.0f, 0, 0), 0.25f,
                                                         0.0f, kLinear);
    ObjectAnimator* second = nullptr;
    first._OnComplete = [&] {
        second = &ObjectExtender::PlayLocalMoveAnimation(o, Vec3(2.0f, 0, 0), 0.25f, 0.0f, kLinear);
    };
    Frames(3);
    EXPECT_EQ(second, &first) << "the finished component is free again";
    Frames(3);
    EXPECT_FLOAT_EQ(o.transform().localPosition.x, 2.0f);
    // Also shows that the callback does not carry over to the second tween. If it did, each finish
    // would start another tween and IsRunning would still be true.
    EXPECT_FALSE(first.IsRunning);
}

// A Play call takes the first idle component of its kind on the object and adds one only when all
// of them are busy. Two scale tweens at once therefore leave two scale components behind, and
// later calls reuse them.
TEST_F(Tweens, ComponentsArePooledPerObjectAndKind) {
    GameObject& o = Target();
    auto& one = ObjectExtender::PlayScaleAnimation(o, Vec3(2.0f), 0.25f, 0.0f, kLinear);
    auto& two = ObjectExtender::PlayScaleAnimation(o, Vec3(3.0f), 0.5f, 0.0f, kLinear);
    EXPECT_NE(&one, &two) << "a busy component is not taken";
    auto& move = ObjectExtender::PlayMoveAnimation(o, Vec3(1.0f), 0.25f, 0.0f, kLinear);
    EXPECT_TRUE(ObjectExtender::IsPlayingObjectAnimations(o));
    // The longer tween lasts 0.5 s and finishes on the fourth frame, so six frames leave every
    // component idle.
    Frames(6);
    EXPECT_FALSE(ObjectExtender::IsPlayingObjectAnimations(o)) << "false once all finished";
    EXPECT_FLOAT_EQ(o.transform().localScale.x, 3.0f) << "the later tween is stepped last";
    auto& three = ObjectExtender::PlayScaleAnimation(o, Vec3(1.0f), 0.25f, 0.0f, kLinear);
    EXPECT_EQ(&three, &one) << "the first free one is reused";
    EXPECT_EQ(&ObjectExtender::PlayMoveAnimation(o, Vec3(0.0f), 0.25f, 0.0f, kLinear), &move);
    size_t scales = 0;
    for (auto& c : o.components()) scales += dynamic_cast<ScaleAnimatorHandler*>(c.get()) ? 1 : 0;
    EXPECT_EQ(scales, 2u);
    EXPECT_FALSE(ObjectExtender::IsPlayingObjectAnimations(scene.CreateObject("bare")));
}

// The template argument picks what is aborted. With the base type ObjectAnimator both tweens stop
// but their components remain for reuse, while a concrete kind is aborted and also removed.
TEST_F(Tweens, ClearComponentsAbortsAllAndRemovesOnlyTheNamedKind) {
    GameObject& o = Target();
    auto& scale = ObjectExtender::PlayScaleAnimation(o, Vec3(2.0f), 1.0f, 0.0f, kLinear);
    auto& move = ObjectExtender::PlayMoveAnimation(o, Vec3(1.0f), 1.0f, 0.0f, kLinear);
    Frames(1);
    // Two of eight steps are done, so the scale is 1.25. Comparing with this value after the abort
    // catches both further stepping and a jump to the end value of 2.
    const float scaleNow = o.transform().localScale.x;
    ObjectExtender::ClearComponents<ObjectAnimator>(o);
    EXPECT_FALSE(scale.IsRunning || move.IsRunning);
    Frames(1);
    EXPECT_FLOAT_EQ(o.transform().localScale.x, scaleNow) << "aborted without the end value";
    EXPECT_EQ(o.components().size(), 3u) << "with ObjectAnimator the components stay";

    ObjectExtender::PlayScaleAnimation(o, Vec3(2.0f), 1.0f, 0.0f, kLinear);
    ObjectExtender::ClearComponents<ScaleAnimatorHandler>(o);
    auto& fresh = ObjectExtender::PlayScaleAnimation(o, Vec3(2.0f), 1.0f, 0.0f, kLinear);
    // The addresses are compared before the next step, after which the removed component is gone
    // and the old reference must not be used.
    EXPECT_NE(&fresh, &scale) << "a component on its way out is not handed out";
    Frames(1);
    EXPECT_EQ(o.components().size(), 3u) << "renderer, move and the fresh scale";
    EXPECT_TRUE(fresh.IsRunning);
}

// Halfway is 350 + (10 - 350) * 0.5 = 180. A blend along the shortest arc would pass through 0
// instead.
TEST_F(Tweens, RotationBlendsTheAnglesAsNumbers) {
    GameObject& o = Target();
    ObjectExtender::PlayLocalRotateAnimation(o, Vec3(0, 0, 350.0f), Vec3(0, 0, 10.0f), 1.0f, 0.0f,
                                             kLinear);
    Frames(3);  // halfway
    EXPECT_NEAR(o.transform().localEulerAngles().z, 180.0f, 1e-3f) << "the long way round";
}

TEST_F(Tweens, OvershootingCurvesAreNotClampedAndZeroDurationEndsAtOnce) {
    GameObject& o = Target();
    auto& back = ObjectExtender::PlayLocalMoveAnimation(o, Vec3(0.0f), Vec3(1.0f, 0, 0), 1.0f, 0.0f,
                                                        ANIMATIONTYPE::easeOutBack);
    // Five of eight steps are done, progress 0.625, where this curve is already beyond its end
    // value. Clamping the eased value to 1 would fail the check.
    Frames(4);
    EXPECT_GT(o.transform().localPosition.x, 1.0f);
    back.Abort(false);

    GameObject& p = Target();
    // With a duration of 0 the step inside the call already lands on the end value, but the tween
    // finishes only on the next frame, so IsRunning is still true in between.
    auto& instant =
        ObjectExtender::PlayScaleAnimation(p, Vec3(0.0f), Vec3(2.0f), 0.0f, 0.0f, kLinear);
    EXPECT_FLOAT_EQ(p.transform().localScale.x, 2.0f);
    EXPECT_TRUE(instant.IsRunning) << "the exact end is written on the next frame";
    Frames(1);
    EXPECT_FALSE(instant.IsRunning);
}

// A curve number with no easing function behind it logs one error naming the object, leaves the
// property alone and does not mark the component as running.
TEST_F(Tweens, ACurveOutsideTheListIsAnErrorAndTheComponentStaysFree) {
    std::vector<std::string> errors;
    const int listener =
        engine::Log::AddListener([&errors](engine::LogLevel level, std::string_view m) {
            if (level == engine::LogLevel::Error) errors.emplace_back(m);
        });
    GameObject& o = Target();
    auto& tween = ObjectExtender::PlayScaleAnimation(o, Vec3(2.0f), 1.0f, 0.0f,
                                                     static_cast<ANIMATIONTYPE>(33));
    EXPECT_FALSE(tween.IsRunning);
    EXPECT_EQ(o.transform().localScale.x, 1.0f);
    // Removed before the ASSERT, which returns from the test when it fails. A listener left behind
    // would write into the destroyed errors vector.
    engine::Log::RemoveListener(listener);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "tween on 'target' has no easing curve");
}

// Starting on an inactive object is dropped, not postponed: after reactivation the scale stays at
// 1 and no tween begins.
TEST_F(Tweens, AnInactiveTargetRunsNothing) {
    GameObject& o = Target();
    o.SetActive(false);
    auto& tween = ObjectExtender::PlayScaleAnimation(o, Vec3(2.0f), 1.0f, 0.0f, kLinear);
    EXPECT_FALSE(tween.IsRunning);
    o.SetActive(true);
    Frames(3);
    EXPECT_EQ(o.transform().localScale.x, 1.0f);
}

// Once each object has its components, starting, stepping and finishing tweens allocates
// nothing: no component, no sequence, no list growth.
TEST_F(Tweens, AWarmPoolAllocatesNothingPerTweenOrFrame) {
    std::vector<GameObject*> objects;
    for (int i = 0; i < 50; ++i) objects.push_back(&Target());
    float sink = 0.0f;
    // Starts five kinds on each of 50 objects, 250 tweens per round. The lambdas capture a single
    // reference, small enough for std::function to keep inline in the common standard libraries,
    // whereas larger captures could allocate and spoil the count.
    auto startAll = [&] {
        for (GameObject* o : objects) {
            ObjectExtender::PlayMoveAnimation(*o, Vec3(1.0f), 0.5f, 0.0f,
                                              ANIMATIONTYPE::easeInOutSine);
            ObjectExtender::PlayLocalRotateAnimation(*o, Vec3(0, 0, 0), Vec3(0, 90, 0), 0.5f, 0.0f,
                                                     kLinear, WRAPMODE::PINGPONG, 0.125f, 2);
            ObjectExtender::PlayScaleAnimation(*o, Vec3(2.0f), 0.5f, 0.125f, kLinear);
            ObjectExtender::PlayColorAnimation(*o, Color(1, 0, 0, 1), "_Color", 0.5f, 0.0f,
                                               kLinear);
            auto& v = ObjectExtender::PlayValueAnimation(*o, 0.0f, 1.0f, 0.5f, 0.0f, kLinear,
                                                         [&sink](float x) { sink += x; });
            v._OnComplete = [&sink] { sink += 1.0f; };
        }
    };
    startAll();
    // The longest tween is the rotation, with two legs of 4 frames and a pause of 1 frame after
    // each, so about 10 frames. Twenty leave room for all of them to finish and free their
    // components.
    Frames(20);  // all finished: the pool and the runner's list have their size
    ASSERT_FALSE(ObjectExtender::IsPlayingObjectAnimations(*objects[0]));

    // Counting begins here, so it has to come after the warm-up round, which is allowed to create
    // components and grow lists.
    testing::AllocationScope counted;
    startAll();
    for (int i = 0; i < 20; ++i) scene.Step(kFrame);
    EXPECT_EQ(counted.count(), 0u);
    EXPECT_GT(sink, 0.0f);
    // Finished tweens must leave the runner's list, otherwise it would grow with every round.
    EXPECT_EQ(TweenRunner::For(scene).runningCount(), 0u);
}

}  // namespace
}  // namespace auralume
