/*
 * Renders one line of 3D text and judges the pixels, first without and then with its glow, once
 * for each GL API. AddText builds the object and returns its text component; the test later
 * changes a field and calls UpdateMesh before it renders again. The plain picture yields the
 * bounds of the white glyphs, and the glow is then measured at distances from their right edge.
 */
#include <algorithm>
#include <string>

#include "engine/render/MeshRenderer.h"
#include "src/toolkit/DynamicFontShader.h"
#include "src/toolkit/MyDynamicFont.h"
#include "tests/render/RenderFixture.h"

namespace engine::testing {
namespace {

// 3D text at the size the app shows it: 1280x720, a line about 60 pixels high.
class DynamicFontPixels : public RenderFixture {
  protected:
    // The constructor runs before SetUp, so the size is already in place there.
    DynamicFontPixels() {
        width_ = 1280;
        height_ = 720;
    }
    auralume::MyDynamicFont& AddText(int glowDetail) {
        auralume::RegisterDynamicFontShader();
        GameObject& o = scene().CreateObject("Text");
        o.transform().SetPosition({0, 0, 10});
        auto& renderer = o.AddComponent<MeshRenderer>();
        renderer.material = Material(auralume::kDynamicFontShader, BlendMode::Alpha);
        renderer.material.renderQueue = kRenderQueueTransparent;
        auto& text = o.AddComponent<auralume::MyDynamicFont>();
        text._Text = "Auralume";
        text._Alignment = 1;
        text._Anchor = 4;
        text._OutlineDetail = 0;
        text._GlowDetail = glowDetail;
        text._GlowSize = 0.12f;
        // Both glow colours share their red, green and blue and differ only in alpha, 0.35 against
        // 0, so the glow fades out without changing hue.
        text._GlowColor = Color(0.0f, 0.8f, 1.0f, 0.35f);
        text._GlowColorOuter = Color(0.0f, 0.8f, 1.0f, 0.0f);
        return text;
    }
    // Brightest blue of a row of pixels across the text's middle, from x0 to x1.
    static int MaxBlue(const Image& image, int y, int x0, int x1) {
        // x1 is not included, and an empty range gives 0.
        int best = 0;
        for (int x = x0; x < x1; ++x) best = std::max(best, PixelAt(image, x, y).b);
        return best;
    }
};

TEST_P(DynamicFontPixels, TheTextShowsAndItsGlowSpreadsSoftlyAroundIt) {
    AddCamera("Camera", {0, 0, 0}, {0, 0, 0});
    auralume::MyDynamicFont& text = AddText(0);
    const Image plain = RenderFrames(2);

    // The block is centred on the screen by its anchor and alignment.
    int white = 0, left = 1280, right = 0, top = 0, bottom = 720;
    // The bounds start at the opposite edges, so the first white pixel sets all four.
    for (int y = 0; y < 720; ++y)
        for (int x = 0; x < 1280; ++x) {
            const Rgb p = PixelAt(plain, x, y);
            // Pixels that a glyph covers only in part stay darker than this and do not count, so
            // the box can be slightly tighter than the text.
            if (p.r > 230 && p.g > 230 && p.b > 230) {
                ++white;
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::max(top, y);
                bottom = std::min(bottom, y);
            }
        }
    // Without white pixels the bounds would keep their starting values and the checks below would
    // mean nothing.
    ASSERT_GT(white, 2000) << "the glyphs are drawn";
    EXPECT_NEAR((left + right) / 2, 640, 12);
    EXPECT_GT(right - left, 200);
    EXPECT_LT(right - left, 600);
    const int y = (top + bottom) / 2;
    // Starts 3 pixels out to step over the partly covered edge of the last glyph.
    EXPECT_EQ(MaxBlue(plain, y, right + 3, right + 12), 0) << "nothing beside plain glyphs";

    // Neither the text nor its place changes, so the bounds from the plain picture still hold.
    text._GlowDetail = 16;
    text.UpdateMesh();
    const Image glowing = RenderFrames(2);
    // The API is part of the name, so the two runs keep separate pictures.
    const std::string name =
        std::string("dynamic_font_") + (GetParam() == GlApi::Gles30 ? "gles" : "core") + ".png";
    glowing.SavePng(std::filesystem::path(AURALUME_RENDER_OUTPUT_DIR) / name);
    // Past the last glyph the glow fades out: bluish near it, less farther, black far off.
    const int nearGlow = MaxBlue(glowing, y, right + 2, right + 6);
    // This strip was black in the plain picture, so blue found here comes from the glow alone.
    const int farGlow = MaxBlue(glowing, y, right + 8, right + 12);
    EXPECT_GT(nearGlow, 40) << "the glow reaches past the glyphs";
    EXPECT_LT(farGlow, nearGlow) << "and softens with distance";
    EXPECT_EQ(Brightness(PixelAt(glowing, right + 60, y)), 0);
}

INSTANTIATE_TEST_SUITE_P(BothApis, DynamicFontPixels,
                         ::testing::Values(GlApi::Core33, GlApi::Gles30), ApiName);

}  // namespace
}  // namespace engine::testing
