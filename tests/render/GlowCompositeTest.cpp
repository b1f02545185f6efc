/*
 * Draws the same scene and glow twice, once with a whole-screen shader and once with the tiled
 * composite, and compares the two 8-bit results channel by channel. Each picture is cleared into a
 * floating-point target, which the bloom turns into a glow texture. Both composites then get that
 * scene, glow and tint, so a difference can only come from how they combine them. The effect
 * objects outlive the loop, so each later picture also runs on whatever they kept from an earlier
 * size.
 */
#include <algorithm>
#include <vector>

#include "engine/render/BloomEffect.h"
#include "engine/render/GlowComposite.h"
#include "engine/render/PostProcessShaders.h"
#include "tests/render/RenderFixture.h"

namespace engine::testing {
namespace {

// The tiled composite against the whole-screen sum it stands in for, on pictures made of
// clear-coloured rectangles: bright spots whose glow fades out across tile borders, a faint
// pixel alone in a tile without glow, a dim area below the glow's threshold, empty tiles.
struct Patch {
    // In scissor coordinates, counted from the bottom left: {100, 600, 3, 3} covers columns 100 to
    // 102 and rows 600 to 602.
    int x, y, width, height;
    // May exceed 1, since the scene target stores half floats.
    float r, g, b;
};

struct PictureCase {
    const char* name;
    int width, height;
    Color background;
    std::vector<Patch> patches;
};

class GlowCompositeMatch : public RenderFixture {
  protected:
    // Needs no shader because a clear obeys the scissor: the background is cleared with the test
    // off, then each patch in list order, a later one replacing what it overlaps.
    static void Fill(RenderTarget& target, const PictureCase& c) {
        target.Bind();
        glDisable(GL_SCISSOR_TEST);
        glClearColor(c.background.r, c.background.g, c.background.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        glEnable(GL_SCISSOR_TEST);
        for (const Patch& p : c.patches) {
            glScissor(p.x, p.y, p.width, p.height);
            glClearColor(p.r, p.g, p.b, 1.0f);
            glClear(GL_COLOR_BUFFER_BIT);
        }
        // Left on, the last patch's rectangle would clip the draws that follow.
        glDisable(GL_SCISSOR_TEST);
    }

    // Rows come bottom first, and the target's framebuffer stays bound afterwards.
    static std::vector<uint8_t> Read(const RenderTarget& target) {
        std::vector<uint8_t> pixels(static_cast<size_t>(target.width()) * target.height() * 4);
        glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer());
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, target.width(), target.height(), GL_RGBA, GL_UNSIGNED_BYTE,
                     pixels.data());
        return pixels;
    }
};

TEST_P(GlowCompositeMatch, TilesEqualTheWholeScreenSumWithinAColourStep) {
    const std::vector<PictureCase> cases = {
        {"bright spots, a faint pixel, a dim area",
         1280,
         720,
         Color::Black(),
         {{100, 600, 3, 3, 6, 6, 6},
          {700, 130, 40, 2, 0.2f, 3, 9},
          {1200, 40, 1, 1, 1.0f / 255, 2.0f / 255, 0},
          {900, 500, 200, 100, 0.6f, 0.5f, 0.1f}}},
        {"a size no tile divides", 997, 563, Color::Black(), {{960, 530, 4, 4, 8, 4, 1}}},
        {"a grey background", 640, 360, Color(0.1f, 0.1f, 0.12f), {{320, 180, 2, 2, 5, 5, 5}}},
        {"a faint pixel alone", 640, 360, Color::Black(), {{600, 20, 1, 1, 1.0f / 255, 0, 0}}},
        {"nothing bright at all", 640, 360, Color::Black(), {{10, 10, 600, 20, 0.5f, 0.5f, 0.5f}}},
    };
    const GlApi api = window_->api();
    BloomEffect bloom(api, TargetFormat::Rgba16F);
    GlowComposite tiled(api, TargetFormat::Rgba16F);
    ShaderProgram whole(CompositeShader(), api);
    // The full-screen draw reads no vertex arrays, but a core profile still refuses to draw
    // without a vertex array object bound.
    GLuint vao = 0;
    glGenVertexArrays(1, &vao);
    glBindVertexArray(vao);
    const Bloom settings{true, 4.0f, 0.8f, Color(1, 0.6f, 0.3f, 1)};
    for (const PictureCase& c : cases) {
        RenderTarget scene(c.width, c.height, TargetFormat::Rgba16F, false);
        Fill(scene, c);
        const GLuint glow = bloom.Apply(scene.texture(), c.width, c.height, settings);
        const Vec4 tint = Vec4(1, 0.6f, 0.3f, 1) * (settings.intensity / bloom.levelWeight());

        RenderTarget expected(c.width, c.height, TargetFormat::Rgba8, false);
        expected.Bind();
        whole.Use();
        whole.SetSampler("u_Scene", 0);
        whole.SetSampler("u_Bloom", 1);
        whole.Set("u_BloomTint", tint);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, scene.texture());
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, glow);
        glActiveTexture(GL_TEXTURE0);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        const std::vector<uint8_t> want = Read(expected);

        // Both row orders are held to the same unflipped picture.
        for (bool topDown : {true, false}) {
            RenderTarget got(c.width, c.height, TargetFormat::Rgba8, false);
            // What an earlier frame left there must not show through anywhere.
            got.Bind();
            // On a black picture, an untouched pixel would be off by 0.2 * 255 = 51 in green
            // alone, far beyond the one step allowed.
            glClearColor(0.7f, 0.2f, 0.9f, 1.0f);
            glClear(GL_COLOR_BUFFER_BIT);
            tiled.Draw(scene.texture(), glow, bloom.glowWidth(), bloom.glowHeight(), tint,
                       got.framebuffer(), c.width, c.height, topDown);
            const std::vector<uint8_t> have = Read(got);
            int worst = 0, lit = 0;
            size_t worstAt = 0;
            for (size_t i = 0; i < want.size(); ++i) {
                // Alpha is not compared.
                if (i % 4 == 3) continue;
                const int d = std::abs(int(want[i]) - int(have[i]));
                if (d > worst) worst = d, worstAt = i / 4;
                lit += want[i] > 0;
            }
            // Pixel 1290 of a 1280 wide picture is reported as x 10, y 1, with y counted from the
            // bottom.
            EXPECT_LE(worst, 1) << c.name << (topDown ? ", rows from the top" : "") << ": at x "
                                << worstAt % c.width << " y " << worstAt / c.width;
            // Two black pictures would match without proving anything.
            EXPECT_GT(lit, 0) << c.name;
        }
    }
    glDeleteVertexArrays(1, &vao);
}

INSTANTIATE_TEST_SUITE_P(BothApis, GlowCompositeMatch,
                         ::testing::Values(GlApi::Core33, GlApi::Gles30), ApiName);

}  // namespace
}  // namespace engine::testing
