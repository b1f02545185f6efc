/*
 * Synthesizes single notes and hits, each computed sample by sample and added to a bus from frame
 * `start`. Oscillators, filters and envelopes are local to a call, so notes can overlap freely;
 * only the Noise passed in carries state from one hit to the next. Phases count cycles, not
 * radians. Voices shaped by Adsr run longer than `seconds`, by a little more than their release,
 * so that the envelope reaches zero before the loop ends.
 */
#include "tools/songsynth/Instruments.h"

#include <algorithm>

namespace songsynth {
namespace {

int64_t Frames(double seconds) {
    return static_cast<int64_t>(seconds * kRate);
}

// Constant-power panning, scaled so that the centre leaves the level alone: pan 0 gives 1 on both
// sides, and pan -1 gives 1.41 left and 0 right. Values outside -1..1 are clamped.
void PanGains(double pan, double& l, double& r) {
    const double angle = (std::clamp(pan, -1.0, 1.0) + 1.0) * std::numbers::pi / 4.0;
    l = std::cos(angle) * std::numbers::sqrt2;
    r = std::sin(angle) * std::numbers::sqrt2;
}

}  // namespace

void Kick(Bus& bus, int64_t start, double velocity, double punch) {
    double phase = 0.0;
    const int64_t n = Frames(0.45);
    for (int64_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double f = 44.0 + 120.0 * punch * std::exp(-t * 28.0);
        // The pitch falls from 164 Hz to 44 Hz at punch 1, so the phase has to be summed per
        // frame; multiplying the current frequency by t would bend the sweep.
        phase += f / kRate;
        const double body = std::sin(kTwoPi * phase) * std::exp(-t * 7.0);
        const double click = t < 0.004 ? (1.0 - t / 0.004) * 0.6 : 0.0;
        // Velocity is applied after tanh, so a softer kick keeps the same distortion and only gets
        // quieter.
        const double s = std::tanh((body + click) * 1.6) * velocity;
        bus.Add(start + i, s, s);
    }
}

void Snare(Bus& bus, int64_t start, double velocity, Noise& noise) {
    Svf hp;
    hp.Set(1800.0, 0.8);
    double phase = 0.0;
    const int64_t n = Frames(0.32);
    for (int64_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kRate;
        phase += (180.0 + 60.0 * std::exp(-t * 40.0)) / kRate;
        const double tone = std::sin(kTwoPi * phase) * std::exp(-t * 22.0) * 0.55;
        const double rattle = hp.High(noise.Next()) * std::exp(-t * 13.0) * 0.7;
        const double s = (tone + rattle) * velocity;
        bus.Add(start + i, s * 1.05, s * 0.95);
    }
}

void Clap(Bus& bus, int64_t start, double velocity, Noise& noise) {
    Svf bp;
    bp.Set(1400.0, 1.4);
    const int64_t n = Frames(0.3);
    for (int64_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kRate;
        // Three quick bursts, then the tail: hands that do not quite meet.
        const double burst = std::fmod(t, 0.011) < 0.006 && t < 0.033 ? 1.0 : 0.0;
        const double env = t < 0.033 ? burst * 0.9 : std::exp(-(t - 0.033) * 16.0);
        const double s = bp.Band(noise.Next()) * env * velocity * 1.6;
        bus.Add(start + i, s * 0.9, s * 1.1);
    }
}

void HiHat(Bus& bus, int64_t start, double velocity, bool open, double pan, Noise& noise) {
    Svf hp;
    hp.Set(open ? 6500.0 : 7500.0, 0.7);
    double l, r;
    PanGains(pan, l, r);
    // A closed hat dies away about six times faster than an open one and stops after 80 ms.
    const double decay = open ? 9.0 : 55.0;
    const int64_t n = Frames(open ? 0.35 : 0.08);
    for (int64_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double s = hp.High(noise.Next()) * std::exp(-t * decay) * velocity * 0.3;
        bus.Add(start + i, s * l, s * r);
    }
}

void Crash(Bus& bus, int64_t start, double velocity, Noise& noise) {
    Svf hp;
    hp.Set(4200.0, 0.6);
    Svf hp2;
    hp2.Set(5200.0, 0.6);
    const int64_t n = Frames(2.5);
    for (int64_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double env = std::exp(-t * 1.8) * velocity * 0.28;
        // Each side filters its own noise draws, which makes the crash wide.
        bus.Add(start + i, hp.High(noise.Next()) * env, hp2.High(noise.Next()) * env);
    }
}

void Shaker(Bus& bus, int64_t start, double velocity, Noise& noise) {
    Svf bp;
    bp.Set(5200.0, 1.2);
    const int64_t n = Frames(0.09);
    for (int64_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kRate;
        // The 12 ms ramp softens the onset, for a brush of sound and not a click.
        const double env = std::min(1.0, t / 0.012) * std::exp(-t * 38.0);
        const double s = bp.Band(noise.Next()) * env * velocity * 0.5;
        bus.Add(start + i, s * 0.7, s * 1.2);
    }
}

void Bass(Bus& bus, int64_t start, double seconds, double midi, double velocity, double bright) {
    const double f = MidiToHz(midi);
    Svf lp;
    double phase = 0.0, sub = 0.0;
    const int64_t n = Frames(seconds + 0.06);
    for (int64_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kRate;
        // The filter closes as the note decays, from 180 + 1400 * bright Hz toward 180 Hz.
        // Updating it every 16 frames, or 0.5 ms, saves a sine and an exponential on the frames
        // between.
        if (i % 16 == 0) lp.Set(180.0 + 1400.0 * bright * std::exp(-t * 9.0), 1.4);
        phase += f / kRate;
        sub += f / kRate;
        const double env = Adsr(t, seconds, 0.004, 0.12, 0.75, 0.05);
        // The sine at the note's own pitch bypasses the filter, so the low end stays when the
        // sawtooth darkens.
        const double s =
            (lp.Low(Saw(phase) * 0.7) + std::sin(kTwoPi * sub) * 0.55) * env * velocity;
        bus.Add(start + i, s, s);
    }
}

void WobbleBass(Bus& bus, int64_t start, double seconds, double midi, double velocity,
                double wobblesPerSecond) {
    const double f = MidiToHz(midi);
    Svf lpL, lpR;
    double a = 0.0, b = 0.0, c = 0.0, sub = 0.0;
    const int64_t n = Frames(seconds + 0.05);
    for (int64_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kRate;
        if (i % 8 == 0) {
            // Starts at 0, so each note opens from a closed filter. Squaring holds the cutoff low
            // for longer: halfway, at 0.5, it is 150 + 2600 * 0.25 = 800 Hz, against 2750 Hz at
            // the peak.
            const double lfo = 0.5 - 0.5 * std::cos(kTwoPi * wobblesPerSecond * t);
            const double cutoff = 150.0 + 2600.0 * lfo * lfo;
            lpL.Set(cutoff, 3.2);
            lpR.Set(cutoff * 1.07, 3.2);
        }
        a += f / kRate;
        b += f * 1.007 / kRate;
        c += f * 0.5 / kRate;
        sub += f / kRate;
        const double env = Adsr(t, seconds, 0.006, 0.05, 0.9, 0.04);
        const double raw = Saw(a) * 0.5 + Square(b, 0.4) * 0.35 + Saw(c) * 0.3;
        const double s = std::sin(kTwoPi * sub) * 0.45;
        // Only the filtered part is distorted and differs between the sides; the sine is added
        // afterwards, equal on both.
        const double l = std::tanh(lpL.Low(raw) * 2.2) * 0.55 + s;
        const double r = std::tanh(lpR.Low(raw) * 2.2) * 0.55 + s;
        bus.Add(start + i, l * env * velocity, r * env * velocity);
    }
}

void Pad(Bus& bus, int64_t start, double seconds, double midi, double velocity, double cutoff) {
    const double f = MidiToHz(midi);
    Svf lpL, lpR;
    lpL.Set(cutoff, 0.9);
    lpR.Set(cutoff, 0.9);
    // Different starting phases keep the four detuned sawtooths from jumping together at the
    // onset.
    double p1 = 0.0, p2 = 0.13, p3 = 0.41, p4 = 0.77;
    const int64_t n = Frames(seconds + 0.9);
    for (int64_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kRate;
        p1 += f * 0.9962 / kRate;
        p2 += f * 1.0041 / kRate;
        p3 += f * 1.0023 / kRate;
        p4 += f * 0.9979 / kRate;
        const double env = Adsr(t, seconds, 0.35, 0.6, 0.8, 0.85) * velocity * 0.22;
        const double l = lpL.Low(Saw(p1) + Saw(p3) * 0.7);
        const double r = lpR.Low(Saw(p2) + Saw(p4) * 0.7);
        bus.Add(start + i, l * env, r * env);
    }
}

void Keys(Bus& bus, int64_t start, double seconds, double midi, double velocity) {
    const double f = MidiToHz(midi);
    const int64_t n = Frames(seconds + 0.8);
    for (int64_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double env = Adsr(t, seconds, 0.003, 1.4, 0.25, 0.7) * velocity * 0.4;
        const double tine = std::sin(kTwoPi * f * 4.0 * t) * std::exp(-t * 9.0) * 0.25;
        // Phase modulation by a sine of the same pitch, which adds harmonics to the plain tone.
        const double body = std::sin(kTwoPi * f * t + 0.8 * std::sin(kTwoPi * f * t));
        const double tremolo = 1.0 + 0.12 * std::sin(kTwoPi * 4.2 * t);
        const double s = (body * 0.8 + tine) * env;
        // The right side gets the mirrored tremolo, so the two gains always add up to 2 and the
        // sound sways between the speakers at a steady level.
        bus.Add(start + i, s * tremolo, s * (2.0 - tremolo));
    }
}

void Pluck(Bus& bus, int64_t start, double seconds, double midi, double velocity, double pan) {
    const double f = MidiToHz(midi);
    Svf lp;
    double phase = 0.0;
    double l, r;
    PanGains(pan, l, r);
    // `seconds` only sets how long the loop runs, at most 0.9 s in all; the decay rate is the same
    // for short and long notes.
    const int64_t n = Frames(std::min(seconds, 0.6) + 0.3);
    for (int64_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kRate;
        if (i % 16 == 0) lp.Set(400.0 + 5200.0 * std::exp(-t * 14.0), 1.1);
        phase += f / kRate;
        const double env = std::exp(-t * 7.5) * std::min(1.0, t / 0.002) * velocity * 0.35;
        const double s = lp.Low(Saw(phase) * 0.6 + Square(phase * 2.0, 0.3) * 0.25) * env;
        bus.Add(start + i, s * l, s * r);
    }
}

void Lead(Bus& bus, int64_t start, double seconds, double midi, double velocity, int wave) {
    const double f = MidiToHz(midi);
    Svf lp;
    lp.Set(wave == 2 ? 2200.0 : 3400.0, 1.0);
    double phase = 0.0, phase2 = 0.25;
    const int64_t n = Frames(seconds + 0.25);
    for (int64_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kRate;
        // Vibrato that creeps in on held notes, as a player would.
        const double vib = 1.0 + 0.004 * std::min(1.0, t * 2.0) * std::sin(kTwoPi * 5.3 * t);
        phase += f * vib / kRate;
        phase2 += f * vib * 1.006 / kRate;
        double raw;
        // Any wave other than 0 or 1 lands in the triangle branch, whereas the darker filter and
        // the slower attack need exactly 2.
        if (wave == 0)
            raw = Square(phase, 0.35) * 0.5 + Saw(phase2) * 0.3;
        else if (wave == 1)
            raw = Saw(phase) * 0.5 + Saw(phase2) * 0.5;
        else
            raw = Triangle(phase) * 0.8 + std::sin(kTwoPi * phase2 * 2.0) * 0.12;
        const double env = Adsr(t, seconds, wave == 2 ? 0.04 : 0.01, 0.2, 0.7, 0.18);
        const double s = lp.Low(raw) * env * velocity * 0.32;
        bus.Add(start + i, s, s);
    }
}

void Riser(Bus& bus, int64_t start, double seconds, double velocity, Noise& noise) {
    Svf bpL, bpR;
    const int64_t n = Frames(seconds);
    for (int64_t i = 0; i < n; ++i) {
        // Progress from 0 to just under 1. Loudness and cutoff both follow its square, so most of
        // the rise comes late, and the sound stops at its peak without a release. With zero frames
        // the loop never runs, so n is not divided by.
        const double p = static_cast<double>(i) / static_cast<double>(n);
        if (i % 16 == 0) {
            bpL.Set(300.0 + 4200.0 * p * p, 2.5);
            bpR.Set(320.0 + 4300.0 * p * p, 2.5);
        }
        const double env = p * p * velocity * 0.5;
        bus.Add(start + i, bpL.Band(noise.Next()) * env, bpR.Band(noise.Next()) * env);
    }
}

}  // namespace songsynth
