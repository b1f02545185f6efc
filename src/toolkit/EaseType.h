#pragma once

#include <functional>

#include "engine/core/Color.h"
#include "engine/core/Math.h"

// Easing curves and blends. Every curve maps a normalised progress t to a blend
// factor in single precision; f(0) = 0 and f(1) = 1 for all but the exponential curves.
namespace auralume {

// Selects the EaseType curve of the same name. The values are part of the contract (0 … 32).
enum class ANIMATIONTYPE : int {
    easeInQuad = 0,
    easeOutQuad,
    easeInOutQuad,
    easeInCubic,
    easeOutCubic,
    easeInOutCubic,
    easeInQuart,
    easeOutQuart,
    easeInOutQuart,
    easeInQint,
    easeOutQint,
    easeInOutQint,
    easeInSine,
    easeOutSine,
    easeInOutSine,
    easeInExpo,
    easeOutExpo,
    easeInOutExpo,
    easeInCirc,
    easeOutCirc,
    easeInOutCirc,
    linear,
    spring,
    easeInBounce,
    easeOutBounce,
    easeInOutBounce,
    easeInBack,
    easeOutBack,
    easeOutBackLess,
    easeInOutBack,
    easeInElastic,
    easeOutElastic,
    easeInOutElastic,
};

inline constexpr int kAnimationTypeCount = 33;

// The function type of a curve: one float in, one float out. Empty means "no curve".
using DynamicEaseHandler = std::function<float(float)>;

struct EaseType {
    // Single-precision π, fixed so every platform agrees.
    static constexpr float PI = 3.1415927f;

    static float linear(float value);

    static float easeInQuad(float value);
    static float easeOutQuad(float value);
    static float easeInOutQuad(float value);

    static float easeInCubic(float value);
    static float easeOutCubic(float value);
    static float easeInOutCubic(float value);

    static float easeInQuart(float value);
    static float easeOutQuart(float value);
    static float easeInOutQuart(float value);

    static float easeInQint(float value);
    static float easeOutQint(float value);
    static float easeInOutQint(float value);

    static float easeInSine(float value);
    static float easeOutSine(float value);
    static float easeInOutSine(float value);

    // Not 0 at 0 and not 1 at 1: the ends are 2^-10 and 1 - 2^-10 (in-out: 2^-11 and 1 - 2^-11).
    static float easeInExpo(float value);
    static float easeOutExpo(float value);
    static float easeInOutExpo(float value);

    static float easeInCirc(float value);
    static float easeOutCirc(float value);
    static float easeInOutCirc(float value);

    // The only curve that clamps its argument to [0, 1].
    static float spring(float value);

    static float easeInBounce(float value);
    static float easeOutBounce(float value);
    static float easeInOutBounce(float value);

    static float easeInBack(float value);
    // The back curve with an explicit overshoot: t² × ((param + 1) × t − param).
    static float easeInBack(float value, float param);
    static float easeOutBack(float value);
    static float easeOutBackLess(float value);
    static float easeInOutBack(float value);

    static float easeInElastic(float value);
    static float easeOutElastic(float value);
    static float easeInOutElastic(float value);

    // 0 at both ends; amplitude × 2^(−10t) × sin(t × 2π / 0.3) in between.
    static float punch(float amplitude, float value);

    // p2 × t + p1 × (1 − t), per component; t is not clamped.
    static float Lerp(float p1, float p2, float t);
    static engine::Vec3 Lerp(const engine::Vec3& p1, const engine::Vec3& p2, float t);
    static engine::Color Lerp(const engine::Color& p1, const engine::Color& p2, float t);

    // A new function object bound to the curve named like pType (easeInBack: the one-argument
    // form); empty for a value outside 0 … 32.
    static DynamicEaseHandler GetDynamicEaseHandler(ANIMATIONTYPE pType);
    static DynamicEaseHandler GetDynamicEaseHandler(int pType);
};

}  // namespace auralume
