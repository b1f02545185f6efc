/*
 * Checks the numeric rules behind the bars and their colours, in process and mostly without
 * waiting for frames. The bar tests set a fill, a slider or the colour phase, call SetData once,
 * and read the result from the bar materials; the view test projects the bars through the live
 * camera. The remaining tests cover gradient conversion and painting, the list's scroll position
 * and the colour phase. Phase and speed are static members of MainController, shared by its
 * instances, so tests that depend on them set them first.
 */
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "src/core/MainController.h"
#include "src/looks/ColorPickerTriangleNew.h"
#include "src/looks/GradientPicture.h"
#include "src/visualizers/Visualizer_Bars.h"
#include "tests/support/AppFixture.h"

namespace auralume {
namespace {

using testing::HeadlessApp;
using testing::MakeTempDir;

// c and bars point into objects that app owns, so they are valid only while it lives, and bars
// only until another theme is picked. A failed assertion in SetUp keeps the test body from running
// with a null pointer.
class BarsTest : public ::testing::Test {
  protected:
    HeadlessApp app{MakeTempDir("bars")};
    MainController* c = nullptr;
    Visualizer_Bars* bars = nullptr;

    void SetUp() override {
        app.Frames(1);
        c = app.controller;
        // The bars as start-up builds them (no preset pick), whichever kind is stored.
        c->BtnClicked_Theme(0);
        bars = dynamic_cast<Visualizer_Bars*>(c->_Visualizer);
        ASSERT_NE(bars, nullptr);
    }
    float Fill(size_t i) const { return bars->_Renderers[i]->material.GetFloat("_Slider"); }
};

TEST_F(BarsTest, AFillFallsAtTheMagicRateAfterAPick) {
    // The pick may replace the visualizer, so the pointer is fetched again before use.
    c->BtnClicked_ThemeCombined(0, 1, 1, true);
    bars = dynamic_cast<Visualizer_Bars*>(c->_Visualizer);
    ASSERT_NE(bars, nullptr);
    ASSERT_FLOAT_EQ(bars->_SmoothingDown, 12.25f);
    bars->_Renderers[0]->material.SetFloat("_Slider", 0.5f);
    bars->SetData(std::vector<float>(32, 0.0f));
    // One call covers rate / 60 of the distance to the target: the fill drops by 0.5 × 12.25 / 60,
    // about 0.102, to about 0.398.
    EXPECT_FLOAT_EQ(Fill(0), 0.5f - 0.5f * 12.25f / 60.0f);

    // Rising: a band value of 100 at sensitivity 0.003 is a target of 0.3, reached at rate 15.
    bars->_Renderers[1]->material.SetFloat("_Slider", 0.0f);
    std::vector<float> data(32, 0.0f);
    data[1] = 100.0f;
    // Rising uses the other rate: 15 / 60 is a quarter of the way from 0 to 0.3, so 0.075.
    bars->SetData(data);
    EXPECT_FLOAT_EQ(Fill(1), 0.3f * 15.0f / 60.0f);
}

TEST_F(BarsTest, ARateOfAFrameOrMoreJumpsToTheTarget) {
    // 60 / 60 is the whole distance, so one call lands on the target, 250 × 0.002 = 0.5.
    bars->_SmoothingUp = 60.0f;
    std::vector<float> data(64, 0.0f);
    data[5] = 250.0f;
    bars->SetData(data);
    EXPECT_FLOAT_EQ(Fill(5), 250.0f * 0.002f);
}

TEST_F(BarsTest, MagicSetsTheFallRateWithinItsRange) {
    struct Case {
        float magic, rate;
    };
    // The rate runs linearly from 1.5 to 23 and magic is clamped to 0 … 1: 0.5 gives 1.5 + 0.5 ×
    // 21.5 = 12.25.
    for (const Case& k : {Case{-1.0f, 1.5f}, Case{0.0f, 1.5f}, Case{0.5f, 12.25f},
                          Case{1.0f, 23.0f}, Case{3.0f, 23.0f}}) {
        bars->OnSliderMagicChanged(k.magic);
        EXPECT_FLOAT_EQ(bars->_SmoothingDown, k.rate) << k.magic;
    }
}

TEST_F(BarsTest, ColoursSpreadAlongTheGradientFromThePhase) {
    c->BtnClicked_Gradient(6);
    MainController::_ColorProgressTimer = 0.9f;
    bars->SetData(std::vector<float>(64, 0.0f));
    // Bar 16 of 64 lies a quarter along the gradient: 0.9 + 0.25 = 1.15, which wraps to 0.15.
    const engine::Color expected = c->_GradientPresets[6].Evaluate(0.9f + 16.0f / 64.0f - 1.0f);
    const engine::Color got = bars->_Renderers[16]->material.color();
    EXPECT_NEAR(got.r, expected.r, 1e-5f);
    EXPECT_NEAR(got.g, expected.g, 1e-5f);
    EXPECT_NEAR(got.b, expected.b, 1e-5f);
}

TEST_F(BarsTest, SwitchingPresetsRebuildsWithThatPresetsStoredWidth) {
    // Stored before the switch, so the rebuild has to read the width from the settings rather than
    // from a live slider.
    c->settings().SetPresetSlider(bars->PREFERENCES_PRESET, 1, "_c_scale", 2.0f);
    c->BtnClicked_Preset(1);
    ASSERT_EQ(bars->_Renderers.size(), 32u);
    EXPECT_FLOAT_EQ(bars->_Renderers[0]->transform().localScale.x, 8.0f);
    EXPECT_FLOAT_EQ(bars->_Renderers[0]->transform().localScale.y, 50.0f);
    EXPECT_EQ(c->_Sums.size(), 32u);
}

// The row's camera keeps every bar on screen, clear of the interface bar at its largest zoom
// step, from the smallest to the largest zoom and width, at 16:9 and 4:3. The last bar used to
// be cut at the right edge, and at the largest zoom the feet sank behind the interface bar.
TEST_F(BarsTest, TheWholeRowStaysInViewAtEveryZoomWidthAndScreen) {
    c->BtnClicked_ThemeCombined(0, 0, 0, true);
    bars = dynamic_cast<Visualizer_Bars*>(c->_Visualizer);
    ASSERT_NE(bars, nullptr);
    ASSERT_EQ(bars->_Renderers.size(), 64u);
    // The interface bar's top (10 + 112 units) on a canvas 0.85 × 640 units tall.
    constexpr float kInterfaceTop = 122.0f / (0.85f * 640.0f);
    struct Case {
        float width, height, zoom, barWidth;
    };
    for (const Case& k :
         {Case{1280, 720, 0.5f, 1.0f}, Case{1280, 720, 2.5f, 1.0f}, Case{1024, 768, 0.5f, 1.0f},
          Case{1024, 768, 2.5f, 1.0f}, Case{1280, 720, 1.0f, 2.5f}, Case{1024, 768, 2.5f, 0.25f}}) {
        SCOPED_TRACE(::testing::Message() << k.width << "x" << k.height << " zoom " << k.zoom
                                          << " width " << k.barWidth);
        // Screen, zoom and width are set before the frame runs, so the camera is measured with all
        // three applied.
        app.engine.platform().screen = {static_cast<int>(k.width), static_cast<int>(k.height)};
        bars->OnSliderZoomChanged(k.zoom);
        bars->OnSliderScaleChanged(k.barWidth);
        app.Frames(1);
        const engine::Camera& camera = *bars->Cameras[0];
        ASSERT_TRUE(camera.gameObject().activeInHierarchy());
        const engine::Vec2 screen{k.width, k.height};
        // The bounds start at the opposite edges, so the corners can only widen them.
        float left = k.width, right = 0.0f, bottom = k.height, top = 0.0f;
        for (const engine::MeshRenderer* bar : bars->_Renderers) {
            const engine::Vec3 at = bar->transform().position();
            // The box reaches 0.7 of the y scale up and down, not 0.5: a bar scaled to 50 spans 35
            // either way.
            const engine::Vec3 half{0.5f * bar->transform().localScale.x,
                                    0.7f * bar->transform().localScale.y,
                                    0.5f * bar->transform().localScale.z};
            // The three bits of corner choose the signs of x, y and z; corner 5, binary 101, is
            // +x, −y, +z.
            for (int corner = 0; corner < 8; ++corner) {
                const engine::Vec3 p{at.x + ((corner & 1) ? half.x : -half.x),
                                     at.y + ((corner & 2) ? half.y : -half.y),
                                     at.z + ((corner & 4) ? half.z : -half.z)};
                const engine::Vec3 s = camera.WorldToScreenPoint(p, screen);
                // A point behind the camera has no meaningful screen position, so the bounds would
                // be worthless.
                ASSERT_GT(s.z, 0.0f);
                left = std::min(left, s.x);
                right = std::max(right, s.x);
                bottom = std::min(bottom, s.y);
                top = std::max(top, s.y);
            }
        }
        EXPECT_GE(left, 0.0f);
        EXPECT_LE(right, k.width);
        // Screen y grows upwards. The limit is 122 / 544 of the height, about 161 pixels at 720
        // and 172 at 768.
        EXPECT_GE(bottom, kInterfaceTop * k.height);
        EXPECT_LE(top, k.height);
        // Framed, not lost in the distance: from the middle zoom on the row spans the width.
        EXPECT_GT(right - left, (k.zoom >= 1.0f ? 0.9f : 0.4f) * k.width);
    }
}

// Editing a colour of the live custom gradient recolours the bars in the same frame.
TEST_F(BarsTest, EditingTheLiveCustomGradientShowsAtOnce) {
    c->BtnClicked_Gradient(9);
    // With the phase at 0 and standing still, bar 0 samples the very start of the gradient, which
    // is the colour selected for editing below.
    MainController::_ColorProgressTimer = 0.0f;
    MainController::_ColorProgressSpeed = 0.0f;
    c->SetGradientEditColorSelection(0);
    ColorPickerTriangleNew* picker = c->_ColorPicker;
    ASSERT_NE(picker, nullptr);
    picker->SliderValueChanged_G(1.0f);
    // No frame runs between the edit and this call, so the new colour must already be in the
    // gradient.
    bars->SetData(std::vector<float>(64, 0.0f));
    EXPECT_FLOAT_EQ(bars->_Renderers[0]->material.color().g, 1.0f);
}

TEST(GradientRules, ColourBytesRoundHalvesToEvenAndReadTheLowByte) {
    struct Case {
        float channel;
        int byte;
    };
    // 0.5 × 255 = 127.5 goes to the even neighbour 128, and 0.25 × 255 = 63.75 to 64. Channels
    // outside 0 … 1 are clamped first.
    for (const Case& k : {Case{0.5f, 128}, Case{1.0f, 255}, Case{-0.2f, 0}, Case{2.0f, 255},
                          Case{0.0f, 0}, Case{0.25f, 64}})
        EXPECT_EQ(ColorChannelToByte(k.channel), k.byte) << k.channel;
    // 256 + 51 keeps the low byte 51, and 51 / 255 = 0.2. The low byte of −1 is 255, which reads
    // as 1.
    EXPECT_FLOAT_EQ(ColorByteToChannel(256 + 51), 0.2f);
    EXPECT_FLOAT_EQ(ColorByteToChannel(-1), 1.0f);
}

TEST(GradientRules, CustomKeysCloseTheLoop) {
    engine::Gradient g;
    // Two colours become keys at 0, 0.5 and 1, the first repeated at the end, so a phase that
    // wraps from 1 to 0 shows no jump.
    g.SetColorKeys(CustomGradientKeys({{0, 0, 1, 1}, {1, 0, 1, 1}}));
    const engine::Color at0 = g.Evaluate(0.0f), mid = g.Evaluate(0.5f), at1 = g.Evaluate(1.0f);
    EXPECT_EQ(at0, engine::Color(0, 0, 1, 1));
    EXPECT_EQ(mid, engine::Color(1, 0, 1, 1));
    EXPECT_EQ(at1, engine::Color(0, 0, 1, 1));
}

TEST(GradientRules, PictureIsABlackFramedStripWithDoubledColours) {
    engine::Gradient g({{engine::Color(0.25f, 0.5f, 0.75f), 0.0f}}, {{0.5f, 0.0f}});
    engine::Image picture;
    PaintGradientPicture(g, picture);
    ASSERT_EQ(picture.width, 128);
    ASSERT_EQ(picture.height, 8);
    for (int y = 0; y < 8; ++y) {
        const uint8_t* p = picture.At(40, y);
        if (y == 3 || y == 4) {
            // Doubling gives 0.5, 1.0 and 1.5, so bytes 128, 255 and a clipped 255. The picture is
            // opaque although the gradient's alpha is 0.5.
            EXPECT_EQ(p[0], 128);
            EXPECT_EQ(p[1], 255);
            EXPECT_EQ(p[2], 255) << "doubled and clipped";
            EXPECT_EQ(p[3], 255);
        } else {
            EXPECT_EQ(p[0] + p[1] + p[2], 0) << y;
            EXPECT_EQ(p[3], 255);
        }
    }
}

TEST(GradientRules, ListPositionKeepsTheSelectionInTheMiddle) {
    struct Case {
        int selected, count;
        float x;
    };
    // The expected values fit (selected − 1) / (count − 3) held within 0 … 1: 6 of 14 gives 5 /
    // 11. Lists of three or fewer entries stay at 0.
    for (const Case& k :
         {Case{0, 4, 0.0f}, Case{3, 4, 1.0f}, Case{1, 14, 0.0f}, Case{6, 14, 5.0f / 11.0f},
          Case{13, 14, 1.0f}, Case{1, 3, 0.0f}, Case{1, 2, 0.0f}})
        EXPECT_FLOAT_EQ(MainController::ListPosition(k.selected, k.count), k.x)
            << k.selected << " of " << k.count;
}

TEST(ColorPhase, SpeedIsClampedAndThePhaseWrapsOnce) {
    HeadlessApp app(MakeTempDir("phase"));
    app.Frames(1);
    MainController& c = *app.controller;
    c.SetColorSpeed(3.0f);
    EXPECT_FLOAT_EQ(MainController::_ColorProgressSpeed, 1.0f);
    c.SetColorSpeed(0.5f);
    c.SetColorProgress(0.9f);
    // 0.9 + 0.3 × 0.5 = 1.05, which wraps to 0.05.
    MainController::AdvanceColorPhase(0.3f);
    EXPECT_NEAR(MainController::_ColorProgressTimer, 0.05f, 1e-6f);
    EXPECT_FLOAT_EQ(c.settings().ColorProgress(), 0.9f) << "only the user's setting is stored";
    EXPECT_FLOAT_EQ(c.settings().ColorProgressSpeed(), 0.5f);
}

}  // namespace
}  // namespace auralume
