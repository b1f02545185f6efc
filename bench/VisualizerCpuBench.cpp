// What each theme costs the CPU per frame, without a window or GL: the visualizer's SetData on
// the frame's band values, the per-frame steps of its objects (particles, trails, spins), and
// the camera-facing geometry (line strips, trails, particle quads) built for the frame's
// cameras. The steps are the headless frame with the visualizer beside the same frame with the
// visualizer's object switched off, measured in alternating blocks of the same run. Run it on
// one core: taskset -c N VisualizerCpuBench [--frames N] [--theme ID] [--dual]
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/BenchRun.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/Engine.h"
#include "engine/render/FrameContents.h"
#include "scene/MainScene.h"
#include "src/core/MainController.h"
#include "src/visualizers/Visualizer.h"

namespace {

constexpr float kStep = 1.0f / 60.0f;
constexpr float kTargetMs = 0.5f;

using Clock = std::chrono::steady_clock;

double Ms(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double, std::milli>(b - a).count();
}

using auralume::bench::Median;

struct Figures {
    double setData = 0, steps = 0, geometry = 0, frame = 0, frameOff = 0;
    size_t vertices = 0;
};

Figures Measure(engine::Engine& engine, auralume::MainController& c, int frames) {
    engine::Scene& scene = engine.scene();
    auralume::Visualizer& v = *c._Visualizer;
    engine::FrameContents contents;
    std::vector<double> setData, geometry, on, off;
    // Blocks of frames with the visualizer on and off in turn, so a change in the machine's
    // load falls on both.
    constexpr int kBlock = 20;
    std::vector<float> bands;
    for (int done = 0; done < frames; done += kBlock) {
        v.gameObject().SetActive(false);
        engine.RunFrame(kStep);
        for (int i = 0; i < kBlock; ++i) {
            const auto a = Clock::now();
            engine.RunFrame(kStep);
            off.push_back(Ms(a, Clock::now()));
        }
        v.gameObject().SetActive(true);
        engine.RunFrame(kStep);
        for (int i = 0; i < kBlock; ++i) {
            const auto a = Clock::now();
            engine.RunFrame(kStep);
            const auto b = Clock::now();
            on.push_back(Ms(a, b));
            // A second SetData on the frame's own values: its cost, not its effect, is wanted.
            bands = c.BandValues();
            const auto d = Clock::now();
            v.SetData(bands);
            const auto e = Clock::now();
            setData.push_back(Ms(d, e));
            contents.Collect(scene);
            contents.BuildDrawItems();
            geometry.push_back(Ms(e, Clock::now()));
        }
    }
    Figures f;
    f.setData = Median(setData);
    f.geometry = Median(geometry);
    f.frame = Median(on);
    f.frameOff = Median(off);
    f.steps = std::max(0.0, f.frame - f.frameOff);
    f.vertices = contents.facingVertices.size() + contents.lineVertices.size() +
                 contents.spriteVertices.size();
    return f;
}

}  // namespace

int main(int argc, char** argv) {
    int frames = 200;
    bool dual = false;
    int only = -1;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--frames") == 0 && i + 1 < argc) {
            frames = std::max(20, std::atoi(argv[++i]));
        } else if (std::strcmp(argv[i], "--theme") == 0 && i + 1 < argc) {
            only = std::atoi(argv[++i]);
        } else if (std::strcmp(argv[i], "--dual") == 0) {
            dual = true;
        } else {
            std::fprintf(stderr, "usage: %s [--frames N] [--theme ID] [--dual]\n", argv[0]);
            return 2;
        }
    }
    double emptyFrame = 0.0;
    {
        auralume::bench::BenchEngine empty("cpu-empty");
        for (int i = 0; i < 10; ++i) empty.engine->RunFrame(kStep);
        emptyFrame = auralume::bench::TimeFrames(frames, [&] { empty.engine->RunFrame(kStep); });
    }

    auralume::bench::BenchEngine run("cpu-app");
    engine::Engine& engine = *run.engine;
    run.audio = engine::AudioSystem::Install(engine, true);
    auralume::MainController& c = auralume::BuildMainScene(engine, run.capture);
    // The first-launch demo question would stay over every theme.
    c._SkipIntro = true;
    for (int i = 0; i < 240; ++i) engine.RunFrame(kStep);
    c._AudioSource->clip = auralume::bench::NoiseClip();
    c._AudioSource->loop = true;
    c._AudioSource->Play();
    engine.scene().time().targetFrameRate = -1;
    c.ToggleUI(false, true);
    if (dual) c.BtnClicked_Toggle3D();

    std::printf("%s, %d frames per theme, median ms; target SetData + steps + geometry <= %.1f\n",
                dual ? "dual camera" : "one camera", frames, kTargetMs);
    std::printf("empty headless frame (reference): %.3f ms\n", emptyFrame);
    std::printf("  %-36s %8s %8s %8s %8s %8s %8s %8s\n", "theme", "SetData", "steps", "geometry",
                "total", "vertices", "frame", "w/o vis");
    const auto themes = c._AllThemeData;
    int over = 0;
    for (size_t id = 0; id < themes.size(); ++id) {
        if (only >= 0 && static_cast<int>(id) != only) continue;
        const auto [visualizer, preset] = themes[id];
        c.BtnClicked_ThemeCombined(visualizer, preset, static_cast<int>(id), true);
        for (int i = 0; i < 60; ++i) engine.RunFrame(kStep);
        if (!c._Visualizer) continue;
        const Figures f = Measure(engine, c, frames);
        const double total = f.setData + f.steps + f.geometry;
        if (total > kTargetMs) ++over;
        const std::string name = std::to_string(id) + " " + c._Visualizer->gameObject().name() +
                                 " preset " + std::to_string(preset);
        std::printf("  %-36s %8.3f %8.3f %8.3f %8.3f%s %8zu %8.3f %8.3f\n", name.c_str(), f.setData,
                    f.steps, f.geometry, total, total > kTargetMs ? "!" : " ", f.vertices, f.frame,
                    f.frameOff);
    }
    std::printf("%d of %zu themes over %.1f ms\n", over, themes.size(), kTargetMs);
    return 0;
}
