#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "engine/render/FrameReadback.h"
#include "engine/render/RenderTarget.h"
#include "tests/render/RenderFixture.h"
#include "tests/support/DemoScene.h"

namespace engine::testing {
namespace {

constexpr int kSourceWidth = 64, kSourceHeight = 32;

// Rows bottom first: the left half a one-pixel checkerboard of black and white, the right half
// blue in its lower rows and red in its upper ones.
std::vector<uint8_t> Pattern() {
    std::vector<uint8_t> rgba(static_cast<size_t>(kSourceWidth) * kSourceHeight * 4);
    for (int y = 0; y < kSourceHeight; ++y)
        for (int x = 0; x < kSourceWidth; ++x) {
            uint8_t* p = &rgba[(static_cast<size_t>(y) * kSourceWidth + x) * 4];
            if (x < kSourceWidth / 2) {
                const uint8_t v = (x + y) % 2 ? 255 : 0;
                p[0] = p[1] = p[2] = v;
            } else {
                p[0] = y >= kSourceHeight / 2 ? 255 : 0;
                p[1] = 0;
                p[2] = y >= kSourceHeight / 2 ? 0 : 255;
            }
            p[3] = 255;
        }
    return rgba;
}

void Upload(const RenderTarget& target, const std::vector<uint8_t>& rgba) {
    glBindTexture(GL_TEXTURE_2D, target.texture());
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, target.width(), target.height(), GL_RGBA,
                    GL_UNSIGNED_BYTE, rgba.data());
    glBindTexture(GL_TEXTURE_2D, 0);
}

struct Read {
    std::vector<uint8_t> rgba;
    int width = 0, height = 0;
    int64_t tag = -1;
    const uint8_t* At(int x, int yFromBottom) const {
        return &rgba[(static_cast<size_t>(yFromBottom) * width + x) * 4];
    }
};

class FrameReadbackScaling : public RenderFixture {};

// A scaled read is drawn through a picture of its own: it has to average (a checkerboard turns
// grey instead of aliasing to black or white), keep its rows bottom first, and leave the frame's
// scissor and framebuffer as it found them.
TEST_P(FrameReadbackScaling, AHalfSizedReadAveragesUprightAndLeavesTheStateAlone) {
    RenderTarget source(kSourceWidth, kSourceHeight, TargetFormat::Rgba8, false);
    ASSERT_TRUE(source.complete());
    const std::vector<uint8_t> pattern = Pattern();
    Upload(source, pattern);

    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, 4, 4);
    FrameReadback readback;
    ASSERT_TRUE(readback.Request(source.framebuffer(), kSourceWidth, kSourceHeight,
                                 kSourceWidth / 2, kSourceHeight / 2, 7));
    EXPECT_TRUE(glIsEnabled(GL_SCISSOR_TEST));
    GLint drawn = -1;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawn);
    EXPECT_EQ(drawn, 0);
    glDisable(GL_SCISSOR_TEST);

    std::vector<Read> reads;
    readback.Finish([&](const uint8_t* rgba, int w, int h, int64_t tag) {
        reads.push_back({{rgba, rgba + static_cast<size_t>(w) * h * 4}, w, h, tag});
    });
    readback.Release();
    ASSERT_EQ(reads.size(), 1u);
    const Read& r = reads.front();
    EXPECT_EQ(r.tag, 7);
    ASSERT_EQ(r.width, kSourceWidth / 2);
    ASSERT_EQ(r.height, kSourceHeight / 2);
    for (int y = 0; y < r.height; ++y)
        for (int x = 0; x < r.width / 2; ++x) {
            SCOPED_TRACE("checkerboard at " + std::to_string(x) + "," + std::to_string(y));
            ASSERT_NEAR(r.At(x, y)[0], 128, 3);
        }
    const int x = r.width * 3 / 4;
    EXPECT_GT(r.At(x, 1)[2], 240) << "blue stays at the bottom";
    EXPECT_LT(r.At(x, 1)[0], 15);
    EXPECT_GT(r.At(x, r.height - 2)[0], 240) << "red stays on top";
    EXPECT_LT(r.At(x, r.height - 2)[2], 15);
}

// A read of the size it comes in is copied as it is, pixel for pixel.
TEST_P(FrameReadbackScaling, AReadOfTheSourcesSizeIsExact) {
    RenderTarget source(kSourceWidth, kSourceHeight, TargetFormat::Rgba8, false);
    ASSERT_TRUE(source.complete());
    const std::vector<uint8_t> pattern = Pattern();
    Upload(source, pattern);
    FrameReadback readback;
    ASSERT_TRUE(readback.Request(source.framebuffer(), kSourceWidth, kSourceHeight, kSourceWidth,
                                 kSourceHeight, 1));
    std::vector<uint8_t> got;
    readback.Finish([&](const uint8_t* rgba, int w, int h, int64_t) {
        got.assign(rgba, rgba + static_cast<size_t>(w) * h * 4);
    });
    readback.Release();
    EXPECT_EQ(got, pattern);
}

// The recorder reads the window whole in the order the renderer keeps it: both orders give the
// same picture, and what the frames leave in the window's alpha is opaque everywhere (a desktop
// that honours it would show the window through).
TEST_P(FrameReadbackScaling, TheWindowReadsTheSameInEitherOrderAndIsOpaque) {
    if (!FrameReadback::CanReadBgra()) GTEST_SKIP() << "no BGRA reads here";
    window_->SetKeepFrames(false);
    auralume::testing::BuildDemoScene(scene());
    std::vector<uint8_t> rgba(static_cast<size_t>(width_) * height_ * 4), bgra(rgba.size());
    window_->renderer().SetWindowFrameReader([&](int w, int h) {
        FrameReadback::ReadNow(0, w, h, PixelOrder::Rgba, rgba.data());
        FrameReadback::ReadNow(0, w, h, PixelOrder::Bgra, bgra.data());
    });
    RenderFrames(20);
    window_->renderer().SetWindowFrameReader(nullptr);
    int lit = 0;
    for (size_t i = 0; i < rgba.size(); i += 4) {
        ASSERT_EQ(bgra[i], rgba[i + 2]) << "pixel " << i / 4;
        ASSERT_EQ(bgra[i + 1], rgba[i + 1]) << "pixel " << i / 4;
        ASSERT_EQ(bgra[i + 2], rgba[i]) << "pixel " << i / 4;
        ASSERT_EQ(rgba[i + 3], 255) << "pixel " << i / 4;
        ASSERT_EQ(bgra[i + 3], 255) << "pixel " << i / 4;
        lit += rgba[i] + rgba[i + 1] + rgba[i + 2] > 60;
    }
    EXPECT_GT(lit, width_ * height_ / 50) << "the demo drew next to nothing";
}

INSTANTIATE_TEST_SUITE_P(BothApis, FrameReadbackScaling,
                         ::testing::Values(GlApi::Core33, GlApi::Gles30), ApiName);

}  // namespace
}  // namespace engine::testing
