#include "engine/core/Random.h"

namespace engine {
namespace {

uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

uint64_t Rotl(uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}

}  // namespace

void Random::Seed(uint64_t seed) {
    for (auto& s : state_) s = SplitMix(seed);
}

// xoshiro256**
uint64_t Random::NextU64() {
    const uint64_t result = Rotl(state_[1] * 5, 7) * 9;
    const uint64_t t = state_[1] << 17;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = Rotl(state_[3], 45);
    return result;
}

float Random::Value() {
    return static_cast<float>(NextU64() >> 40) * 0x1.0p-24f;
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) -
                                                static_cast<int64_t>(minInclusive));
    // Rejection keeps the draw unbiased for spans that do not divide 2^64.
    const uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    uint64_t r;
    do {
        r = NextU64();
    } while (r >= limit);
    return static_cast<int>(static_cast<int64_t>(minInclusive) + static_cast<int64_t>(r % span));
}

float Random::Range(float min, float max) {
    const float u = static_cast<float>(NextU64() >> 40) * (1.0f / 16777215.0f);
    // In double: in float, max - min overflows for wide ranges (-FLT_MAX..FLT_MAX gave inf, or NaN
    // for u = 0) and the rounding of the span and of the sum can land one step above max. The
    // clamp keeps the documented bounds whatever the last rounding to float does.
    const double r = static_cast<double>(min) +
                     (static_cast<double>(max) - static_cast<double>(min)) * static_cast<double>(u);
    const float f = static_cast<float>(r);
    const float lo = min < max ? min : max;
    const float hi = min < max ? max : min;
    return f < lo ? lo : (f > hi ? hi : f);
}

}  // namespace engine
