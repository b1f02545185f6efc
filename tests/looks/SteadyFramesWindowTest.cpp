#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/platform/Engine.h"
#include "engine/platform/desktop/DesktopWindow.h"
#include "scene/MainScene.h"
#include "src/visualizers/Visualizer_ShockWave.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/AppFixture.h"
#include "tests/support/CatalogueLookup.h"
#include "tests/support/SynthSong.h"

namespace auralume {
namespace {

constexpr float kStep = 1.0f / 60.0f;

// The app's scene in a window with a song playing and every theme picture made, as a user
// watches it. The energetic sample song; the test's own song (a kick on every beat) when the app
// ships none. Each pick hears the same stretch of it, after the drop, so no song ends meanwhile.
struct WindowWithASong {
    WindowWithASong(const std::string& name, int width, int height)
        : engine({testing::MakeTempDir(name), 7, false}) {
        engine::Log::SetEchoToStderr(false);
        engine::DesktopWindowOptions options;
        options.width = width;
        options.height = height;
        options.vsync = false;
        window = engine::DesktopWindow::Create(engine, options);
        if (!window) return;
        audio = engine::AudioSystem::Install(engine, true);
        controller = &BuildMainScene(engine, capture);
        MainController& c = *controller;
        engine.RunFrame(kStep);
        if (c._SampleSongs.size() > 1) {
            c.SampleSongButtonClicked(1, false);
        } else {
            c._AudioSource->clip = testing::MakeSynthSong(30.0f);
            c._AudioSource->Play();
        }
        // The theme pictures are made one per frame after the first.
        for (size_t f = 0; f < c._AllThemeData.size() + 2; ++f) engine.RunFrame(kStep);
    }
    ~WindowWithASong() {
        if (controller && controller->_VREnabled) controller->BtnClicked_Toggle3D();
        window.reset();
        engine.Shutdown();
    }

    engine::Engine engine;
    std::unique_ptr<engine::DesktopWindow> window;
    std::unique_ptr<engine::AudioSystem> audio;
    testing::FakeNativeCapture capture;
    MainController* controller = nullptr;
};

// The shock wave drawn in a window with a song playing, as a user watches it: once its buffers
// have their sizes, a frame (input, the visualizer with its camera shakes, the interface, the
// drawing) allocates nothing. Both presets, in and out of the dual-camera mode; kicks must shake
// the camera within the counted frames, or the shakes would go uncounted.
TEST(SteadyFrames, TheShockWaveWithASongPlayingAllocatesNothing) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
    const testing::KindPlace kind = testing::FindKind("ShockWave");
    ASSERT_GE(kind.visualizerId, 0);
    WindowWithASong app("steady", 640, 360);
    ASSERT_TRUE(app.window) << "no window";
    engine::Engine& engine = app.engine;
    MainController& c = *app.controller;

    const int presets = static_cast<int>(
        VisualizerCatalogue()[static_cast<size_t>(kind.visualizerId)].PresetThumbnails.size());
    for (int preset = 0; preset < presets; ++preset) {
        for (bool dual : {false, true}) {
            c.BtnClicked_ThemeCombined(kind.visualizerId, preset, kind.firstTheme + preset, true);
            if (c._VREnabled != dual) c.BtnClicked_Toggle3D();
            c._AudioSource->SetTime(11.0f);
            auto* v = dynamic_cast<Visualizer_ShockWave*>(c._Visualizer);
            ASSERT_NE(v, nullptr);
            const std::string name =
                "preset " + std::to_string(preset) + (dual ? " in dual-camera mode" : "");
            for (int f = 0; f < 60; ++f) engine.RunFrame(kStep);
            int shakes = 0;
            size_t allocations = 0;
            for (int f = 0; f < 180; ++f) {
                const bool shaking = v->isRunning;
                testing::AllocationScope counted;
                engine.RunFrame(kStep);
                allocations += counted.count();
                if (v->isRunning && !shaking) ++shakes;
            }
            EXPECT_EQ(allocations, 0u) << name;
            EXPECT_GT(shakes, 0) << name << ": no kick shook the camera";
        }
    }
}

// Every theme, a song playing: once a theme has run a few seconds (trails at their length,
// buffers at their sizes), its frames allocate nothing.
TEST(SteadyFrames, EveryThemeWithASongPlayingAllocatesNothingOnceWarm) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
    WindowWithASong app("steady-all", 320, 180);
    ASSERT_TRUE(app.window) << "no window";
    engine::Engine& engine = app.engine;
    MainController& c = *app.controller;
    const auto kinds = VisualizerCatalogue();
    int theme = 0;
    for (size_t id = 0; id < kinds.size(); ++id) {
        const int presets = static_cast<int>(kinds[id].PresetThumbnails.size());
        for (int preset = 0; preset < presets; ++preset, ++theme) {
            c.BtnClicked_ThemeCombined(static_cast<int>(id), preset, theme, true);
            c._AudioSource->SetTime(11.0f);
            for (int f = 0; f < 150; ++f) engine.RunFrame(kStep);
            size_t allocations = 0;
            for (int f = 0; f < 60; ++f) {
                testing::AllocationScope counted;
                engine.RunFrame(kStep);
                allocations += counted.count();
            }
            EXPECT_EQ(allocations, 0u) << "theme " << theme << " (" << kinds[id].name << ")";
        }
    }
}

}  // namespace
}  // namespace auralume
