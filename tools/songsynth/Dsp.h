#pragma once

#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

namespace songsynth {

inline constexpr int kRate = 32000;
inline constexpr double kTwoPi = 2.0 * std::numbers::pi;

inline double MidiToHz(double note) {
    return 440.0 * std::pow(2.0, (note - 69.0) / 12.0);
}

// Small and fully deterministic: the same seed renders the same song on every machine.
class Noise {
  public:
    explicit Noise(uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 1) {}
    // Uniform in [-1, 1).
    double Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 7;
        state_ ^= state_ << 17;
        return static_cast<double>(state_ >> 11) * (2.0 / 9007199254740992.0) - 1.0;
    }
    // Uniform integer in [0, n).
    int Below(int n) { return static_cast<int>((Next() * 0.5 + 0.5) * n) % n; }

  private:
    uint64_t state_;
};

// Chamberlin state-variable filter; stable for cutoffs well below a sixth of the rate.
class Svf {
  public:
    void Set(double cutoffHz, double q) {
        const double c = std::fmin(cutoffHz, kRate / 6.5);
        f_ = 2.0 * std::sin(std::numbers::pi * c / kRate);
        damp_ = 1.0 / std::fmax(q, 0.5);
    }
    double Low(double in) {
        Step(in);
        return low_;
    }
    double Band(double in) {
        Step(in);
        return band_;
    }
    double High(double in) {
        Step(in);
        return high_;
    }

  private:
    void Step(double in) {
        low_ += f_ * band_;
        high_ = in - low_ - damp_ * band_;
        band_ += f_ * high_;
    }
    double f_ = 0.1, damp_ = 1.0;
    double low_ = 0.0, band_ = 0.0, high_ = 0.0;
};

// A naive sawtooth with a light smoothing of the jump, which is enough at these pitches.
inline double Saw(double phase) {
    return 2.0 * (phase - std::floor(phase)) - 1.0;
}
inline double Square(double phase, double width = 0.5) {
    return phase - std::floor(phase) < width ? 1.0 : -1.0;
}
inline double Triangle(double phase) {
    const double p = phase - std::floor(phase);
    return 4.0 * std::fabs(p - 0.5) - 1.0;
}

// Attack, decay to sustain, release after `gate` seconds.
inline double Adsr(double t, double gate, double a, double d, double s, double r) {
    if (t < 0.0) return 0.0;
    double level;
    if (t < a)
        level = t / a;
    else if (t < a + d)
        level = 1.0 - (1.0 - s) * (t - a) / d;
    else
        level = s;
    if (t > gate) {
        const double atGate = Adsr(gate, gate + 1.0, a, d, s, r);
        level = atGate * std::fmax(0.0, 1.0 - (t - gate) / r);
    }
    return level;
}

// Stereo buffer of one bus.
struct Bus {
    std::vector<float> left, right;
    explicit Bus(size_t frames = 0) : left(frames, 0.0f), right(frames, 0.0f) {}
    size_t frames() const { return left.size(); }
    void Add(int64_t frame, double l, double r) {
        if (frame < 0 || static_cast<size_t>(frame) >= left.size()) return;
        left[static_cast<size_t>(frame)] += static_cast<float>(l);
        right[static_cast<size_t>(frame)] += static_cast<float>(r);
    }
};

// A plain Schroeder reverb: four combs and two allpasses per side, the right side detuned.
class Reverb {
  public:
    explicit Reverb(double size = 1.0);
    void Process(Bus& bus, double wet, double feedback);

  private:
    struct Line {
        std::vector<float> buffer;
        size_t index = 0;
        double lowState = 0.0;
    };
    std::vector<Line> combs_[2];
    std::vector<Line> allpasses_[2];
};

// A ping-pong echo with a darkening feedback path.
void PingPongDelay(Bus& bus, double seconds, double feedback, double wet);

}  // namespace songsynth
