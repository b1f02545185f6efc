#pragma once

namespace auralume {

// A spectral peak: the magnitude of an FFT bin and the bin's index (−1: none).
struct Peak {
    float amplitude = 0.0f;
    int index = -1;
};

// Orders peaks loudest first.
struct AmpComparer {
    bool operator()(const Peak& a, const Peak& b) const { return a.amplitude > b.amplitude; }
};

}  // namespace auralume
