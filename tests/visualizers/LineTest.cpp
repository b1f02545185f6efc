#include <gtest/gtest.h>

#include "engine/render/LineRenderer.h"
#include "src/visualizers/Visualizer_Line.h"
#include "tests/visualizers/PickKind.h"

namespace auralume {
namespace {

using testing::HeadlessApp;
using testing::MakeTempDir;

class LineTest : public ::testing::Test {
  protected:
    HeadlessApp app{MakeTempDir("line")};
    MainController* c = nullptr;

    void SetUp() override {
        app.Frames(1);
        c = app.controller;
    }
    Visualizer_Line& Pick(int preset) {
        auto* line = dynamic_cast<Visualizer_Line*>(testing::PickKind(*c, "Line", preset));
        if (!line) throw std::logic_error("no single line in the catalogue");
        return *line;
    }
};

TEST_F(LineTest, PresetsSpreadTheirPointsAlongX) {
    struct Case {
        int preset, points;
        float lastX, width;
    };
    for (const Case& k : {Case{0, 64, 3.1f * 63, 1.0f}, Case{1, 128, 1.55f * 127, 3.0f},
                          Case{2, 256, 193.8f, 1.6f}}) {
        Visualizer_Line& line = Pick(k.preset);
        ASSERT_EQ(line._Data.size(), static_cast<size_t>(k.points)) << k.preset;
        EXPECT_NEAR(line._Data.back().x, k.lastX, 1e-3f) << k.preset;
        EXPECT_EQ(line._LineRenderer->positionCount(), k.points) << k.preset;
        EXPECT_FLOAT_EQ(line._LineRenderer->widthMultiplier, k.width) << k.preset;
        EXPECT_EQ(c->_Sums.size(), static_cast<size_t>(k.points)) << k.preset;
    }
}

// Heights follow the band values at the preset's rate, with no sensitivity factor; a rate of a
// frame or more jumps at once.
TEST_F(LineTest, PointsFollowTheBandValues) {
    Visualizer_Line& line = Pick(0);
    std::vector<float> data(64, 0.0f);
    data[10] = 100.0f;
    line.SetData(data);
    EXPECT_FLOAT_EQ(line._Data[10].y, 100.0f * 0.2f * 15.0f / 60.0f);
    EXPECT_FLOAT_EQ(line._LineRenderer->GetPosition(10).y, line._Data[10].y);
    line._Smoothing = 60.0f;
    line.SetData(data);
    EXPECT_FLOAT_EQ(line._Data[10].y, 20.0f);
    EXPECT_FLOAT_EQ(line._Data[10].x, 31.0f);
}

// Re-applying a preset of the same band count keeps the heights; a preset of another count
// restarts the line flat.
TEST_F(LineTest, APresetChangeKeepsHeightsOnlyForTheSameBandCount) {
    Visualizer_Line& line = Pick(1);
    line._Smoothing = 60.0f;
    line.SetData(std::vector<float>(128, 50.0f));
    ASSERT_FLOAT_EQ(line._Data[3].y, 35.0f);
    line.SetPresetID(1);
    EXPECT_FLOAT_EQ(line._Data[3].y, 35.0f);
    line.SetPresetID(2);
    ASSERT_EQ(line._Data.size(), 256u);
    for (const engine::Vec3& p : line._Data) ASSERT_EQ(p.y, 0.0f);
    EXPECT_FLOAT_EQ(line._LineRenderer->GetPosition(255).x, 193.8f);
}

// Peaks drive the heights like band values; points beyond a shorter list of peaks fall back
// toward the rest line instead of reading past the list.
TEST_F(LineTest, PeaksDriveTheHeightsAndAShortListIsSafe) {
    Visualizer_Line& line = Pick(0);
    line._Smoothing = 60.0f;
    line.SetData(std::vector<float>(64, 10.0f));
    line.SetPeaks({{50.0f, 3}, {25.0f, 9}});
    EXPECT_FLOAT_EQ(line._Data[0].y, 10.0f);
    EXPECT_FLOAT_EQ(line._Data[1].y, 5.0f);
    EXPECT_FLOAT_EQ(line._Data[2].y, 0.0f);
    EXPECT_FLOAT_EQ(line._Data[63].y, 0.0f);
}

}  // namespace
}  // namespace auralume
