// Every theme of the catalogue for a fixed number of unheld frames on a real window (Xvfb or a
// desktop), with glow and without, beside a bare clear + swap of the same window and an empty
// frame (one camera, no interface) measured in the same run. Themes are read from the catalogue,
// so new kinds show up by themselves. Run it pinned to two cores with LP_NUM_THREADS=2 for the
// software renderer's figures.
//   ThemeFrameBench [--frames N] [--size WxH]... [--theme ID]... [--shots PREFIX] [--dual]
// --shots writes each theme's glowing picture to PREFIX-ID.png (and the interface over it to
// PREFIX-ui-ID.png); --dual draws the themes in the split screen, one camera per eye. The
// interface's cost is measured over the first theme, or over each one asked for with --theme.
#include <epoxy/gl.h>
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
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/Engine.h"
#include "engine/platform/desktop/DesktopWindow.h"
#include "engine/render/Camera.h"
#include "engine/render/PostProcessVolume.h"
#include "engine/render/RenderSystem.h"
#include "scene/MainScene.h"
#include "src/core/MainController.h"
#include "src/visualizers/SliderSetVisualizer.h"

namespace {

constexpr float kStep = 1.0f / 60.0f;
constexpr float kGlow = 0.2f;

struct Size {
    int width, height;
};

using auralume::bench::TimeFrames;

engine::DesktopWindowOptions WindowOf(Size size) {
    engine::DesktopWindowOptions options;
    options.width = size.width;
    options.height = size.height;
    options.vsync = false;
    options.title = "theme bench";
    return options;
}

struct Run : auralume::bench::BenchEngine {
    Run(Size size, const char* tag) : BenchEngine(std::string("theme-") + tag, WindowOf(size)) {}
    double Frames(int frames) {
        const engine::RenderSystem& renderer = window->renderer();
        return TimeFrames(frames, [&] {
            engine->RunFrame(kStep);
            renderer.WaitForGpu();
        });
    }
    // The next frame, kept and written to `path`.
    void Shot(const std::string& path) {
        window->SetKeepFrames(true);
        engine->RunFrame(kStep);
        window->renderer().SaveScreenshot(path);
        window->SetKeepFrames(false);
    }
};

// Glow as the glow slider sets it; kinds without the slider get the plain white glow.
void SetGlow(auralume::MainController& c, bool on) {
    if (auto* v = dynamic_cast<auralume::SliderSetVisualizer*>(c._Visualizer)) {
        v->OnSliderGlowChanged(on ? kGlow : 0.0f);
        return;
    }
    if (!c._PP_Volume) return;
    engine::Bloom& b = c._PP_Volume->bloom;
    b.active = on;
    b.intensity = 40.0f * kGlow;
    b.threshold = 0.8f;
    b.tint = engine::Color::White();
}

struct InterfaceCost {
    double shown, hidden;
};

// The bar grows in over a second when shown.
constexpr int kShowFrames = 70;

// Shown and hidden in alternating blocks, so the drift of a shared machine falls on both alike;
// the medians of the blocks. Hidden as the app hides it itself: the first hide by the user also
// shows a swipe hint, which is interface too.
InterfaceCost MeasureInterface(Run& run, auralume::MainController& c, int frames) {
    constexpr int kRounds = 4;
    const int block = std::max(frames / kRounds, 5);
    std::vector<double> shown, hidden;
    for (int r = 0; r < kRounds; ++r) {
        c.ToggleUI(true, false);
        for (int i = 0; i < kShowFrames; ++i) run.engine->RunFrame(kStep);
        shown.push_back(run.Frames(block));
        c.ToggleUI(false, false);
        for (int i = 0; i < 20; ++i) run.engine->RunFrame(kStep);
        hidden.push_back(run.Frames(block));
    }
    return {auralume::bench::Median(shown), auralume::bench::Median(hidden)};
}

void BenchSize(Size size, int frames, const std::vector<int>& only, const std::string& shots,
               bool dual) {
    std::printf("\n%dx%d%s, %d frames each, median ms per frame\n", size.width, size.height,
                dual ? " split screen" : "", frames);
    double bare = 0.0, empty = 0.0;
    {
        Run run(size, "empty");
        if (!run.window) return;
        run.engine->scene().CreateObject("Camera").AddComponent<engine::Camera>();
        for (int i = 0; i < 10; ++i) run.engine->RunFrame(kStep);
        bare = TimeFrames(frames, [&] {
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            glViewport(0, 0, size.width, size.height);
            glClearColor(0, 0, 0, 1);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            run.window->SwapBuffers();
            glFinish();
        });
        empty = run.Frames(frames);
    }
    std::printf("  %-34s %8.3f ms\n", "bare clear + swap", bare);
    std::printf("  %-34s %8.3f ms  x%.2f of clear + swap\n", "empty scene, no interface", empty,
                empty / bare);

    Run run(size, "themes");
    if (!run.window) return;
    run.audio = engine::AudioSystem::Install(*run.engine, true);
    auralume::MainController& c = auralume::BuildMainScene(*run.engine, run.capture);
    // The first-launch demo question would stay over every theme.
    c._SkipIntro = true;
    // Past the intro and the theme pictures, which are made one per frame after the first.
    for (int i = 0; i < 240; ++i) run.engine->RunFrame(kStep);
    c._AudioSource->clip = auralume::bench::NoiseClip();
    c._AudioSource->loop = true;
    c._AudioSource->Play();
    run.engine->scene().time().targetFrameRate = -1;
    if (dual) c.BtnClicked_Toggle3D();

    const auto themes = c._AllThemeData;
    std::printf("  %-34s %8s %8s %7s %9s %6s\n", "theme (interface hidden)", "glow", "no glow",
                "glow %", "x bare", "draws");
    bool interfaceMeasured = false;
    for (size_t id = 0; id < themes.size(); ++id) {
        if (!only.empty() &&
            std::find(only.begin(), only.end(), static_cast<int>(id)) == only.end())
            continue;
        const auto [visualizer, preset] = themes[id];
        c.BtnClicked_ThemeCombined(visualizer, preset, static_cast<int>(id), true);
        if (!interfaceMeasured || !only.empty()) {
            SetGlow(c, false);
            const InterfaceCost cost = MeasureInterface(run, c, frames);
            if (!shots.empty()) {
                c.ToggleUI(true, false);
                for (int i = 0; i < kShowFrames; ++i) run.engine->RunFrame(kStep);
                run.Shot(shots + "-ui-" + std::to_string(id) + ".png");
                c.ToggleUI(false, false);
            }
            const std::string label = "interface shown, theme " + std::to_string(id);
            std::printf("  %-34s %8.3f ms (hidden %.3f ms)\n", label.c_str(), cost.shown,
                        cost.hidden);
            std::printf("  %-34s %8.3f ms  x%.2f of hidden, x%.2f of clear + swap\n",
                        "the interface costs", cost.shown - cost.hidden,
                        (cost.shown - cost.hidden) / cost.hidden,
                        (cost.shown - cost.hidden) / bare);
            interfaceMeasured = true;
        }
        SetGlow(c, true);
        for (int i = 0; i < 20; ++i) run.engine->RunFrame(kStep);
        const double glow = run.Frames(frames);
        if (!shots.empty()) {
            // The same frames in every run, so pictures of two builds compare pixel for pixel.
            run.Shot(shots + "-" + std::to_string(id) + ".png");
        }
        SetGlow(c, false);
        for (int i = 0; i < 20; ++i) run.engine->RunFrame(kStep);
        const double plain = run.Frames(frames);
        // Every draw of the frame without glow: the cameras' and the interface's.
        const int draws = run.window->renderer().stats().drawCalls;
        const std::string name = std::to_string(id) + " " +
                                 (c._Visualizer ? c._Visualizer->gameObject().name() : "?") +
                                 " preset " + std::to_string(preset);
        std::printf("  %-34s %8.3f %8.3f %6.1f%% %9.2f %6d\n", name.c_str(), glow, plain,
                    100.0 * (glow - plain) / glow, glow / bare, draws);
    }
}

}  // namespace

int main(int argc, char** argv) {
    int frames = 120;
    std::vector<Size> sizes;
    std::vector<int> only;
    std::string shots;
    bool dual = false;
    for (int i = 1; i < argc; i += 2) {
        if (std::strcmp(argv[i], "--dual") == 0) {
            dual = true;
            --i;  // takes no value
        } else if (i + 1 >= argc) {
            std::fprintf(stderr, "%s needs a value\n", argv[i]);
            return 2;
        } else if (std::strcmp(argv[i], "--frames") == 0) {
            frames = std::max(1, std::atoi(argv[i + 1]));
        } else if (std::strcmp(argv[i], "--size") == 0) {
            Size s{};
            if (std::sscanf(argv[i + 1], "%dx%d", &s.width, &s.height) == 2 && s.width > 0 &&
                s.height > 0)
                sizes.push_back(s);
        } else if (std::strcmp(argv[i], "--shots") == 0) {
            shots = argv[i + 1];
        } else if (std::strcmp(argv[i], "--theme") == 0) {
            only.push_back(std::atoi(argv[i + 1]));
        } else {
            std::fprintf(stderr,
                         "usage: %s [--frames N] [--size WxH]... [--theme ID]... [--shots PREFIX] "
                         "[--dual]\n",
                         argv[0]);
            return 2;
        }
    }
    if (sizes.empty()) sizes.push_back({1280, 720});
    for (Size s : sizes) BenchSize(s, frames, only, shots, dual);
    return 0;
}
