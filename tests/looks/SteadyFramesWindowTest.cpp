#include <gtest/gtest.h>

#include <cstdlib>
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

// The shock wave drawn in a window with a song playing, as a user watches it: once its buffers
// have their sizes, a frame (input, the visualizer with its camera shakes, the interface, the
// drawing) allocates nothing. Both presets, in and out of the dual-camera mode; kicks must shake
// the camera within the counted frames, or the shakes would go uncounted.
TEST(SteadyFrames, TheShockWaveWithASongPlayingAllocatesNothing) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
    const testing::KindPlace kind = testing::FindKind("ShockWave");
    ASSERT_GE(kind.visualizerId, 0);
    engine::Log::SetEchoToStderr(false);
    engine::Engine engine({testing::MakeTempDir("steady"), 7, false});
    engine::DesktopWindowOptions options;
    options.width = 640;
    options.height = 360;
    options.vsync = false;
    auto window = engine::DesktopWindow::Create(engine, options);
    ASSERT_NE(window, nullptr);
    auto audio = engine::AudioSystem::Install(engine, true);
    testing::FakeNativeCapture capture;
    MainController& c = BuildMainScene(engine, capture);
    engine.RunFrame(kStep);
    // The energetic sample song; the test's own song (a kick on every beat) when the app ships
    // none. Each pick hears the same stretch of it, after the drop, so no song ends meanwhile.
    if (c._SampleSongs.size() > 1) {
        c.SampleSongButtonClicked(1, false);
    } else {
        c._AudioSource->clip = testing::MakeSynthSong(30.0f);
        c._AudioSource->Play();
    }
    // The theme pictures are made one per frame after the first.
    for (size_t f = 0; f < c._AllThemeData.size() + 2; ++f) engine.RunFrame(kStep);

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
    if (c._VREnabled) c.BtnClicked_Toggle3D();
    window.reset();
    engine.Shutdown();
}

// Every theme, a song playing: once a theme has run a few seconds (trails at their length,
// buffers at their sizes), its frames allocate nothing.
TEST(SteadyFrames, EveryThemeWithASongPlayingAllocatesNothingOnceWarm) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
    engine::Log::SetEchoToStderr(false);
    engine::Engine engine({testing::MakeTempDir("steady-all"), 7, false});
    engine::DesktopWindowOptions options;
    options.width = 320;
    options.height = 180;
    options.vsync = false;
    auto window = engine::DesktopWindow::Create(engine, options);
    ASSERT_NE(window, nullptr);
    auto audio = engine::AudioSystem::Install(engine, true);
    testing::FakeNativeCapture capture;
    MainController& c = BuildMainScene(engine, capture);
    engine.RunFrame(kStep);
    if (c._SampleSongs.size() > 1) {
        c.SampleSongButtonClicked(1, false);
    } else {
        c._AudioSource->clip = testing::MakeSynthSong(30.0f);
        c._AudioSource->Play();
    }
    for (size_t f = 0; f < c._AllThemeData.size() + 2; ++f) engine.RunFrame(kStep);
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
    window.reset();
    engine.Shutdown();
}

}  // namespace
}  // namespace auralume
