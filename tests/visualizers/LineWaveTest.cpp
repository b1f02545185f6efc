/*
 * Checks how a wave visualizer turns a history of band values into a set of mirrored lines. Each
 * SetData call puts a smoothed row in front and moves the earlier ones back, and line r then draws
 * row r, lower the older it is. Preset 0 is a stack of 40 lines with a step in depth, preset 1 a
 * flat plane of 16 lines, and the magic slider acts on a different field in each. Tests pick a
 * preset through the controller, then feed frames directly and read the line positions, colours
 * and widths.
 */
#include <gtest/gtest.h>

#include "engine/render/LineRenderer.h"
#include "src/core/MainController.h"
#include "src/core/Settings.h"
#include "src/visualizers/Visualizer_LineWave.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/AppFixture.h"
#include "tests/visualizers/KindPick.h"

namespace auralume {
namespace {

using testing::HeadlessApp;
using testing::MakeTempDir;
using testing::PickKind;

// Unlike a fixture with one fixed visualizer, this one leaves the choice of preset to each test,
// so SetUp fetches no more than the controller.
class LineWaveTest : public ::testing::Test {
  protected:
    HeadlessApp app{MakeTempDir("linewave")};
    MainController* c = nullptr;

    void SetUp() override {
        app.Frames(1);
        c = app.controller;
    }
    Visualizer_LineWave* Pick(int preset) {
        auto* wave = PickKind<Visualizer_LineWave>(*c, "LineWave", preset);
        // ASSERT macros need a function that returns void, so this helper can only record the
        // failure. The tests therefore check the returned pointer themselves before they use it.
        EXPECT_NE(wave, nullptr);
        return wave;
    }
    // Rates of a frame or more reach each target in one frame, so rows hold exactly what is fed.
    static void Jump(Visualizer_LineWave& wave) { wave._SmoothingUp = wave._SmoothingDown = 60.0f; }
    static void Feed(Visualizer_LineWave& wave, float value, int frames = 1) {
        for (int f = 0; f < frames; ++f) wave.SetData(std::vector<float>(128, value));
    }
    // Starts from 0, so the mirrored half below the axis is ignored and a flat line gives 0.
    static float Peak(const engine::LineRenderer& line) {
        float peak = 0.0f;
        for (const engine::Vec3& p : line.positions()) peak = std::max(peak, p.y);
        return peak;
    }
};

// Line r is scaled by 1 - r / 40, so the oldest row is still slightly above flat at 1/40 of its
// height.
TEST_F(LineWaveTest, OlderRowsStandBackAndFlattenAndEveryLineEndsFarOut) {
    Visualizer_LineWave* wave = Pick(0);
    ASSERT_NE(wave, nullptr);
    EXPECT_NEAR(wave->_LineScale.z, -0.1f, 1e-5f) << "the magic default 0.5 sets the depth step";
    ASSERT_EQ(wave->_LineRenderers.size(), 40u);
    ASSERT_EQ(wave->_LineRendererData.rowCount(), 40);
    Jump(*wave);
    // 40 frames fill all 40 rows with the same value, so differences between lines come from their
    // age alone.
    Feed(*wave, 10.0f, 40);
    // Band value 10 × sensitivity 8 × height 0.4 = 32 for the newest row, half of it at row 20.
    EXPECT_FLOAT_EQ(Peak(*wave->_LineRenderers[0]), 32.0f);
    EXPECT_FLOAT_EQ(Peak(*wave->_LineRenderers[20]), 16.0f);

    const auto& line3 = wave->_LineRenderers[3]->positions();
    ASSERT_EQ(line3.size(), 256u);
    // For row 3 this is 32 × 0.925 = 29.6, at a depth of -0.1 × 3 = -0.3.
    const float v = 32.0f * (1.0f - 3.0f / 40.0f), z = wave->_LineScale.z * 3.0f;
    EXPECT_FLOAT_EQ(line3[5].x, 25.0f);
    EXPECT_FLOAT_EQ(line3[5].y, v);
    EXPECT_FLOAT_EQ(line3[5].z, z);
    // Sample 5's mirror point runs back from the right, one step to the right of its upper point.
    EXPECT_FLOAT_EQ(line3[255 - 5].x, 30.0f);
    EXPECT_FLOAT_EQ(line3[255 - 5].y, -v);

    // A new row goes in front; the previous one moves back a row.
    Feed(*wave, 20.0f);
    EXPECT_FLOAT_EQ(Peak(*wave->_LineRenderers[0]), 64.0f);
    // The row fed earlier keeps its value and is just scaled for its new age: 32 × 39/40 = 31.2.
    EXPECT_FLOAT_EQ(Peak(*wave->_LineRenderers[1]), 32.0f * (1.0f - 1.0f / 40.0f));
    for (const engine::LineRenderer* line : wave->_LineRenderers) {
        // The end points replace the outer samples and stay at height and depth 0 for each row.
        EXPECT_EQ(line->positions().front(), engine::Vec3(-1000.0f, 0.0f, 0.0f));
        EXPECT_EQ(line->positions().back(), engine::Vec3(1000.0f, 0.0f, 0.0f));
    }
}

TEST_F(LineWaveTest, ThePlanePresetFadesEachLineAndItsMagicSetsTheRiseRate) {
    Visualizer_LineWave* wave = Pick(1);
    ASSERT_NE(wave, nullptr);
    ASSERT_EQ(wave->_LineRenderers.size(), 16u);
    Feed(*wave, 30.0f, 3);
    for (const engine::LineRenderer* line : wave->_LineRenderers) {
        for (const engine::Vec3& p : line->positions()) ASSERT_EQ(p.z, 0.0f);
        EXPECT_FLOAT_EQ(line->colorGradient.Evaluate(0.0f).a, 1.0f);
        EXPECT_FLOAT_EQ(line->colorGradient.Evaluate(1.0f).a, 0.0f);
    }
    struct Case {
        float magic, rise;
    };
    // The rise rate is 1.5 + 30 × magic with magic held to 0 … 1, so 0.5 gives 16.5, and -1 and 2
    // give the same rates as 0 and 1.
    for (const Case& k : {Case{-1.0f, 1.5f}, Case{0.0f, 1.5f}, Case{0.5f, 16.5f}, Case{1.0f, 31.5f},
                          Case{2.0f, 31.5f}}) {
        wave->OnSliderMagicChanged(k.magic);
        EXPECT_FLOAT_EQ(wave->_SmoothingUp, k.rise) << k.magic;
        EXPECT_EQ(wave->_LineScale.z, 0.0f) << "the plane keeps its depth";
    }
}

TEST_F(LineWaveTest, TheStacksMagicSetsTheDepthStep) {
    Visualizer_LineWave* wave = Pick(0);
    ASSERT_NE(wave, nullptr);
    wave->OnSliderMagicChanged(0.0f);
    // The depth step runs from -8 to 7.8 and so changes sign on the way: -8 + 15.8 × 0.5 is the
    // -0.1 of the default.
    EXPECT_FLOAT_EQ(wave->_LineScale.z, -8.0f);
    wave->OnSliderMagicChanged(1.0f);
    EXPECT_NEAR(wave->_LineScale.z, 7.8f, 1e-5f);
    EXPECT_FLOAT_EQ(wave->_SmoothingUp, 15.0f) << "the stack keeps its rise rate";
    Feed(*wave, 1.0f);
    // Point 1 is read because point 0 is the far end, which stays at depth 0. Row 10 stands at 7.8
    // × 10 = 78.
    EXPECT_NEAR(wave->_LineRenderers[10]->positions()[1].z, 78.0f, 1e-3f);
}

// The row index is spread over the band count: with 128 bands, line 32 is a quarter of the
// gradient ahead of line 0.
TEST_F(LineWaveTest, ColoursRunAlongTheRowsOverTheBandCount) {
    Visualizer_LineWave* wave = Pick(0);
    ASSERT_NE(wave, nullptr);
    c->BtnClicked_Gradient(6);
    MainController::_ColorProgressTimer = 0.8f;
    Feed(*wave, 1.0f);
    const engine::Gradient& g = c->_GradientPresets[6];
    const engine::Color line0 = wave->_LineRenderers[0]->colorGradient.Evaluate(0.5f);
    const engine::Color line32 = wave->_LineRenderers[32]->colorGradient.Evaluate(0.5f);
    const engine::Color want0 = g.Evaluate(0.8f), want32 = g.Evaluate(0.8f + 0.25f - 1.0f);
    EXPECT_NEAR(line0.r, want0.r, 1e-5f);
    EXPECT_NEAR(line0.g, want0.g, 1e-5f);
    EXPECT_NEAR(line32.r, want32.r, 1e-5f);
    EXPECT_NEAR(line32.g, want32.g, 1e-5f);
    EXPECT_NEAR(line32.b, want32.b, 1e-5f);
}

TEST_F(LineWaveTest, SwitchingPresetsRebuildsFlatRowsWithThatPresetsStoredWidth) {
    Visualizer_LineWave* wave = Pick(0);
    ASSERT_NE(wave, nullptr);
    // Leaves non-zero rows behind, so heights carried over into the new preset would show in the
    // check for flat rows.
    Feed(*wave, 50.0f, 5);
    // The width is stored under preset 1 while preset 0 is still showing, and the click has to
    // pick it up. The same wave pointer is used afterwards, so a preset change must keep the
    // visualizer object.
    c->settings().SetPresetSlider(wave->PREFERENCES_PRESET, 1, "_c_scale", 2.0f);
    c->BtnClicked_Preset(1);
    ASSERT_EQ(wave->_LineRenderers.size(), 16u);
    EXPECT_FLOAT_EQ(wave->_LineRenderers[0]->widthMultiplier, 10.0f);
    for (int r = 0; r < 16; ++r)
        for (float v : wave->_LineRendererData.Row(r)) ASSERT_EQ(v, 0.0f) << r;
    EXPECT_EQ(c->_Sums.size(), 128u);
    EXPECT_EQ(c->_Spectrum.size(), 512u);
}

TEST_F(LineWaveTest, AFrameShiftsNoRowsAndAllocatesNothing) {
    for (int preset : {0, 1}) {
        Visualizer_LineWave* wave = Pick(preset);
        ASSERT_NE(wave, nullptr);
        // Both presets get two frames before counting, so that buffers filled on first use don't
        // count.
        Feed(*wave, 5.0f, 2);
        const std::vector<float> data(128, 7.0f);
        testing::AllocationScope counted;
        for (int f = 0; f < 10; ++f) wave->SetData(data);
        EXPECT_EQ(counted.count(), 0u) << "preset " << preset;
    }
}

}  // namespace
}  // namespace auralume
