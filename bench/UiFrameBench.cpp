// The UI's share of a frame for the whole interface (the bar, the sub-panels, the song list
// open with a 20,000-row virtualized list scrolling every frame): the layout pass and the draw
// list build, headless, at 1280 x 720 and 2560 x 1440; and the two alone for the bar with the
// list closed.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/platform/Engine.h"
#include "engine/ui/ListView.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "scene/MainScene.h"
#include "scene/ui/UiKit.h"
#include "src/core/MainController.h"

namespace {

constexpr float kStep = 1.0f / 60.0f;
constexpr size_t kRows = 20000;

// Keeps one headless app alive for a benchmark. The list pointer is not owned: it refers to a
// component in the engine's scene and stays null when the app is opened without a list.
struct App {
    std::filesystem::path dir;
    std::unique_ptr<engine::Engine> engine;
    std::unique_ptr<engine::AudioSystem> audio;
    engine::UnavailableNativeAudioCapture capture;
    engine::ui::ScrollView* list = nullptr;

    // The engine is shut down and destroyed here, before the members go, so the audio system and
    // the capture handed to the scene outlive it.
    ~App() {
        if (engine) engine->Shutdown();
        engine.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

// The app's interface with a panel holding a list of 20,000 titles, built like a song list.
std::unique_ptr<App> OpenApp(int width, int height, bool withList) {
    auto a = std::make_unique<App>();
    a->dir =
        std::filesystem::temp_directory_path() / ("auralume-uibench-" + std::to_string(::getpid()));
    engine::Log::SetEchoToStderr(false);
    a->engine = std::make_unique<engine::Engine>(engine::Engine::Options{a->dir, 7, true});
    // Set before the scene is built and its first frames run, so they already see the benchmarked
    // size.
    a->engine->platform().screen = {width, height};
    a->audio = engine::AudioSystem::Install(*a->engine, true);
    auralume::MainController& c = auralume::BuildMainScene(*a->engine, a->capture);
    for (int i = 0; i < 3; ++i) a->engine->RunFrame(kStep);
    // Without the list, the interface as built is the whole subject.
    if (!withList) return a;

    engine::GameObject* canvas = a->engine->scene().Find("Canvas");
    engine::GameObject& panel = auralume::uikit::SubPanel(*canvas, "BenchList", "Songs");
    auralume::uikit::Rect(panel).sizeDelta = {560.0f, 430.0f};
    engine::GameObject& view = auralume::uikit::Node(panel, "View");
    auralume::uikit::Fill(view, 12, 12, 12, 48);
    auto& scroll = view.AddComponent<engine::ui::ScrollView>();
    engine::GameObject& content = auralume::uikit::Node(view, "Content");
    scroll.content = &auralume::uikit::Rect(content);
    auto& list = view.AddComponent<engine::ui::ListView>();
    // At 36 units a row, 20,000 rows come to 720,000 units of scrolling content.
    list.itemExtent = 36.0f;
    // Builds a cell's parts once, with an empty title; bindCell fills it in for a given row. The
    // two agree on the child's name, "Title".
    list.createCell = [](engine::GameObject& parent) -> engine::GameObject& {
        engine::GameObject& cell = auralume::uikit::Node(parent, "Cell");
        auralume::uikit::Background(cell, auralume::uikit::kPanelRaised);
        auralume::uikit::Label(cell, "Title", "", 16.0f, auralume::uikit::kText,
                               engine::ui::TextAlignment::Left);
        auralume::uikit::IconButton(cell, "Remove", "icon_close", 30.0f);
        return cell;
    };
    // Gives a cell the text of its row, so a reused cell shows new words. Row 100 becomes "Artist
    // 3 - Song number 100", as 100 % 97 is 3.
    list.bindCell = [](engine::GameObject& cell, size_t row) {
        engine::GameObject* title = cell.Find("Title");
        auto* text = title ? title->GetComponent<engine::ui::Text>() : nullptr;
        if (text)
            text->text =
                "Artist " + std::to_string(row % 97) + " - Song number " + std::to_string(row);
    };
    // Comes after the row height and both callbacks, so they are in place once the list has rows
    // to show.
    list.SetItemCount(kRows);
    panel.SetActive(true);
    c._Panel_UI->SetActive(true);
    a->list = &scroll;
    // Runs frames with the list open before any timing, to keep the work of opening it out of the
    // measured loop.
    for (int i = 0; i < 3; ++i) a->engine->RunFrame(kStep);
    return a;
}

// The first argument is the width, the second says whether the list is open. The height follows at
// 16:9: 1280 gives 720 and 2560 gives 1440, both without remainder.
void BM_UiLayoutAndDrawList(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0));
    const int height = width * 9 / 16;
    const bool withList = state.range(1) != 0;
    auto app = OpenApp(width, height, withList);
    engine::ui::UiSystem& ui = app->engine->ui();
    engine::Scene& scene = app->engine->scene();
    // The loop calls the layout directly instead of running engine frames, so the size is handed
    // to the UI here.
    ui.SetScreenSize({static_cast<float>(width), static_cast<float>(height)});
    float position = 1.0f;
    size_t quads = 0;
    for (auto _ : state) {
        // A steady scroll through the list, a few rows a frame, so cells move and rebind.
        if (app->list) {
            // With 20,000 rows this moves about one row per iteration, and the whole list takes
            // about 20,000 iterations.
            position -= 0.00005f;
            // Jumps back to the starting end, so the scroll can go on for as many iterations as
            // the benchmark library chooses.
            if (position < 0.0f) position = 1.0f;
            app->list->SetVerticalNormalizedPosition(position);
        }
        // The layout comes first because the draw list is built from its result.
        ui.Layout(scene);
        quads = ui.BuildDrawList().quadCount();
        benchmark::DoNotOptimize(quads);
    }
    // Read after the loop, so the counters describe the last iteration and add nothing to the
    // time.
    state.counters["nodes"] = static_cast<double>(ui.nodes().size());
    state.counters["quads"] = static_cast<double>(quads);
    state.counters["batches"] = static_cast<double>(ui.drawList().batches().size());
}
// Two sizes with the list open, then the smaller one with it closed; comparing the two 1280 runs
// shows what the list adds.
BENCHMARK(BM_UiLayoutAndDrawList)
    ->Args({1280, 1})
    ->Args({2560, 1})
    ->Args({1280, 0})
    ->ArgNames({"width", "list"})
    ->Unit(benchmark::kMicrosecond);

// The list is open but nothing scrolls between iterations, so this times repeated layouts of an
// unchanged interface.
void BM_UiLayoutOnly(benchmark::State& state) {
    auto app = OpenApp(1280, 720, true);
    engine::ui::UiSystem& ui = app->engine->ui();
    engine::Scene& scene = app->engine->scene();
    for (auto _ : state) ui.Layout(scene);
    state.counters["nodes"] = static_cast<double>(ui.nodes().size());
}
BENCHMARK(BM_UiLayoutOnly)->Unit(benchmark::kMicrosecond);

void BM_UiDrawListOnly(benchmark::State& state) {
    auto app = OpenApp(1280, 720, true);
    engine::ui::UiSystem& ui = app->engine->ui();
    // One layout outside the timed loop gives the draw list its input; each iteration then
    // rebuilds from that same layout.
    ui.Layout(app->engine->scene());
    // Using the quad count keeps the compiler from dropping the result.
    for (auto _ : state) benchmark::DoNotOptimize(ui.BuildDrawList().quadCount());
}
BENCHMARK(BM_UiDrawListOnly)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
