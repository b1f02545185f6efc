// What screen recording costs the visuals: frame time at 1280x720 on a real window (Xvfb or a
// desktop) of the render tests' demo scene, with and without a recording running, and an empty
// frame, all in the same run. The recorder reads each picture back asynchronously and converts and
// encodes on its worker thread, so the frame pays only for starting the read and copying a finished
// one.
#include <benchmark/benchmark.h>

#include <string>

#include "app/DesktopScreenRecorder.h"
#include "bench/support/BenchRun.h"
#include "bench/support/FrameRatioReporter.h"
#include "engine/core/Scene.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "tests/support/DemoScene.h"

namespace {

constexpr float kStep = 1.0f / 60.0f;

// DemoKept keeps every window frame in a picture of its own, as screenshots need: what reading
// through a kept copy would cost before any read (the recorder reads the back buffer instead).
enum class Mode { Empty, Demo, DemoKept, DemoRecording };

void BM_Frame(benchmark::State& state, Mode mode) {
    engine::DesktopWindowOptions options;
    options.title = "recording bench";
    options.vsync = false;
    auralume::bench::BenchEngine run("recording", options);
    if (!run.window) {
        state.SkipWithError("no window (is DISPLAY set?)");
        return;
    }
    engine::Scene& scene = run.engine->scene();
    if (mode == Mode::Empty) {
        scene.CreateObject("Camera").AddComponent<engine::Camera>();
    } else {
        auralume::testing::DemoSceneOptions demo;
        auralume::testing::BuildDemoScene(scene, demo);
    }
    if (mode == Mode::DemoKept) run.window->SetKeepFrames(true);
    for (int i = 0; i < 60; ++i) run.engine->RunFrame(kStep);
    auralume::DesktopScreenRecorder recorder(run.window->renderer(), nullptr,
                                             run.engine->platform().screen);
    if (mode == Mode::DemoRecording) {
        std::string error;
        if (!recorder.Start(run.dir / "bench.mp4", error)) {
            state.SkipWithError(error.c_str());
            return;
        }
    }
    for (auto _ : state) {
        run.engine->RunFrame(kStep);
        recorder.AfterRender();
        run.window->renderer().WaitForGpu();
    }
    if (mode == Mode::DemoRecording) {
        std::string error;
        recorder.Stop(error);
    }
}

}  // namespace

int main(int argc, char** argv) {
    using auralume::bench::RegisterFrameBenchmark;
    RegisterFrameBenchmark("empty", 3.0, BM_Frame, Mode::Empty);
    RegisterFrameBenchmark("demo", 3.0, BM_Frame, Mode::Demo);
    RegisterFrameBenchmark("demo_kept_frames", 3.0, BM_Frame, Mode::DemoKept);
    RegisterFrameBenchmark("demo_recording", 3.0, BM_Frame, Mode::DemoRecording);
    return auralume::bench::RunWithFrameRatios(argc, argv);
}
