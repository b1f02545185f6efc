// Each theme's per-frame cost of following the band values, and whole app frames with the bars and
// bloom at 1280x720 on a real window (run under Xvfb or on a desktop) against an empty frame (one
// camera clearing) in the same run; the ratios are printed at the end. The GPU is waited for every
// frame.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "bench/support/BenchRun.h"
#include "bench/support/FrameRatioReporter.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/Engine.h"
#include "engine/platform/desktop/DesktopWindow.h"
#include "engine/render/Camera.h"
#include "engine/render/PostProcessVolume.h"
#include "engine/render/RenderSystem.h"
#include "scene/MainScene.h"
#include "scene/visualizers/Catalogue.h"
#include "src/looks/ThemeThumbnails.h"
#include "src/visualizers/SliderSetVisualizer.h"

namespace {

constexpr float kStep = 1.0f / 60.0f;

// The whole app, with the controller it was built around.
struct App : auralume::bench::BenchEngine {
    using BenchEngine::BenchEngine;
    auralume::MainController* controller = nullptr;
};

// The whole app with a song playing and the given combined theme; with a window when asked.
std::unique_ptr<App> OpenApp(int theme, bool withWindow, bool bloom) {
    std::optional<engine::DesktopWindowOptions> options;
    if (withWindow) {
        options.emplace();
        options->vsync = false;
        options->title = "looks bench";
    }
    auto a = std::make_unique<App>(withWindow ? "looks-window" : "looks-headless", options);
    if (withWindow && !a->window) return nullptr;
    a->audio = engine::AudioSystem::Install(*a->engine, true);
    a->controller = &auralume::BuildMainScene(*a->engine, a->capture);
    if (theme >= 0) {
        a->engine->RunFrame(kStep);
        const auto [visualizer, preset] =
            a->controller->_AllThemeData.at(static_cast<size_t>(theme));
        a->controller->BtnClicked_ThemeCombined(visualizer, preset, theme, true);
        auto* sliders = dynamic_cast<auralume::SliderSetVisualizer*>(a->controller->_Visualizer);
        if (sliders) sliders->OnSliderGlowChanged(bloom ? 0.2f : 0.0f);
        a->controller->_AudioSource->clip = auralume::bench::NoiseClip();
        a->controller->_AudioSource->loop = true;
        a->controller->_AudioSource->Play();
    }
    for (int i = 0; i < 60; ++i) a->engine->RunFrame(kStep);
    // Unheld frames: the figure is the work, not the wait for the next 60 Hz slot.
    a->engine->scene().time().targetFrameRate = -1;
    if (a->window) a->window->renderer().WaitForGpu();
    return a;
}

// SetData of a theme's visualizer with as many band values as its preset asked for.
void BM_SetData(benchmark::State& state) {
    auto app = OpenApp(static_cast<int>(state.range(0)), false, false);
    auralume::Visualizer* visualizer = app->controller->_Visualizer;
    if (!visualizer) {
        state.SkipWithError("no visualizer");
        return;
    }
    std::vector<float> data(static_cast<size_t>(app->controller->_NumSamples));
    engine::Random random(5);
    for (float& v : data) v = random.Range(0.0f, 400.0f);
    for (auto _ : state) {
        visualizer->SetData(data);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(data.size()));
    state.counters["bands"] = static_cast<double>(data.size());
}

// An empty frame: one camera clearing a window of the same size.
std::unique_ptr<App> OpenEmpty() {
    engine::DesktopWindowOptions options;
    options.vsync = false;
    auto a = std::make_unique<App>("looks-empty", options);
    if (!a->window) return nullptr;
    a->engine->scene().CreateObject("Camera").AddComponent<engine::Camera>();
    for (int i = 0; i < 30; ++i) a->engine->RunFrame(kStep);
    return a;
}

enum class Frame { Empty, Row, Ring, RowNoBloom };

void BM_Frame(benchmark::State& state, Frame kind) {
    std::unique_ptr<App> app = kind == Frame::Empty ? OpenEmpty()
                                                    : OpenApp(kind == Frame::Ring ? 1 : 0, true,
                                                              kind != Frame::RowNoBloom);
    if (!app) {
        state.SkipWithError("no window (is DISPLAY set?)");
        return;
    }
    const engine::RenderSystem& renderer = app->window->renderer();
    for (auto _ : state) {
        app->engine->RunFrame(kStep);
        renderer.WaitForGpu();
    }
    state.counters["draws"] = renderer.stats().drawCalls;
}
// One theme picture made offscreen (a copy of the template, 24 frames of song, a 256x144 render
// and the read-back): the work one start-up frame takes on when a picture is missing.
void BM_ThemePicture(benchmark::State& state) {
    auto app = OpenApp(-1, true, true);
    if (!app) {
        state.SkipWithError("no window (is DISPLAY set?)");
        return;
    }
    auralume::MainController& c = *app->controller;
    auto song = auralume::bench::NoiseClip();
    auralume::ThumbnailStudio studio(c);
    auto* renderer = app->engine->scene().GetService<engine::RenderSystem>();
    for (auto _ : state) {
        const auto [visualizer, preset] = c._AllThemeData.at(static_cast<size_t>(state.range(0)));
        auto picture = studio.Render(c._AllVisualizers.at(static_cast<size_t>(visualizer)), preset,
                                     c._GradientPresets.front(), *song, 5.0, *renderer);
        benchmark::DoNotOptimize(picture);
        // The live frame that follows draws at the window's size again.
        app->engine->RunFrame(kStep);
        renderer->WaitForGpu();
    }
}

// The frame benchmarks, then the per-theme ones, which take every theme of the catalogue.
void RegisterBenchmarks() {
    using auralume::bench::RegisterFrameBenchmark;
    RegisterFrameBenchmark("empty", 2.0, BM_Frame, Frame::Empty);
    RegisterFrameBenchmark("bars_row_bloom", 2.0, BM_Frame, Frame::Row);
    RegisterFrameBenchmark("bars_ring_bloom", 2.0, BM_Frame, Frame::Ring);
    RegisterFrameBenchmark("bars_row_no_bloom", 2.0, BM_Frame, Frame::RowNoBloom);
    const int themes = auralume::ThemeCount(auralume::VisualizerCatalogue());
    auto* setData = benchmark::RegisterBenchmark("BM_SetData", BM_SetData);
    auto* picture = benchmark::RegisterBenchmark("BM_ThemePicture", BM_ThemePicture);
    for (int theme = 0; theme < themes; ++theme) {
        setData->Arg(theme);
        picture->Arg(theme);
    }
    setData->ArgNames({"theme"})->Unit(benchmark::kMicrosecond);
    picture->ArgNames({"theme"})->Unit(benchmark::kMillisecond)->UseRealTime();
}

}  // namespace

int main(int argc, char** argv) {
    RegisterBenchmarks();
    return auralume::bench::RunWithFrameRatios(argc, argv);
}
