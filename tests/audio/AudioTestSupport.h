#pragma once

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Scene.h"

namespace audiotest {

// Left and right differ (frequency and level) so a swapped or wrong channel shows.
inline float Tone(int64_t frame, int channel, int rate) {
    const double f = channel == 0 ? 440.0 : 1000.0;
    const double a = channel == 0 ? 0.8 : 0.5;
    return static_cast<float>(a * std::sin(2.0 * std::numbers::pi * f * frame / rate));
}

inline std::shared_ptr<engine::AudioClip> ToneClip(int channels, int rate, int64_t frames) {
    std::vector<float> data;
    data.reserve(static_cast<size_t>(frames * channels));
    for (int64_t i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c) data.push_back(Tone(i, c, rate));
    return engine::AudioClip::FromPCM("tone", channels, rate, std::move(data));
}

// A headless audio system with one source on one object; frames are pulled by hand.
struct HeadlessAudio {
    engine::Scene scene;
    std::unique_ptr<engine::AudioSystem> audio = engine::AudioSystem::Create(scene, true);
    engine::AudioSource& source = scene.CreateObject("speaker").AddComponent<engine::AudioSource>();

    std::vector<float> Output(size_t n, int channel) const {
        std::vector<float> out(n, -9.0f);
        source.GetOutputData(out, channel);
        return out;
    }
};

}  // namespace audiotest
