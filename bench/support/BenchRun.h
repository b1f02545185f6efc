#pragma once

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/Engine.h"
#include "engine/platform/NativeAudioCapture.h"
#include "engine/platform/Platform.h"
#include "engine/platform/desktop/DesktopWindow.h"

// The harness the whole-app benchmarks share: an engine in a data folder of its own, with or
// without a window, a busy song, and medians of timed frames.
namespace auralume::bench {

// A loud, busy signal, so everything that follows the music moves each frame.
inline std::shared_ptr<engine::AudioClip> NoiseClip() {
    std::vector<float> pcm(48000 * 2 * 20);
    engine::Random random(3);
    for (float& s : pcm) s = random.Range(-0.6f, 0.6f);
    return engine::AudioClip::FromPCM("noise", 2, 48000, std::move(pcm));
}

inline double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
}

// The median of `frames` calls of frame(), in milliseconds.
template <typename Frame>
double TimeFrames(int frames, Frame frame) {
    std::vector<double> ms;
    ms.reserve(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i) {
        const auto start = std::chrono::steady_clock::now();
        frame();
        ms.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count());
    }
    return Median(std::move(ms));
}

// One engine for one measurement, torn down in order (window, quit path, folder) at the end.
struct BenchEngine {
    std::filesystem::path dir;
    std::unique_ptr<engine::Engine> engine;
    std::unique_ptr<engine::DesktopWindow> window;
    std::unique_ptr<engine::AudioSystem> audio;
    engine::UnavailableNativeAudioCapture capture;

    // Headless without window options; otherwise `window` is null when none could be opened.
    explicit BenchEngine(const std::string& tag,
                         std::optional<engine::DesktopWindowOptions> windowOptions = {}) {
        dir = std::filesystem::temp_directory_path() /
              ("auralume-bench-" + tag + "-" + std::to_string(getpid()));
        std::filesystem::create_directories(dir);
        engine::Log::SetEchoToStderr(false);
        engine = std::make_unique<engine::Engine>(
            engine::Engine::Options{dir, 7, !windowOptions.has_value()});
        if (windowOptions) window = engine::DesktopWindow::Create(*engine, *windowOptions);
    }
    ~BenchEngine() {
        window.reset();
        if (engine) engine->Shutdown();
        engine.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    BenchEngine(const BenchEngine&) = delete;
    BenchEngine& operator=(const BenchEngine&) = delete;
};

}  // namespace auralume::bench
