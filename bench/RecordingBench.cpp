// What screen recording costs the visuals: frame time at 1280x720 on a real window (Xvfb or a
// desktop) of the render tests' demo scene, with and without a recording running, and an empty
// frame, all in the same run. The recorder reads each picture back asynchronously and encodes on
// its worker thread, so the frame pays only for starting the read and copying a finished one.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/DesktopScreenRecorder.h"
#include "bench/support/FrameRatioReporter.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/Engine.h"
#include "engine/platform/Platform.h"
#include "engine/platform/desktop/DesktopWindow.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "tests/support/DemoScene.h"

namespace {

constexpr float kStep = 1.0f / 60.0f;

enum class Mode { Empty, Demo, DemoRecording };

void BM_Frame(benchmark::State& state, Mode mode) {
    const auto dir = std::filesystem::temp_directory_path() /
                     ("auralume-recording-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    engine::Log::SetEchoToStderr(false);
    auto engine = std::make_unique<engine::Engine>(engine::Engine::Options{dir, 7, false});
    engine::DesktopWindowOptions options;
    options.title = "recording bench";
    options.vsync = false;
    auto window = engine::DesktopWindow::Create(*engine, options);
    if (!window) {
        state.SkipWithError("no window (is DISPLAY set?)");
        return;
    }
    engine::Scene& scene = engine->scene();
    if (mode == Mode::Empty) {
        scene.CreateObject("Camera").AddComponent<engine::Camera>();
    } else {
        auralume::testing::DemoSceneOptions demo;
        auralume::testing::BuildDemoScene(scene, demo);
    }
    for (int i = 0; i < 60; ++i) engine->RunFrame(kStep);
    auralume::DesktopScreenRecorder recorder(window->renderer(), nullptr,
                                             engine->platform().screen);
    if (mode == Mode::DemoRecording) {
        std::string error;
        if (!recorder.Start(dir / "bench.mp4", error)) {
            state.SkipWithError(error.c_str());
            return;
        }
    }
    for (auto _ : state) {
        engine->RunFrame(kStep);
        recorder.AfterRender();
        window->renderer().WaitForGpu();
    }
    if (mode == Mode::DemoRecording) {
        std::string error;
        recorder.Stop(error);
    }
    window.reset();
    engine->Shutdown();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

BENCHMARK_CAPTURE(BM_Frame, empty, Mode::Empty)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(3.0);
BENCHMARK_CAPTURE(BM_Frame, demo, Mode::Demo)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(3.0);
BENCHMARK_CAPTURE(BM_Frame, demo_recording, Mode::DemoRecording)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(3.0);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    auralume::bench::FrameRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
