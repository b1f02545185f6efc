/*
 * Evaluates a curve by finding the two keys around t and blending their values linearly.
 */
#include "engine/render/Curve.h"

#include <cstddef>

namespace engine {

float Curve::Evaluate(float t) const {
    if (keys.empty()) return constant;
    // Negated so that NaN takes the first value too, instead of falling through the comparisons
    // below.
    if (!(t > keys.front().time)) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    for (std::size_t i = 1; i < keys.size(); ++i) {
        const CurveKey& b = keys[i];
        if (t > b.time) continue;
        const CurveKey& a = keys[i - 1];
        const float span = b.time - a.time;
        return span > 0.0f ? a.value + (b.value - a.value) * ((t - a.time) / span) : b.value;
    }
    return keys.back().value;
}

}  // namespace engine
