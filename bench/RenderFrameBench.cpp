// Frame time at 1280x720 on a real window (run under Xvfb or on a desktop): the demo scene with
// 10,000 line points rewritten every frame, 2,000 live particles and bloom, against an empty
// frame (one camera clearing) in the same run; the ratios are printed at the end. The GPU is
// waited for every frame, so the figures include the rendering itself, not just its recording.
// AURALUME_GL=gles runs the GLES 3.0 path. --demo-screenshot=PATH also writes the demo frame.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <new>
#include <string>

#include "bench/support/FrameRatioReporter.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/Engine.h"
#include "engine/platform/desktop/DesktopWindow.h"
#include "engine/render/Camera.h"
#include "engine/render/LineGeometry.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/DemoScene.h"

namespace {
// Times whole engine frames for an empty and a demo scene, and separately the building of one line
// strip on the CPU. The BENCHMARK macros register the cases before main runs; main takes its own
// flag out of the arguments into the path below, and only then starts the benchmarks. BM_Frame
// gets a warmed-up Session from Open, times its frames and lets the destructor close it. The
// library may call BM_Frame several times per case to settle the iteration count, so engine,
// window and scene are rebuilt for each call. The strip benchmark needs no engine or window.
std::string g_screenshotPath;
}  // namespace

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr int kLinePoints = 10000;
constexpr int kParticles = 2000;
constexpr float kStep = 1.0f / 60.0f;

// Rewrites every point of the wave each frame, as a visualizer feeding band values does.
class WaveMotion : public engine::Component {
  public:
    void Update() override {
        auto* line = gameObject().GetComponent<engine::LineRenderer>();
        if (!line) return;
        const auto t = static_cast<float>(scene().time().time);
        const int n = line->positionCount();
        for (int i = 0; i < n; ++i) {
            // Runs from 0 at the first point to 1 at the last, so with 10,000 points x goes from
            // 255 down to 225. The second sine scales the wave by 0.2 to 1.0, which keeps y
            // between 1.5 and 4.5.
            const float u = static_cast<float>(i) / static_cast<float>(n - 1);
            line->SetPosition(i, {255.0f - 30.0f * u,
                                  3.0f + 1.5f * std::sin(u * 40.0f + t * 3.0f) *
                                             (0.6f + 0.4f * std::sin(u * 7.0f - t)),
                                  295.0f});
        }
    }
    const char* TypeName() const override { return "WaveMotion"; }
};

enum class Content { Empty, Demo, DemoWithoutBloom };

struct Session {
    std::filesystem::path dir;
    std::unique_ptr<engine::Engine> engine;
    std::unique_ptr<engine::DesktopWindow> window;

    // Also runs when Open gives up without a window, hence the check-free reset. The window was
    // created from the engine, so it goes before Shutdown; the directory goes last, once the
    // engine is gone. The error_code overload reports a failed removal without throwing out of the
    // destructor.
    ~Session() {
        window.reset();
        if (engine) engine->Shutdown();
        engine.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

std::unique_ptr<Session> Open(Content content) {
    auto s = std::make_unique<Session>();
    // The process id keeps parallel runs apart. Sessions within one run share this path, which
    // works because each is closed before the next opens.
    s->dir = std::filesystem::temp_directory_path() /
             ("auralume-render-bench-" + std::to_string(getpid()));
    engine::Log::SetEchoToStderr(false);
    s->engine = std::make_unique<engine::Engine>(engine::Engine::Options{s->dir, 7, false});
    engine::DesktopWindowOptions options;
    options.width = kWidth;
    options.height = kHeight;
    options.title = "render bench";
    options.vsync = false;
    // Kept frames cost extra work, so they are on only when a screenshot was asked for. In such a
    // run they are on for every case, the empty one included.
    options.keepFrames = !g_screenshotPath.empty();
    s->window = engine::DesktopWindow::Create(*s->engine, options);
    if (!s->window) return nullptr;

    engine::Scene& scene = s->engine->scene();
    if (content == Content::Empty) {
        engine::GameObject& cam = scene.CreateObject("Camera");
        cam.transform().SetPosition({240, 8, 315});
        cam.transform().SetEulerAngles({0, 180, 0});
        cam.AddComponent<engine::Camera>().clearColor = engine::Color(0.02f, 0.02f, 0.05f);
    } else {
        auralume::testing::DemoSceneOptions demo;
        demo.linePoints = kLinePoints;
        demo.maxParticles = kParticles;
        // The two demo cases differ in this flag alone, so the gap between their times is the cost
        // of bloom.
        demo.bloom = content == Content::Demo;
        engine::GameObject& root = auralume::testing::BuildDemoScene(scene, demo);
        root.Find("Wave")->AddComponent<WaveMotion>();
    }
    // Long enough for the particle pool to fill and every buffer to reach its size.
    for (int i = 0; i < 180; ++i) s->engine->RunFrame(kStep);
    // Keeps GPU work left over from the warm-up out of the first timed frame.
    s->window->renderer().WaitForGpu();
    return s;
}

void BM_Frame(benchmark::State& state, Content content) {
    auto session = Open(content);
    if (!session) {
        state.SkipWithError("no window (is DISPLAY set?)");
        return;
    }
    // Taken after the warm-up and ahead of the timed loop, so the saving is not measured.
    if (content == Content::Demo && !g_screenshotPath.empty())
        session->window->SaveScreenshot(g_screenshotPath);
    engine::Engine& engine = *session->engine;
    const engine::RenderSystem& renderer = session->window->renderer();
    size_t allocations = 0;
    for (auto _ : state) {
        {
            // The inner block limits the allocation count to RunFrame. The GPU wait after it is
            // still timed.
            auralume::testing::AllocationScope counted;
            engine.RunFrame(kStep);
            allocations += counted.count();
        }
        renderer.WaitForGpu();
    }
    // Turns the total into an average: 240 allocations over 120 frames show as 2.
    const auto frames = static_cast<double>(state.iterations());
    state.counters["allocs/frame"] = static_cast<double>(allocations) / frames;
    state.counters["vertices"] = static_cast<double>(renderer.stats().dynamicVertices);
    state.counters["draws"] = renderer.stats().drawCalls;
    // The empty scene has no such object, so its row carries no particle counter.
    if (auto* p = engine.scene().Find("Demo/Particles"))
        state.counters["particles"] = p->GetComponent<engine::ParticleSystem>()->particleCount();
}

// Wall-clock time is used because a thread blocked on the GPU uses little CPU time, which would
// hide the rendering cost.
BENCHMARK_CAPTURE(BM_Frame, empty, Content::Empty)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2.0);
BENCHMARK_CAPTURE(BM_Frame, demo_bloom, Content::Demo)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2.0);
BENCHMARK_CAPTURE(BM_Frame, demo_no_bloom, Content::DemoWithoutBloom)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2.0);

// The CPU side of one 10,000-point line: the camera-facing strip built every frame.
void BM_LineStrip(benchmark::State& state) {
    const auto n = static_cast<size_t>(state.range(0));
    std::vector<engine::Vec3> points(n);
    for (size_t i = 0; i < n; ++i) {
        const float u = static_cast<float>(i) / static_cast<float>(n - 1);
        points[i] = {255.0f - 30.0f * u, 3.0f + 1.5f * std::sin(u * 40.0f), 295.0f};
    }
    engine::Curve width = engine::Curve::Linear(1.0f, 0.2f);
    engine::Gradient colors({{engine::Color(1, 0.2f, 0.8f), 0.0f}, {engine::Color::White(), 1.0f}},
                            {{1.0f, 0.0f}, {0.5f, 1.0f}});
    std::vector<engine::RenderVertex> out;
    for (auto _ : state) {
        // Clearing keeps the capacity, so after the first pass the vector need not grow again.
        // Without it the strips would pile up, as each call appends.
        out.clear();
        // The eye is the empty frame's camera position: centred on the line's x range and 20 units
        // from it in z.
        engine::AppendLineStrip(points, {&width, 0.3f, &colors}, {240, 8, 315}, out);
        benchmark::DoNotOptimize(out.data());
    }
    // Counts points, not strips, so the reported rate is points per second.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_LineStrip)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    std::vector<char*> args;
    for (int i = 0; i < argc; ++i) {
        // This flag has to be held back from the library, whose check for unrecognized arguments
        // would otherwise end the run with 1. The program name passes through as the first
        // argument, where Initialize expects it.
        constexpr const char* kFlag = "--demo-screenshot=";
        if (std::strncmp(argv[i], kFlag, std::strlen(kFlag)) == 0)
            g_screenshotPath = argv[i] + std::strlen(kFlag);
        else
            args.push_back(argv[i]);
    }
    int count = static_cast<int>(args.size());
    // Removes the flags it knows and lowers count, so what the next check sees is only what nobody
    // claimed.
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;
    auralume::bench::FrameRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
