#pragma once

#include <vector>

namespace engine {

struct CurveKey {
    float time = 0.0f;
    float value = 0.0f;
};

// A piecewise linear curve over [0, 1] (width along a line, size over a particle's life).
// Keys must be sorted by time; outside them the end values hold. No keys: the constant value.
struct Curve {
    std::vector<CurveKey> keys;
    float constant = 1.0f;

    static Curve Constant(float v) { return Curve{{}, v}; }
    static Curve Linear(float start, float end) {
        return Curve{{{0.0f, start}, {1.0f, end}}, 1.0f};
    }

    // Start at 0, end at 1, reusing the key storage: cheap to call every frame.
    void SetLinear(float start, float end) {
        keys.resize(2);
        keys[0] = {0.0f, start};
        keys[1] = {1.0f, end};
    }

    float Evaluate(float t) const;
};

}  // namespace engine
