#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/platform/Engine.h"
#include "engine/platform/desktop/DesktopWindow.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Slider.h"
#include "scene/MainScene.h"
#include "scene/visualizers/Catalogue.h"
#include "src/visualizers/Visualizer.h"
#include "tests/support/AppFixture.h"
#include "tests/support/SynthSong.h"

namespace auralume {
namespace {

using testing::MakeTempDir;

struct Coverage {
    double left = 0.0, right = 0.0;  // share of lit pixels in each half
};

Coverage LitShare(const engine::Image& image) {
    long lit[2] = {0, 0};
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const uint8_t* p = image.At(x, y);
            if (p[0] + p[1] + p[2] > 60) ++lit[x < image.width / 2 ? 0 : 1];
        }
    const double half = image.width / 2.0 * image.height;
    return {lit[0] / half, lit[1] / half};
}

// Share of the rows between the interface's top panels and its bottom bar (30 % to 80 % of the
// height) that hold lit pixels: a preset drawing only a flat line lights a handful of them.
double LitRowShare(const engine::Image& image) {
    const int top = image.height * 3 / 10, bottom = image.height * 8 / 10;
    int rows = 0;
    for (int y = top; y < bottom; ++y) {
        int lit = 0;
        for (int x = 0; x < image.width && lit < 3; ++x) {
            const uint8_t* p = image.At(x, y);
            if (p[0] + p[1] + p[2] > 60) ++lit;
        }
        if (lit >= 3) ++rows;
    }
    return static_cast<double>(rows) / (bottom - top);
}

// Share of pixels that clearly differ between two pictures of the same size.
double ChangedShare(const engine::Image& a, const engine::Image& b) {
    long changed = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) {
            const uint8_t* p = a.At(x, y);
            const uint8_t* q = b.At(x, y);
            if (std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]) > 90)
                ++changed;
        }
    return static_cast<double>(changed) / (static_cast<double>(a.width) * a.height);
}

// Every theme with two gradients, in and out of the dual-camera mode, drawn with a song
// playing: the pictures land in the build tree for a person to look at, and each must show lit
// shapes (in both halves in dual-camera mode) that are more than a flat line and that the song
// has moved away from the theme's picture at rest. One case per theme, so the gallery runs in
// parallel and one slow theme cannot time the others out.
class LooksGalleryTheme : public ::testing::TestWithParam<int> {};

TEST_P(LooksGalleryTheme, ShowsItsShapesWithBothGradientsAndInDualCamera) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
    const size_t theme = static_cast<size_t>(GetParam());
    engine::Log::SetEchoToStderr(false);
    engine::Engine engine({MakeTempDir("gallery"), 7, false});
    engine::DesktopWindowOptions options;
    options.vsync = false;
    options.keepFrames = true;
    auto window = engine::DesktopWindow::Create(engine, options);
    ASSERT_NE(window, nullptr);
    auto audio = engine::AudioSystem::Install(engine, true);
    testing::FakeNativeCapture capture;
    MainController& c = BuildMainScene(engine, capture);
    engine.RunFrame(1.0f / 60.0f);
    // The energetic sample song, as a user would pick it, past its drop where every band is busy;
    // the test's own song when the app ships none.
    if (c._SampleSongs.size() > 1) {
        c.SampleSongButtonClicked(1, false);
        c._AudioSource->SetTime(11.0f);
    } else {
        c._AudioSource->clip = testing::MakeSynthSong(30.0f);
        c._AudioSource->loop = true;
        c._AudioSource->Play();
    }
    const int gradients[2] = {0, 11};
    auto pick = [&](int gradient, bool dual) {
        const auto [v, p] = c._AllThemeData[theme];
        c.BtnClicked_ThemeCombined(v, p, static_cast<int>(theme), true);
        c.BtnClicked_Gradient(gradient);
        if (c._VREnabled != dual) c.BtnClicked_Toggle3D();
        // A pick brings the preset's stored glow (none yet); set a gentle one as a user would
        // on the glow slider.
        if (auto* glow = c._Visualizer->gameObject().Find(
                "Canvas/_C_CanvasPanel/_C_Slider_GlowRow/_C_Slider_Glow"))
            glow->GetComponent<engine::ui::Slider>()->SetValue(0.15f);
    };
    ASSERT_LT(theme, c._AllThemeData.size());
    {
        // The theme built afresh and fed silence: what it shows at rest.
        c._CanAnalyze = false;
        pick(gradients[0], false);
        c._Visualizer->SetData(std::vector<float>(c._Sums.size(), 0.0f));
        for (int f = 0; f < 2; ++f) engine.RunFrame(1.0f / 60.0f);
        const engine::Image silent = window->renderer().ReadFrame();
        c._CanAnalyze = true;
        for (int gradient : gradients) {
            for (bool dual : {false, true}) {
                pick(gradient, dual);
                for (int f = 0; f < 45; ++f) engine.RunFrame(1.0f / 60.0f);
                const engine::Image frame = window->renderer().ReadFrame();
                const std::string name = "looks_theme" + std::to_string(theme) + "_gradient" +
                                         std::to_string(gradient) + (dual ? "_dual" : "") + ".png";
                frame.SavePng(std::string(AURALUME_RENDER_OUTPUT_DIR) + "/" + name);
                // A single thin line in a half of the split screen lights about half a
                // percent of it; nothing drawn lights none.
                const Coverage lit = LitShare(frame);
                EXPECT_GT(lit.left, 0.004) << name;
                EXPECT_GT(lit.right, 0.004) << name;
                EXPECT_GT(LitRowShare(frame), 0.08) << name << ": only a flat line";
                if (gradient == gradients[0] && !dual) {
                    // Small sparks on a row of emitters change a few tenths of a percent;
                    // a picture that ignores the song changes none.
                    EXPECT_GT(ChangedShare(frame, silent), 0.002) << name << " ignores the song";
                }
            }
        }
    }
    if (c._VREnabled) c.BtnClicked_Toggle3D();
    window.reset();
    engine.Shutdown();
}

INSTANTIATE_TEST_SUITE_P(Themes, LooksGalleryTheme,
                         ::testing::Range(0, ThemeCount(VisualizerCatalogue())));

}  // namespace
}  // namespace auralume

namespace auralume {
namespace {

// With a window the app makes its own theme pictures after the first frame, one per frame, and
// caches them; the next start reads them back (after its first frame too) instead of drawing them
// again.
TEST(LooksGallery, ThemePicturesAreMadeOnceAndCached) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
    engine::Log::SetEchoToStderr(false);
    const auto dir = MakeTempDir("thumbnails");
    for (int run = 0; run < 2; ++run) {
        testing::LogCapture log;
        engine::Engine engine({dir, 7, false});
        engine::DesktopWindowOptions options;
        options.vsync = false;
        options.keepFrames = true;
        auto window = engine::DesktopWindow::Create(engine, options);
        ASSERT_NE(window, nullptr);
        auto audio = engine::AudioSystem::Install(engine, true);
        testing::FakeNativeCapture capture;
        MainController& c = BuildMainScene(engine, capture);
        engine.RunFrame(1.0f / 60.0f);
        const auto themes = static_cast<size_t>(ThemeCount(VisualizerCatalogue()));
        EXPECT_TRUE(c._ThemeThumbnailPictures.empty())
            << "none is read or drawn before the first frame";
        engine.RunFrame(1.0f / 60.0f);
        EXPECT_EQ(c._ThemeThumbnailPictures.size(), run == 0 ? 0u : themes)
            << "the cached ones are all read in the second frame";
        // One picture per frame after the first.
        for (size_t f = 0; f < themes + 2; ++f) engine.RunFrame(1.0f / 60.0f);
        ASSERT_EQ(c._ThemeThumbnailPictures.size(), themes);
        EXPECT_EQ(log.Has("thumbnails: made " + std::to_string(themes) + " theme pictures"),
                  run == 0);
        for (const auto& [name, picture] : c._ThemeThumbnailPictures) {
            EXPECT_EQ(picture->width, 256);
            EXPECT_EQ(picture->height, 144);
            // A single thin line lights about 1% of its picture.
            EXPECT_GT(LitShare(*picture).left + LitShare(*picture).right, 0.01) << name;
            EXPECT_TRUE(std::filesystem::exists(dir / "thumbnails" / (name + ".v1.thumb")));
            if (run == 0)
                picture->SavePng(std::string(AURALUME_RENDER_OUTPUT_DIR) + "/" + name + ".png");
        }
        // The live picture is back at the window's size.
        EXPECT_EQ(window->renderer().ReadFrame().width, 1280);
        window.reset();
        engine.Shutdown();
    }
}

}  // namespace
}  // namespace auralume
