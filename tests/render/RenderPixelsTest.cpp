#include <algorithm>

#include <stb_image.h>

#include "engine/render/LineRenderer.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PostProcessVolume.h"
#include "tests/render/RenderFixture.h"

namespace engine::testing {
namespace {

class RenderPixels : public RenderFixture {
  protected:
    LineRenderer& AddLine(const char* name, std::vector<Vec3> points, Color color, float width) {
        auto& line = scene().CreateObject(name).AddComponent<LineRenderer>();
        line.SetPositions(points);
        line.SetColors(color, color);
        line.widthMultiplier = width;
        return line;
    }
};

TEST_P(RenderPixels, LineOfKnownColourAppearsWhereTheTurnedCameraSeesIt) {
    AddCamera("Camera", {240, 8, 315}, {0, 180, 0});
    // Ten units ahead at world x 243: the turned camera's right is world -x, so the line is
    // left of the centre.
    AddLine("Line", {{243, 4, 305}, {243, 12, 305}}, Color(1.0f, 0.5f, 0.0f), 0.5f);
    const Image image = RenderFrames();
    ASSERT_EQ(image.width, kWidth);
    ASSERT_EQ(image.height, kHeight);

    const float halfWidth = std::tan(glm::radians(30.0f)) * 10.0f * kWidth / kHeight;
    const int lineX = static_cast<int>(kWidth / 2 - 3.0f / halfWidth * (kWidth / 2));
    const Rgb on = PixelAt(image, lineX, kHeight / 2);
    EXPECT_NEAR(on.r, 255, 2);
    EXPECT_NEAR(on.g, 128, 3);
    EXPECT_NEAR(on.b, 0, 2);
    const Rgb mirrored = PixelAt(image, kWidth - lineX, kHeight / 2);
    EXPECT_EQ(Brightness(mirrored), 0);
    // The line ends at y 12, 4 units above the eye: well short of the top edge.
    EXPECT_EQ(Brightness(PixelAt(image, lineX, kHeight - 5)), 0);
}

TEST_P(RenderPixels, BloomBrightensAroundABrightLineOnly) {
    AddCamera("Camera", {0, 0, 0}, {0, 0, 0});
    auto& line = AddLine("Line", {{-20, 0, 20}, {20, 0, 20}}, Color::White(), 0.3f);
    line.material.SetMainColor(Color(3, 3, 3, 1));
    auto& volume = scene().CreateObject("Volume").AddComponent<PostProcessVolume>();
    volume.bloom = {false, 4.0f, 0.8f, Color(1, 0.5f, 0.25f, 1)};

    const int nearY = kHeight / 2 + 8;
    const Image plain = RenderFrames();
    EXPECT_EQ(Brightness(PixelAt(plain, kWidth / 2, nearY)), 0) << "the line itself is thin";

    volume.bloom.active = true;
    const Image glowing = RenderFrames();
    const Rgb nearLine = PixelAt(glowing, kWidth / 2, nearY);
    EXPECT_GT(nearLine.r, 20);
    EXPECT_GT(nearLine.r, nearLine.b) << "the tint colours the glow";
    EXPECT_EQ(Brightness(PixelAt(glowing, kWidth / 2, kHeight - 3)), 0) << "far from the line";
    EXPECT_EQ(Brightness(PixelAt(glowing, 3, 3)), 0);

    // Below the threshold nothing glows.
    line.material.SetMainColor(Color(0.5f, 0.5f, 0.5f, 1));
    const Image dim = RenderFrames();
    EXPECT_EQ(Brightness(PixelAt(dim, kWidth / 2, nearY)), 0);
}

// The glow comes from the energy above the threshold, and additive lines pile it up well above
// 1: a picture that loses what lies above 1, or above any ceiling short of the brightest lines,
// stops the glow growing there.
TEST_P(RenderPixels, GlowKeepsGrowingWithEnergyAboveOne) {
    AddCamera("Camera", {0, 0, 0}, {0, 0, 0});
    auto& line = AddLine("Line", {{-20, 0, 20}, {20, 0, 20}}, Color::White(), 0.3f);
    auto& volume = scene().CreateObject("Volume").AddComponent<PostProcessVolume>();
    volume.bloom = {true, 2.0f, 0.8f, Color::White()};
    auto glowAt = [&](float energy) {
        line.material.SetMainColor(Color(energy, energy, energy, 1));
        return PixelAt(RenderFrames(), kWidth / 2, kHeight / 2 + 8).r;
    };
    float previousEnergy = 1.0f;
    int previous = glowAt(previousEnergy);
    for (float energy : {2.0f, 3.0f, 4.0f, 5.5f, 7.0f}) {
        const int glow = glowAt(energy);
        EXPECT_LT(glow, 250) << "energy " << energy << ": the glow saturates, compare less";
        // 12 to 17 steps more per unit of energy in this set-up; half that is the floor.
        EXPECT_GE(glow - previous, 8.0f * (energy - previousEnergy)) << "energy " << energy;
        previous = glow;
        previousEnergy = energy;
    }
}

TEST_P(RenderPixels, TwoCamerasDrawSideBySide) {
    Camera& left = AddCamera("Left", {0, 0, 0}, {0, 0, 0});
    left.viewport = {0, 0, 0.5f, 1};
    left.clearColor = Color(1, 0, 0);
    Camera& right = AddCamera("Right", {0, 0, 0}, {0, 0, 0});
    right.viewport = {0.5f, 0, 0.5f, 1};
    right.clearColor = Color(0, 0, 1);
    // A green quad straight ahead shows in the middle of each half.
    auto& quad = scene().CreateObject("Quad");
    quad.transform().SetPosition({0, 0, 10});
    auto& renderer = quad.AddComponent<MeshRenderer>();
    renderer.mesh = MakeQuadMesh();
    renderer.material.SetMainColor(Color(0, 1, 0));

    const Image image = RenderFrames();
    auto expect = [&](int x, int y, Rgb want) {
        const Rgb got = PixelAt(image, x, y);
        EXPECT_TRUE(got.r == want.r && got.g == want.g && got.b == want.b)
            << "at " << x << "," << y << ": " << got.r << " " << got.g << " " << got.b;
    };
    expect(5, kHeight / 2, {255, 0, 0});
    expect(kWidth / 2 - 5, 5, {255, 0, 0});
    expect(kWidth / 2 + 5, 5, {0, 0, 255});
    expect(kWidth - 5, kHeight / 2, {0, 0, 255});
    expect(kWidth / 4, kHeight / 2, {0, 255, 0});
    expect(3 * kWidth / 4, kHeight / 2, {0, 255, 0});

    // A disabled camera leaves its half to the other cameras' clear (here: the frame's black).
    right.SetEnabled(false);
    const Image one = RenderFrames();
    EXPECT_EQ(Brightness(PixelAt(one, kWidth - 5, kHeight / 2)), 0);
    EXPECT_EQ(PixelAt(one, 5, kHeight / 2).r, 255);
}

TEST_P(RenderPixels, ScreenshotIsUprightPngOfTheWindowSize) {
    AddCamera("Camera", {0, 0, 0}, {0, 0, 0});
    // Upper half white, lower half black.
    AddLine("Top", {{-50, 10, 10}, {50, 10, 10}}, Color::White(), 20.0f);
    RenderFrames();
    const auto path = dataDir_ / "shot.png";
    ASSERT_TRUE(window_->SaveScreenshot(path));

    int w = 0, h = 0, channels = 0;
    unsigned char* pixels = stbi_load(path.c_str(), &w, &h, &channels, 4);
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(w, kWidth);
    EXPECT_EQ(h, kHeight);
    const int topRow = 2 * w * 4 + (w / 2) * 4;  // file rows start at the top
    const int bottomRow = (h - 3) * w * 4 + (w / 2) * 4;
    EXPECT_EQ(pixels[topRow], 255);
    EXPECT_EQ(pixels[bottomRow], 0);
    stbi_image_free(pixels);

    // A path that cannot be written fails and leaves nothing behind.
    EXPECT_FALSE(window_->SaveScreenshot(dataDir_ / "missing folder" / "shot.png"));
    EXPECT_FALSE(std::filesystem::exists(dataDir_ / "missing folder"));
}

TEST_P(RenderPixels, SteadyLineCountReusesTheDynamicBuffer) {
    AddCamera("Camera", {0, 0, 0}, {0, 0, 0});
    auto& line = AddLine("Wave", {}, Color::White(), 0.1f);
    line.SetPositionCount(10000);
    for (int frame = 0; frame < 3; ++frame) {
        for (int i = 0; i < 10000; ++i)
            line.SetPosition(i, {i * 0.002f - 10.0f, std::sin(i * 0.05f + frame), 20});
        RenderFrames();
        const auto& stats = window_->renderer().stats();
        EXPECT_EQ(stats.dynamicVertices, 20000u);
        if (frame > 0) {
            EXPECT_EQ(stats.dynamicBufferGrowths, 0) << "frame " << frame;
        }
    }
}

// At window size the glow chain starts at a smaller size than in the small cases above, where a
// coarse first level would show as blocks along a line or as steps in its falloff.
class WindowSizeGlow : public RenderPixels {
  protected:
    WindowSizeGlow() {
        width_ = 1280;
        height_ = 720;
    }
};

TEST_P(WindowSizeGlow, GlowAroundAThinLineFallsOffSmoothlyAndEvenlyAlongIt) {
    AddCamera("Camera", {0, 0, 0}, {0, 0, 0});
    // Across the whole view at a constant depth, about three pixels thick.
    auto& line = AddLine("Line", {{-60, 0, 20}, {60, 0, 20}}, Color::White(), 0.1f);
    line.material.SetMainColor(Color(6, 6, 6, 1));
    auto& volume = scene().CreateObject("Volume").AddComponent<PostProcessVolume>();
    volume.bloom = {true, 4.0f, 0.8f, Color::White()};
    const Image image = RenderFrames();
    const int lineY = height_ / 2;

    EXPECT_GT(PixelAt(image, width_ / 2, lineY + 8).r, 30) << "the glow is there";
    EXPECT_EQ(Brightness(PixelAt(image, width_ / 2, height_ - 3)), 0) << "far from the line";
    // Away from the line the glow only fades: no ring or step brightens it again.
    for (int dy = 4; dy < 120; ++dy) {
        const int nearer = PixelAt(image, width_ / 2, lineY + dy).r;
        const int farther = PixelAt(image, width_ / 2, lineY + dy + 1).r;
        EXPECT_LE(farther, nearer + 1) << dy << " pixels above the line";
        // Past the line's own edge it fades gradually: a coarse level's block edge or a band
        // shows as a sudden drop.
        if (dy >= 7) {
            EXPECT_LE(nearer - farther, 6) << dy << " pixels above the line";
        }
    }
    EXPECT_GT(PixelAt(image, width_ / 2, lineY + 60).r, 3) << "the widest levels reach far";
    // Along the line the glow is the same everywhere: blocks would make it vary.
    for (int dy : {6, 12, 24}) {
        int lowest = 255, highest = 0;
        for (int x = width_ / 4; x < 3 * width_ / 4; ++x) {
            const int r = PixelAt(image, x, lineY + dy).r;
            lowest = std::min(lowest, r);
            highest = std::max(highest, r);
        }
        EXPECT_LE(highest - lowest, 3) << dy << " pixels above the line";
    }
}

INSTANTIATE_TEST_SUITE_P(BothApis, WindowSizeGlow, ::testing::Values(GlApi::Core33, GlApi::Gles30),
                         ApiName);

INSTANTIATE_TEST_SUITE_P(BothApis, RenderPixels, ::testing::Values(GlApi::Core33, GlApi::Gles30),
                         ApiName);

}  // namespace
}  // namespace engine::testing
