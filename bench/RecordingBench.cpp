// What screen recording costs the visuals: frame time at 1280x720 on a real window (Xvfb or a
// desktop) of the render tests' demo scene, with and without a recording running, and an empty
// frame, all in the same run. The recorder scales each picture down on the GPU, reads it back
// asynchronously and converts and encodes on its worker thread, so the frame pays only for the
// scaling, starting the read and copying a finished one (on a software renderer it reads the
// whole window at once instead, and the worker halves it); BM_WindowRead times each way of
// reading.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "app/DesktopScreenRecorder.h"
#include "bench/support/BenchRun.h"
#include "bench/support/FrameRatioReporter.h"
#include "engine/core/Scene.h"
#include "engine/media/RecordedPictureSize.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameReadback.h"
#include "engine/render/RenderSystem.h"
#include "tests/support/DemoScene.h"

namespace {

constexpr float kStep = 1.0f / 60.0f;

// DemoKept keeps every window frame in a picture of its own, as screenshots need: what reading
// through a kept copy would cost before any read (the recorder reads the back buffer instead).
enum class Mode { Empty, Demo, DemoKept, DemoRecording };

// A window of its own at 1280x720 without vsync, showing the demo scene (or, for the empty
// frame, nothing but a camera), warmed up; null, with the benchmark skipped, when none opens.
std::unique_ptr<auralume::bench::BenchEngine> WarmWindow(benchmark::State& state,
                                                         const std::string& tag, bool demo) {
    engine::DesktopWindowOptions options;
    options.title = "recording bench";
    options.vsync = false;
    auto run = std::make_unique<auralume::bench::BenchEngine>(tag, options);
    if (!run->window) {
        state.SkipWithError("no window (is DISPLAY set?)");
        return nullptr;
    }
    engine::Scene& scene = run->engine->scene();
    if (demo) {
        auralume::testing::BuildDemoScene(scene);
    } else {
        scene.CreateObject("Camera").AddComponent<engine::Camera>();
    }
    for (int i = 0; i < 60; ++i) run->engine->RunFrame(kStep);
    return run;
}

void BM_Frame(benchmark::State& state, Mode mode) {
    const auto window = WarmWindow(state, "recording", mode != Mode::Empty);
    if (!window) return;
    auralume::bench::BenchEngine& run = *window;
    if (mode == Mode::DemoKept) run.window->SetKeepFrames(true);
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

// The demo's frames without and with a recording, alternating in blocks of 30 frames in one run,
// so the drift of a shared machine falls on both sides alike. Each iteration is one pair of
// blocks; a recording's first frames (its buffers' first use, the encoder's first pictures) come
// before its block, which times the steady cost. The counters give each side's median block, the
// median of the pairs' differences and its quartiles (the spread).
void BM_RecordingAlternating(benchmark::State& state) {
    const auto window = WarmWindow(state, "recording-alternating", true);
    if (!window) return;
    auralume::bench::BenchEngine& run = *window;
    auralume::DesktopScreenRecorder recorder(run.window->renderer(), nullptr,
                                             run.engine->platform().screen);
    constexpr int kBlock = 30, kRecordingWarmUp = 6;
    const auto frame = [&] {
        run.engine->RunFrame(kStep);
        recorder.AfterRender();
        run.window->renderer().WaitForGpu();
    };
    const auto block = [&] {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < kBlock; ++i) frame();
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                   .count() /
               kBlock;
    };
    std::vector<double> plain, recording, differences;
    int64_t leftOut = 0;
    for (auto _ : state) {
        plain.push_back(block());
        // Starting and stopping (the file's header and trailer) are not frames.
        state.PauseTiming();
        std::string error;
        if (!recorder.Start(run.dir / "alternating.mp4", error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        for (int i = 0; i < kRecordingWarmUp; ++i) frame();
        state.ResumeTiming();
        recording.push_back(block());
        state.PauseTiming();
        recorder.Stop(error);
        leftOut += recorder.picturesLeftOut();
        std::filesystem::remove(run.dir / "alternating.mp4");
        state.ResumeTiming();
        differences.push_back(recording.back() - plain.back());
    }
    std::sort(differences.begin(), differences.end());
    const auto quantile = [&](double q) {
        return differences[static_cast<size_t>(q * static_cast<double>(differences.size() - 1) +
                                               0.5)];
    };
    state.counters["plain_ms"] = auralume::bench::Median(plain);
    state.counters["recording_ms"] = auralume::bench::Median(recording);
    state.counters["cost_median_ms"] = quantile(0.5);
    state.counters["cost_p25_ms"] = quantile(0.25);
    state.counters["cost_p75_ms"] = quantile(0.75);
    // A recording must hold every picture: anything here means the worker fell behind.
    state.counters["left_out"] = static_cast<double>(leftOut);
}

// The demo paced at `hz` as the app paces its frames, without and with a recording, alternating
// in blocks of a second: the frames that end after their time (missed_*, per side, counted
// again from there) and the share of each period that the frames take (busy_*).
void BM_RecordingPaced(benchmark::State& state, int hz) {
    const auto window = WarmWindow(state, "recording-paced", true);
    if (!window) return;
    auralume::bench::BenchEngine& run = *window;
    auralume::DesktopScreenRecorder recorder(run.window->renderer(), nullptr,
                                             run.engine->platform().screen);
    using Clock = std::chrono::steady_clock;
    const auto period =
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / hz));
    struct Side {
        int64_t frames = 0, missed = 0;
        double busy = 0;
    };
    const auto block = [&](Side& side) {
        auto deadline = Clock::now() + period;
        for (int i = 0; i < hz; ++i) {
            const auto start = Clock::now();
            run.engine->RunFrame(1.0f / static_cast<float>(hz));
            recorder.AfterRender();
            run.window->renderer().WaitForGpu();
            const auto end = Clock::now();
            side.busy += std::chrono::duration<double>(end - start) / period;
            ++side.frames;
            if (end > deadline) {
                ++side.missed;
                deadline = end + period;
            } else {
                std::this_thread::sleep_until(deadline);
                deadline += period;
            }
        }
    };
    Side plain, recording;
    int64_t leftOut = 0;
    for (auto _ : state) {
        block(plain);
        state.PauseTiming();
        std::string error;
        if (!recorder.Start(run.dir / "paced.mp4", error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        state.ResumeTiming();
        block(recording);
        state.PauseTiming();
        recorder.Stop(error);
        leftOut += recorder.picturesLeftOut();
        std::filesystem::remove(run.dir / "paced.mp4");
        state.ResumeTiming();
    }
    state.counters["missed_plain"] = static_cast<double>(plain.missed);
    state.counters["missed_recording"] = static_cast<double>(recording.missed);
    state.counters["busy_plain"] = plain.busy / static_cast<double>(plain.frames);
    state.counters["busy_recording"] = recording.busy / static_cast<double>(recording.frames);
    state.counters["left_out"] = static_cast<double>(leftOut);
}

enum class Read { Whole, ScaledOnGpu, WholeNow, WholeNowRgba };

// One read of the finished window frame, the frame thread's share of a recorded picture: the
// whole window into a pixel buffer, scaled down to the recorded size on the GPU first, or the
// whole window into memory at once (what the recorder does on a software renderer, in the
// window's own order; "_rgba" swaps it to RGBA on the way). On a software renderer all of them
// run at once on the frame's thread, so each is timed from a finished frame to the read's end;
// the frame itself is left out.
void BM_WindowRead(benchmark::State& state, Read read) {
    const auto window = WarmWindow(state, "window-read", true);
    if (!window) return;
    auralume::bench::BenchEngine& run = *window;
    engine::RenderSystem& renderer = run.window->renderer();
    engine::FrameReadback readback;
    const engine::PictureSize out =
        engine::RecordedPictureSize(run.window->width(), run.window->height());
    std::vector<double> reads;
    std::vector<uint8_t> whole;
    int64_t tag = 0;
    renderer.SetWindowFrameReader([&](int w, int h) {
        renderer.WaitForGpu();
        const auto start = std::chrono::steady_clock::now();
        if (read == Read::ScaledOnGpu) {
            readback.Request(0, w, h, out.width, out.height, tag++);
        } else if (read == Read::Whole) {
            readback.Request(0, w, h, tag++);
        } else {
            whole.resize(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
            // In the window's own order, as the recorder reads it, or swapped to RGBA.
            const engine::PixelOrder order =
                read == Read::WholeNow && engine::FrameReadback::CanReadBgra()
                    ? engine::PixelOrder::Bgra
                    : engine::PixelOrder::Rgba;
            engine::FrameReadback::ReadNow(0, w, h, order, whole.data());
        }
        renderer.WaitForGpu();
        reads.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count());
    });
    const auto drop = [](const uint8_t*, int, int, int64_t) {};
    for (auto _ : state) {
        run.engine->RunFrame(kStep);
        readback.Collect(drop);
    }
    renderer.SetWindowFrameReader(nullptr);
    readback.Finish(drop);
    readback.Release();
    state.counters["read_median_ms"] = auralume::bench::Median(reads);
}

}  // namespace

int main(int argc, char** argv) {
    using auralume::bench::RegisterFrameBenchmark;
    RegisterFrameBenchmark("empty", 3.0, BM_Frame, Mode::Empty);
    RegisterFrameBenchmark("demo", 3.0, BM_Frame, Mode::Demo);
    RegisterFrameBenchmark("demo_kept_frames", 3.0, BM_Frame, Mode::DemoKept);
    RegisterFrameBenchmark("demo_recording", 3.0, BM_Frame, Mode::DemoRecording);
    for (const auto& [name, read] :
         {std::pair{"BM_WindowRead/full", Read::Whole},
          std::pair{"BM_WindowRead/scaled_on_gpu", Read::ScaledOnGpu},
          std::pair{"BM_WindowRead/full_at_once", Read::WholeNow},
          std::pair{"BM_WindowRead/full_at_once_rgba", Read::WholeNowRgba}})
        benchmark::RegisterBenchmark(name, BM_WindowRead, read)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->Iterations(120);
    // Enough pairs that the median holds still between runs on a shared machine.
    benchmark::RegisterBenchmark("BM_RecordingAlternating", BM_RecordingAlternating)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->Iterations(24);
    // 30 Hz as well: a software renderer on two cores draws the demo slower than 60 a second.
    for (const int hz : {60, 30})
        benchmark::RegisterBenchmark(("BM_RecordingPaced/" + std::to_string(hz) + "hz").c_str(),
                                     BM_RecordingPaced, hz)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->Iterations(6);
    return auralume::bench::RunWithFrameRatios(argc, argv);
}
