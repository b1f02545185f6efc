/*
 * Turns the progress of an animation into a blend factor, with one stateless function per curve.
 * The in forms start gently, the out forms mirror them as 1 - in(1 - t), and the in-out forms join
 * both at 0.5. GetDynamicEaseHandler picks a curve by number, and Lerp applies a factor to a pair
 * of values. Back, elastic and spring curves leave the 0 to 1 range on their way, so a receiver
 * has to cope with that.
 */
#include "src/toolkit/EaseType.h"

#include <math.h>
#include <cmath>

// Each operation is rounded to float on its own, as the single-precision formulas intend;
// no fused multiply-adds (clang on ARM would contract them by default).
#if defined(__clang__)
#pragma STDC FP_CONTRACT OFF
#endif

namespace auralume {

namespace {

constexpr float kPi = EaseType::PI;
constexpr float kTwoPi = 2.0f * kPi;

// Back overshoot 1.70158 and its in-out form 1.70158 × 1.525, as they stand.
constexpr float kBack = 1.70158f;
// Must stay exactly 1 above kBack: the difference is what makes the back curve end on 1. The other
// pairs below follow the same rule.
constexpr float kBackPlusOne = 2.70158f;
// The larger overshoot makes up for the halving in easeInOutBack, which so still swings about 10%
// past each end, as kBack does; kBackLess gives about 4%.
constexpr float kBackInOut = 2.5949094f;
constexpr float kBackInOutPlusOne = 3.5949094f;
constexpr float kBackLess = 1.05f;
constexpr float kBackLessPlusOne = 2.05f;

// Elastic period and its quarter.
constexpr float kElasticPeriod = 0.3f;
// Sets the sine to -1 where the exponential is 1, which brings easeInElastic to 1 at its end and
// starts easeOutElastic from 0.
constexpr float kElasticShift = 0.075f;

// 7.5625 is 2.75 squared, so the first arc of the bounce reaches 1 at t = 1 / 2.75.
constexpr float kBounce = 7.5625f;
constexpr float kBounceDivisor = 2.75f;

}  // namespace

float EaseType::linear(float value) {
    return value;
}

float EaseType::easeInQuad(float value) {
    return value * value;
}

float EaseType::easeOutQuad(float value) {
    // Equals 1 - (1 - t)²: 0.5 gives 0.75.
    return -value * (value - 2.0f);
}

float EaseType::easeInOutQuad(float value) {
    const float u = value * 2.0f;
    if (u < 1.0f) return 0.5f * u * u;
    // Both branches give 0.5 at u = 1; t = 0.75 gives u = 1.5 and a result of 0.875.
    return -0.5f * ((u - 1.0f) * (u - 3.0f) - 1.0f);
}

float EaseType::easeInCubic(float value) {
    return value * value * value;
}

float EaseType::easeOutCubic(float value) {
    // w runs from -1 to 0, so its cube does too, and adding 1 lifts it to 0 to 1.
    const float w = value - 1.0f;
    return w * w * w + 1.0f;
}

float EaseType::easeInOutCubic(float value) {
    const float u = value * 2.0f;
    if (u < 1.0f) return 0.5f * u * u * u;
    // Shifted so that the second half ends at w = 0: t = 0.75 gives w = -0.5 and 0.9375.
    const float w = u - 2.0f;
    return 0.5f * (w * w * w + 2.0f);
}

float EaseType::easeInQuart(float value) {
    return value * value * value * value;
}

float EaseType::easeOutQuart(float value) {
    const float w = value - 1.0f;
    // An even power loses the sign of w, hence the negation, which the cubic and quintic forms do
    // without.
    return -(w * w * w * w - 1.0f);
}

float EaseType::easeInOutQuart(float value) {
    const float u = value * 2.0f;
    if (u < 1.0f) return 0.5f * u * u * u * u;
    const float w = u - 2.0f;
    return -0.5f * (w * w * w * w - 2.0f);
}

float EaseType::easeInQint(float value) {
    return value * value * value * value * value;
}

float EaseType::easeOutQint(float value) {
    const float w = value - 1.0f;
    return w * w * w * w * w + 1.0f;
}

float EaseType::easeInOutQint(float value) {
    const float u = value * 2.0f;
    if (u < 1.0f) return 0.5f * u * u * u * u * u;
    const float w = u - 2.0f;
    return 0.5f * (w * w * w * w * w + 2.0f);
}

float EaseType::easeInSine(float value) {
    // A quarter of a cosine wave; easeInOutSine uses half a wave.
    return 1.0f - ::cosf(value * (kPi / 2.0f));
}

float EaseType::easeOutSine(float value) {
    return ::sinf(value * (kPi / 2.0f));
}

float EaseType::easeInOutSine(float value) {
    return -0.5f * (::cosf(kPi * value) - 1.0f);
}

float EaseType::easeInExpo(float value) {
    return ::exp2f(10.0f * (value - 1.0f));
}

float EaseType::easeOutExpo(float value) {
    return 1.0f - ::exp2f(-10.0f * value);
}

float EaseType::easeInOutExpo(float value) {
    const float u = value * 2.0f;
    if (u < 1.0f) return 0.5f * ::exp2f(10.0f * (u - 1.0f));
    // At u = 1 both powers are 1, so the branches meet at 0.5.
    return 0.5f * (2.0f - ::exp2f(-10.0f * (u - 1.0f)));
}

float EaseType::easeInCirc(float value) {
    // Beyond 1 the root of a negative number gives NaN, so the caller must keep the progress in
    // range.
    return -(::sqrtf(1.0f - value * value) - 1.0f);
}

float EaseType::easeOutCirc(float value) {
    const float w = value - 1.0f;
    return ::sqrtf(1.0f - w * w);
}

float EaseType::easeInOutCirc(float value) {
    const float u = value * 2.0f;
    if (u < 1.0f) return -0.5f * (::sqrtf(1.0f - u * u) - 1.0f);
    const float w = u - 2.0f;
    return 0.5f * (::sqrtf(1.0f - w * w) + 1.0f);
}

float EaseType::spring(float value) {
    // The clamp also protects powf, which gives NaN for a negative base with a fractional
    // exponent.
    const float c = engine::Clamp01(value);
    const float wave = ::sinf(kPi * c * (0.2f + 2.5f * c * c * c)) * ::powf(1.0f - c, 2.2f);
    // The wave dies out at 1, where the last factor is 1 as well. At 0.5 the result is already
    // about 1.05.
    return (c + wave) * (1.0f + 1.2f * (1.0f - c));
}

float EaseType::easeOutBounce(float value) {
    // Four parabolas, each touching 1 where it meets the next. The second is centred on 1.5 / 2.75
    // and 0.5 / 2.75 wide to each side: 7.5625 × (0.5 / 2.75)² is 0.25, and 0.75 more makes 1.
    const float t = value;
    if (t < 1.0f / kBounceDivisor) return kBounce * t * t;
    if (t < 2.0f / kBounceDivisor) {
        const float w = t - 1.5f / kBounceDivisor;
        return kBounce * w * w + 0.75f;
    }
    // The third threshold is compared in double precision, as the published equation has it.
    if (static_cast<double>(t) < 2.5 / 2.75) {
        const float w = t - 2.25f / kBounceDivisor;
        return kBounce * w * w + 0.9375f;
    }
    const float w = t - 2.625f / kBounceDivisor;
    return kBounce * w * w + 0.984375f;
}

float EaseType::easeInBounce(float value) {
    return 1.0f - easeOutBounce(1.0f - value);
}

float EaseType::easeInOutBounce(float value) {
    // Each half runs a whole bounce at half height: 0.25 takes easeOutBounce(0.5) = 0.765625 and
    // gives 0.1171875.
    if (value < 0.5f) return 0.5f * (1.0f - easeOutBounce(1.0f - value * 2.0f));
    return 0.5f * easeOutBounce(value * 2.0f - 1.0f) + 0.5f;
}

float EaseType::easeInBack(float value) {
    // Negative at first: 0.5 gives 0.25 × (1.35079 - 1.70158), about -0.088.
    return value * value * (kBackPlusOne * value - kBack);
}

float EaseType::easeInBack(float value, float param) {
    return value * value * ((param + 1.0f) * value - param);
}

float EaseType::easeOutBack(float value) {
    // Peaks at about 1.1 near t = 0.58, then settles on 1.
    const float w = value - 1.0f;
    return w * w * (kBackPlusOne * w + kBack) + 1.0f;
}

float EaseType::easeOutBackLess(float value) {
    const float w = value - 1.0f;
    return w * w * (kBackLessPlusOne * w + kBackLess) + 1.0f;
}

float EaseType::easeInOutBack(float value) {
    const float u = value * 2.0f;
    if (u < 1.0f) return 0.5f * u * u * (kBackInOutPlusOne * u - kBackInOut);
    const float w = u - 2.0f;
    return 0.5f * (w * w * (kBackInOutPlusOne * w + kBackInOut) + 2.0f);
}

float EaseType::easeInElastic(float value) {
    // The formula alone would give about -0.0005 here, so the start is set exactly.
    if (value == 0.0f) return 0.0f;
    if (value == 1.0f) return 1.0f;
    const float w = value - 1.0f;
    return -::exp2f(10.0f * w) * ::sinf((w - kElasticShift) * kTwoPi / kElasticPeriod);
}

float EaseType::easeOutElastic(float value) {
    if (value == 0.0f) return 0.0f;
    // The wave has not quite died out at 1: the formula would give about 1.0005.
    if (value == 1.0f) return 1.0f;
    return ::exp2f(-10.0f * value) * ::sinf((value - kElasticShift) * kTwoPi / kElasticPeriod) +
           1.0f;
}

float EaseType::easeInOutElastic(float value) {
    if (value == 0.0f) return 0.0f;
    const float t2 = value * 2.0f;
    if (t2 == 2.0f) return 1.0f;
    // u runs from -1 to 1; at 0 the sine is -1 and both branches give 0.5.
    const float u = t2 - 1.0f;
    const float a = (u - kElasticShift) * kTwoPi / kElasticPeriod;
    if (t2 < 1.0f) return -0.5f * ::exp2f(10.0f * u) * ::sinf(a);
    return 0.5f * ::exp2f(-10.0f * u) * ::sinf(a) + 1.0f;
}

float EaseType::punch(float amplitude, float value) {
    // Starts and ends at rest, so it suits an offset rather than a blend. At 1 the formula would
    // leave about 0.0008 of the amplitude.
    if (value == 0.0f || value == 1.0f) return 0.0f;
    return amplitude * ::exp2f(-10.0f * value) * ::sinf(value * kTwoPi / kElasticPeriod);
}

float EaseType::Lerp(float p1, float p2, float t) {
    // Overshoot carries through: Lerp(10, 20, 1.1) gives 21.
    return p2 * t + p1 * (1.0f - t);
}

engine::Vec3 EaseType::Lerp(const engine::Vec3& p1, const engine::Vec3& p2, float t) {
    return p2 * t + p1 * (1.0f - t);
}

engine::Color EaseType::Lerp(const engine::Color& p1, const engine::Color& p2, float t) {
    return p2 * t + p1 * (1.0f - t);
}

DynamicEaseHandler EaseType::GetDynamicEaseHandler(int pType) {
    using Curve = float (*)(float);
    // Indexed by the value of ANIMATIONTYPE, so the order must match the enum: 21 is linear, 22
    // spring. A missing entry at the end would compile and yield an empty handler.
    static constexpr Curve kCurves[kAnimationTypeCount] = {
        &EaseType::easeInQuad,
        &EaseType::easeOutQuad,
        &EaseType::easeInOutQuad,
        &EaseType::easeInCubic,
        &EaseType::easeOutCubic,
        &EaseType::easeInOutCubic,
        &EaseType::easeInQuart,
        &EaseType::easeOutQuart,
        &EaseType::easeInOutQuart,
        &EaseType::easeInQint,
        &EaseType::easeOutQint,
        &EaseType::easeInOutQint,
        &EaseType::easeInSine,
        &EaseType::easeOutSine,
        &EaseType::easeInOutSine,
        &EaseType::easeInExpo,
        &EaseType::easeOutExpo,
        &EaseType::easeInOutExpo,
        &EaseType::easeInCirc,
        &EaseType::easeOutCirc,
        &EaseType::easeInOutCirc,
        &EaseType::linear,
        &EaseType::spring,
        &EaseType::easeInBounce,
        &EaseType::easeOutBounce,
        &EaseType::easeInOutBounce,
        static_cast<Curve>(&EaseType::easeInBack),
        &EaseType::easeOutBack,
        &EaseType::easeOutBackLess,
        &EaseType::easeInOutBack,
        &EaseType::easeInElastic,
        &EaseType::easeOutElastic,
        &EaseType::easeInOutElastic,
    };
    // Calling an empty std::function throws, so callers with an unchecked number must test the
    // handler first.
    if (pType < 0 || pType >= kAnimationTypeCount) return {};
    return DynamicEaseHandler(kCurves[pType]);
}

DynamicEaseHandler EaseType::GetDynamicEaseHandler(ANIMATIONTYPE pType) {
    return GetDynamicEaseHandler(static_cast<int>(pType));
}

}  // namespace auralume
