#pragma once

#include <cstdint>

namespace engine {

// Deterministic across platforms and library versions (std distributions are not), so a seed
// reproduces a run anywhere.
class Random {
  public:
    explicit Random(uint64_t seed = 0x5eed) { Seed(seed); }

    void Seed(uint64_t seed);
    uint64_t NextU64();
    // Uniform in [0, 1).
    float Value();
    // Uniform integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    int Range(int minInclusive, int maxExclusive);
    // Uniform float in [min, max].
    float Range(float min, float max);

  private:
    uint64_t state_[4]{};
};

}  // namespace engine
