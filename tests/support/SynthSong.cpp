/*
 * Computes a song sample by sample from the time alone, plus a noise generator with a fixed seed,
 * so equal lengths give equal samples.
 */
#include "tests/support/SynthSong.h"

#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace auralume::testing {

std::shared_ptr<engine::AudioClip> MakeSynthSong(float seconds) {
    constexpr int kRate = 48000;
    constexpr float kTau = 2.0f * std::numbers::pi_v<float>;
    const float beat = 60.0f / 128.0f;
    const int frames = static_cast<int>(seconds * kRate);
    const float bassNotes[4] = {55.0f, 55.0f, 65.41f, 49.0f};
    const float chordRoots[4] = {220.0f, 220.0f, 261.63f, 196.0f};
    std::vector<float> pcm(static_cast<size_t>(frames) * 2);
    uint32_t noise = 12345;
    for (int i = 0; i < frames; ++i) {
        const float t = static_cast<float>(i) / kRate;
        const float inBeat = std::fmod(t, beat);
        // A beat lasts 0.46875 s and a bar 1.875 s, so the four notes repeat every 7.5 s; t = 8 is
        // back in bar 0.
        const int bar = static_cast<int>(t / (beat * 4.0f)) % 4;
        // Kick: a falling sine with a fast decay.
        const float kick =
            std::sin(kTau * (50.0f * inBeat + 90.0f * (1.0f - std::exp(-inBeat * 30.0f)) / 30.0f)) *
            std::exp(-inBeat * 9.0f);
        noise = noise * 1664525u + 1013904223u;
        // The top 24 bits divided by 2^23, less 1, give noise in [-1, 1).
        const float white = static_cast<float>(noise >> 8) / 8388608.0f - 1.0f;
        const float offBeat = std::fmod(t + beat * 0.5f, beat);
        const float hat = white * std::exp(-offBeat * 40.0f);
        const float bass =
            std::sin(kTau * bassNotes[bar] * t) * (0.6f + 0.4f * std::exp(-inBeat * 4.0f));
        float pad = 0.0f;
        // The ratios make a major chord: 220, 277.2 and 330 Hz.
        for (float ratio : {1.0f, 1.26f, 1.5f}) pad += std::sin(kTau * chordRoots[bar] * ratio * t);
        const float swell = 0.5f + 0.5f * std::sin(kTau * t / (beat * 8.0f));
        // The weights add up to at most 0.45 + 0.12 + 0.25 + 3 × 0.06 = 1, so the output stays
        // within tanh(1.6), about 0.92.
        const float mono = 0.45f * kick + 0.12f * hat + 0.25f * bass + 0.06f * pad * swell;
        // Soft-clipped to the loudness of a mastered song.
        const float out = std::tanh(1.6f * mono);
        pcm[static_cast<size_t>(i) * 2] = out;
        pcm[static_cast<size_t>(i) * 2 + 1] = out;
    }
    return engine::AudioClip::FromPCM("synth song", 2, kRate, pcm);
}

}  // namespace auralume::testing
