// Per-frame cost of reducing audio to band values for the largest preset (1024 values into 256
// bands), with allocations counted per frame.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <new>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/platform/Engine.h"
#include "scene/MainScene.h"

// These replace the global allocator, so malloc and free pair up by design.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace {
// Counts calls to the operator new below. Relaxed order is enough, since the number guards no
// other data.
std::atomic<size_t> g_allocations{0};
}  // namespace

void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, so one byte is asked for instead and null can only mean failure.
    // The default array form of new forwards here, so vectors and arrays are counted too.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

static void BM_AnalyzeSound(benchmark::State& state, bool playing) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("auralume-bench-" + std::to_string(getpid()));
    engine::Log::SetEchoToStderr(false);
    engine::UnavailableNativeAudioCapture capture;
    {
        engine::Engine engine({dir, 1, true});
        auto audio = engine::AudioSystem::Install(engine, true);
        auralume::MainController& c = auralume::BuildMainScene(engine, capture);
        engine.RunFrame(1.0f / 60);
        c.InitializeAudioData(256, 1024);
        std::vector<float> pcm(48000 * 2 * 10);
        for (size_t i = 0; i < pcm.size(); ++i)
            pcm[i] = 0.3f * static_cast<float>((i * 7919) % 200) / 100.0f - 0.3f;
        c._AudioSource->clip = engine::AudioClip::FromPCM("noise", 2, 48000, pcm);
        c._AudioSource->Play();
        if (!playing) {
            // The capture case silences the source and supplies 1024 equal values directly,
            // matching the size passed to InitializeAudioData.
            c._AudioSource->Stop();
            c._NativeAudioData = std::vector<float>(1024, 0.2f);
        }
        // One more frame with the chosen input runs before the count is taken, keeping set-up
        // allocations out of the result.
        engine.RunFrame(1.0f / 60);
        const size_t before = g_allocations.load();
        for (auto _ : state) {
            c.AnalyzeSound();
            benchmark::DoNotOptimize(c._Sums.data());
        }
        // The average over the loop: 3000 allocations in 1000 iterations report 3.
        state.counters["allocs_per_frame"] =
            benchmark::Counter(static_cast<double>(g_allocations.load() - before) /
                               static_cast<double>(state.iterations()));
        engine.Shutdown();
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK_CAPTURE(BM_AnalyzeSound, played_audio, true);
BENCHMARK_CAPTURE(BM_AnalyzeSound, native_capture, false);

BENCHMARK_MAIN();
