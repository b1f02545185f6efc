/*
 * Follows band values from SetData through smoothing and a history of rows to the points of the
 * line renderers. Each call to SetData advances the history by one row, so the tests count calls
 * to know which row holds which frame. The flat grid and the ring share this path; the ring also
 * places its lines in a circle and turns older rows about a pivot. Most tests pick a preset in a
 * headless app and then set the smoothing rates or the magic slider before feeding data.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/core/Transform.h"
#include "engine/render/LineRenderer.h"
#include "src/visualizers/HistoryRing.h"
#include "src/visualizers/Visualizer_LineGridAdvanced1.h"
#include "tests/visualizers/PickKind.h"

namespace auralume {
namespace {

using testing::HeadlessApp;
using testing::MakeTempDir;
using testing::PickKind;

// Compares component by component, with the label telling which point of a loop failed.
void ExpectNear(const engine::Vec3& got, const engine::Vec3& want, const std::string& what,
                float tolerance = 1e-3f) {
    EXPECT_NEAR(got.x, want.x, tolerance) << what;
    EXPECT_NEAR(got.y, want.y, tolerance) << what;
    EXPECT_NEAR(got.z, want.z, tolerance) << what;
}

TEST(HistoryRing, RowKIsTheFrameKFramesAgoAndTheOldestLeaves) {
    HistoryRing ring;
    // Three rows of two values take four pushes, so rows 0, 1 and 2 end as 4, 3 and 2. The second
    // column is the negative of the first, which shows up any mix of columns.
    ring.Reset(3, 2);
    for (float v : {1.0f, 2.0f, 3.0f, 4.0f}) {
        const float row[2] = {v, -v};
        ring.Push(row);
    }
    EXPECT_EQ(ring.Row(0)[0], 4.0f);
    EXPECT_EQ(ring.Row(1)[1], -3.0f);
    EXPECT_EQ(ring.Row(2)[0], 2.0f) << "1 has left after three newer frames";
    // A short frame fills the rest of its row with zeros.
    const float shortRow[1] = {9.0f};
    // Without the zero fill, the second value could be a leftover from an older frame.
    ring.Push(shortRow);
    EXPECT_EQ(ring.Row(0)[0], 9.0f);
    EXPECT_EQ(ring.Row(0)[1], 0.0f);
    // Reset must also clear what was pushed before, not just change the size.
    ring.Reset(2, 2);
    EXPECT_EQ(ring.Row(1)[1], 0.0f);
}

class LineGridTest : public ::testing::Test {
  protected:
    HeadlessApp app{MakeTempDir("linegrid")};
    MainController* c = nullptr;

    void SetUp() override {
        app.Frames(1);
        c = app.controller;
    }
    // Makes the preset live and returns it as the wanted kind. A failed cast throws, so the tests
    // get a reference they need not check.
    template <typename Kind>
    Kind& Pick(const std::string& kind, int preset) {
        Kind* v = dynamic_cast<Kind*>(PickKind(*c, kind, preset));
        if (!v) throw std::logic_error(kind + " is not live");
        return *v;
    }
    // Every rate 60: a value reaches its target within one frame of 1/60 s.
    static void Jump(Visualizer_LineGrid& grid) { grid._SmoothingUp = grid._SmoothingDown = 60.0f; }
};

// Preset 2 keeps 16 rows: a value enters at the front, walks back one row per frame and leaves
// after the 16th; the line fades from alpha 1 at the front to 0 at the back.
TEST_F(LineGridTest, AValueWalksThroughSixteenRowsAndLeaves) {
    auto& grid = Pick<Visualizer_LineGrid>("LineGrid", 2);
    ASSERT_EQ(grid._LineRenderers.size(), 128u);
    Jump(grid);
    std::vector<float> pulse(128, 0.0f);
    pulse[5] = 100.0f;
    const std::vector<float> silence(128, 0.0f);
    engine::LineRenderer& line = *grid._LineRenderers[5];
    ASSERT_EQ(line.positionCount(), 16);
    // The loud value gives a height of 100 * 1.8 * 0.2 = 36.
    const float height = 100.0f * 1.8f * 0.2f;
    const float depth = grid._LineScale.z;
    grid.SetData(pulse);
    ExpectNear(line.GetPosition(0), {0.0f, height, 0.0f}, "front");
    // After n silent frames the pulse must stand in row n, at n depth steps, with its height
    // unchanged. Smoothing applies to the incoming value and not to rows already stored.
    for (int frame = 1; frame < 16; ++frame) {
        grid.SetData(silence);
        ExpectNear(line.GetPosition(frame), {0.0f, height, frame * depth},
                   "row " + std::to_string(frame));
        EXPECT_EQ(line.GetPosition(frame - 1).y, 0.0f) << "the row before it is silent again";
    }
    // The 16th silent frame pushes the pulse out of the last row, 15.
    grid.SetData(silence);
    for (int k = 0; k < 16; ++k) EXPECT_EQ(line.GetPosition(k).y, 0.0f) << k;
    EXPECT_FLOAT_EQ(line.colorGradient.Evaluate(0.0f).a, 1.0f);
    EXPECT_FLOAT_EQ(line.colorGradient.Evaluate(1.0f).a, 0.0f);
    ExpectNear(line.transform().position(), {15.0f, 0.0f, 0.0f}, "line 5 stands 3 apart");
}

// The magic slider sets the depth step of the rows within each preset's range, clamped; magic 0
// in preset 2 runs the history toward negative z.
TEST_F(LineGridTest, MagicSetsTheDepthStepPerPreset) {
    struct Case {
        int preset;
        float magic, depth;
    };
    // Preset 0 runs from 0.1 to 4.7, so magic 0.5 gives the midpoint 2.4. Preset 1 ends at 10, and
    // magic 2 is held there. Preset 2 starts at -10, which magic -1 can't go below.
    for (const Case& k :
         {Case{0, 0.0f, 0.1f}, Case{0, 1.0f, 4.7f}, Case{0, 0.5f, 2.4f}, Case{1, 0.0f, 0.0f},
          Case{1, 2.0f, 10.0f}, Case{2, -1.0f, -10.0f}, Case{2, 1.0f, 30.0f}}) {
        auto& grid = Pick<Visualizer_LineGrid>("LineGrid", k.preset);
        grid.OnSliderMagicChanged(k.magic);
        EXPECT_NEAR(grid._LineScale.z, k.depth, 1e-5f) << k.preset << " at " << k.magic;
    }
    auto& grid = Pick<Visualizer_LineGrid>("LineGrid", 2);
    grid.OnSliderMagicChanged(0.0f);
    grid.SetData(std::vector<float>(128, 0.0f));
    // Row 15 at a step of -10 lies at z = -150.
    EXPECT_FLOAT_EQ(grid._LineRenderers[0]->GetPosition(15).z, -150.0f);
}

// Under the history rule the rate named "smoothingDown" follows a band value above the current
// one, and "smoothingUp" one below it.
TEST_F(LineGridTest, ARisingBandFollowsAtTheDownRate) {
    auto& grid = Pick<Visualizer_LineGrid>("LineGrid", 1);
    grid._SmoothingUp = 6.0f;
    grid._SmoothingDown = 60.0f;
    std::vector<float> data(64, 0.0f);
    data[0] = 10.0f;
    grid.SetData(data);
    // At rate 60 and 1/60 s a frame the step is the whole difference, so the band lands on 10 *
    // 0.8 = 8 at once. The fall at rate 6 then takes a tenth of 8 and leaves 7.2.
    EXPECT_FLOAT_EQ(grid._Data[0], 10.0f * 0.8f) << "jumped at the down rate";
    grid.SetData(std::vector<float>(64, 0.0f));
    EXPECT_FLOAT_EQ(grid._Data[0], 8.0f - 8.0f * 6.0f / 60.0f) << "fell at the up rate";
}

// Switching presets rebuilds the lines and the history for the new counts, with the new preset's
// stored width.
TEST_F(LineGridTest, SwitchingPresetsRebuildsForTheNewCounts) {
    auto& first = Pick<Visualizer_LineGrid>("LineGrid", 0);
    ASSERT_EQ(first._LineRenderers.size(), 64u);
    EXPECT_EQ(first._LineRenderers[0]->positionCount(), 128);
    // The width is stored before the switch, because changing the preset is what reads it: 5 * 1.5
    // = 7.5 for the new lines.
    c->settings().SetPresetSlider(first.PREFERENCES_PRESET, 2, "_c_scale", 1.5f);
    c->BtnClicked_Preset(2);
    // The same visualizer object is read after the switch, now with 128 lines of 16 points in
    // place of 64 lines of 128. The renderer pointers must be fetched again from the list, since
    // the lines were rebuilt.
    ASSERT_EQ(first._LineRenderers.size(), 128u);
    EXPECT_EQ(first._LineRendererData.rowCount(), 16);
    EXPECT_EQ(first._LineRendererData.width(), 128);
    for (engine::LineRenderer* line : first._LineRenderers) {
        EXPECT_EQ(line->positionCount(), 16);
        EXPECT_FLOAT_EQ(line->widthMultiplier, 5.0f * 1.5f);
    }
    // The controller's band sums must match the new line count too.
    EXPECT_EQ(c->_Sums.size(), 128u);
    EXPECT_EQ(c->_Spectrum.size(), 512u);
}

TEST_F(LineGridTest, TheRingOffersFivePresetsAndPlacesItsLinesFacingOut) {
    auto& ring = Pick<Visualizer_LineGridAdvanced1>("LineGridAdvanced1", 0);
    EXPECT_EQ(ring.Presets.size(), 5u);
    ASSERT_EQ(ring._LineRenderers.size(), 64u);
    struct Case {
        int line;
        engine::Vec3 position;
    };
    // With 64 lines in a full circle, 16 lines make a quarter turn. The radius is 1, so a line's
    // position is also its outward direction and serves as the expected forward vector.
    for (const Case& k :
         {Case{0, {1, 0, 0}}, Case{16, {0, 0, 1}}, Case{32, {-1, 0, 0}}, Case{48, {0, 0, -1}}}) {
        const engine::Transform& t = ring._LineRenderers[static_cast<size_t>(k.line)]->transform();
        ExpectNear(t.position(), k.position, "line " + std::to_string(k.line));
        ExpectNear(t.forward(), k.position, "facing out, line " + std::to_string(k.line));
        ExpectNear(t.up(), {0, 1, 0}, "upright, line " + std::to_string(k.line));
    }
}

// Row k turns about the pivot by k times the per-row angles, applied about z, then x, then y.
// The expected point is built from the three plain axis rotations, not the engine's Euler code.
TEST_F(LineGridTest, OlderRowsTurnAboutThePivot) {
    auto& ring = Pick<Visualizer_LineGridAdvanced1>("LineGridAdvanced1", 3);
    ExpectNear(ring._Pivot, {-60.7f, 127.54f, 97.51f}, "pivot");
    ExpectNear(ring._Axis, {2.19f, -1.17f, 0.0f}, "magic 0.5 puts z in the middle");
    ring.OnSliderMagicChanged(1.0f);
    EXPECT_FLOAT_EQ(ring._Axis.z, 2.75f);
    // With the rates at 60 the value is at its target from the first frame, so the rows all have
    // the same height.
    ring._SmoothingUp = ring._SmoothingDown = 60.0f;
    std::vector<float> data(64, 0.0f);
    data[7] = 50.0f;
    ring.SetData(data);
    // Together with the call above this makes 11 frames, the fewest that bring the loud value to
    // row 10.
    for (int f = 0; f < 10; ++f) ring.SetData(data);

    auto rad = [](float degrees) { return degrees * std::numbers::pi_v<float> / 180.0f; };
    // The angles are applied in a fixed order, z, x, y, each to the result of the one before;
    // another order would give a different point.
    auto turn = [&](engine::Vec3 p, engine::Vec3 angles) {
        const float z = rad(angles.z), x = rad(angles.x), y = rad(angles.y);
        p = {p.x * std::cos(z) - p.y * std::sin(z), p.x * std::sin(z) + p.y * std::cos(z), p.z};
        p = {p.x, p.y * std::cos(x) - p.z * std::sin(x), p.y * std::sin(x) + p.z * std::cos(x)};
        return engine::Vec3{p.x * std::cos(y) + p.z * std::sin(y), p.y,
                            -p.x * std::sin(y) + p.z * std::cos(y)};
    };
    const engine::Vec3 pivot = ring._Pivot;
    const int k = 10;
    // Before turning, the point of row 10 is (0, 10, 60): height 50 * 1 * 0.2 and ten depth steps
    // of 6.
    const engine::Vec3 flat{0.0f, 50.0f * 1.0f * 0.2f, k * 6.0f};
    // The pivot is subtracted before the turn and added back after it, so the rotation is about
    // the pivot and not the origin. Row 10 turns by ten times the per-row angles.
    const engine::Vec3 want = pivot + turn(flat - pivot, ring._Axis * static_cast<float>(k));
    ExpectNear(ring._LineRenderers[7]->GetPosition(k), want, "row 10 of line 7", 1e-2f);
    ExpectNear(
        Visualizer_LineGridAdvanced1::RotatePointAroundPivot(flat, pivot, ring._Axis * 10.0f), want,
        "the rotation itself", 1e-2f);
    // Row 0 has zero times the angles, so it keeps its flat position.
    ExpectNear(ring._LineRenderers[7]->GetPosition(0), {0.0f, 10.0f, 0.0f},
               "the front is not turned");
}

TEST_F(LineGridTest, RingMagicTurnsOrStretchesPerPreset) {
    struct Case {
        int preset;
        float magic;
        int axis;  // into the per-row angles; -1: the depth step
        float value;
    };
    // Preset 0 runs downward, from 20 at magic 0 to -20 at magic 1. Values outside the slider's
    // range are held at the ends: -3 in preset 3 gives -2.75, and 4 in preset 4 gives 20.
    for (const Case& k :
         {Case{0, 0.0f, 1, 20.0f}, Case{0, 1.0f, 1, -20.0f}, Case{1, 0.5f, -1, 6.0f},
          Case{1, 1.0f, -1, 12.0f}, Case{2, 0.0f, 1, -10.0f}, Case{2, 1.0f, 1, 9.0f},
          Case{3, -3.0f, 2, -2.75f}, Case{4, 0.25f, 1, -10.0f}, Case{4, 4.0f, 1, 20.0f}}) {
        auto& ring = Pick<Visualizer_LineGridAdvanced1>("LineGridAdvanced1", k.preset);
        ring.OnSliderMagicChanged(k.magic);
        // Indexes 1 and 2 pick the y and z angles.
        const float got = k.axis < 0 ? ring._LineScale.z : ring._Axis[k.axis];
        EXPECT_NEAR(got, k.value, 1e-4f) << "preset " << k.preset << " at " << k.magic;
    }
}

}  // namespace
}  // namespace auralume
