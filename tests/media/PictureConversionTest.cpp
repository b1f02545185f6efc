#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/media/PictureConversion.h"
#include "tests/support/AllocationCounter.h"

namespace engine {
namespace {

struct Yuv {
    int y, u, v;
};

// A w x h picture, bottom row first, every pixel `rgb`.
std::vector<uint8_t> Solid(int w, int h, uint8_t r, uint8_t g, uint8_t b) {
    std::vector<uint8_t> rgba(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    for (size_t i = 0; i < rgba.size(); i += 4) {
        rgba[i] = r;
        rgba[i + 1] = g;
        rgba[i + 2] = b;
        rgba[i + 3] = 7;  // alpha plays no part
    }
    return rgba;
}

struct Planes {
    int width, height;
    std::vector<uint8_t> y, u, v;
    Planes(int w, int h)
        : width(w),
          height(h),
          // Strides wider than the rows, as the encoder's frames have.
          y(static_cast<size_t>(w + 16) * static_cast<size_t>(h), 0),
          u(static_cast<size_t>(w / 2 + 8) * static_cast<size_t>(h / 2), 0),
          v(static_cast<size_t>(w / 2 + 8) * static_cast<size_t>(h / 2), 0) {}
    Yuv420Planes view() {
        return {y.data(), width + 16, u.data(), width / 2 + 8, v.data(), width / 2 + 8};
    }
    int Y(int x, int yFromTop) const { return y[static_cast<size_t>(yFromTop * (width + 16) + x)]; }
    int U(int x, int yFromTop) const {
        return u[static_cast<size_t>(yFromTop * (width / 2 + 8) + x)];
    }
    int V(int x, int yFromTop) const {
        return v[static_cast<size_t>(yFromTop * (width / 2 + 8) + x)];
    }
};

// The studio-range values of the primaries and greys, as any BT.601 decoder reads them back.
TEST(PictureConversion, KnownColoursGetTheirStudioRangeValues) {
    struct Case {
        const char* name;
        uint8_t r, g, b;
        Yuv want;
    };
    const Case cases[] = {
        {"black", 0, 0, 0, {16, 128, 128}},       {"white", 255, 255, 255, {235, 128, 128}},
        {"grey", 128, 128, 128, {126, 128, 128}}, {"red", 255, 0, 0, {82, 90, 240}},
        {"green", 0, 255, 0, {145, 54, 34}},      {"blue", 0, 0, 255, {41, 240, 110}},
    };
    // Both byte orders, at the same size and halved (each block of one colour keeps it).
    for (const PixelOrder order : {PixelOrder::Rgba, PixelOrder::Bgra})
        for (const bool halved : {false, true})
            for (const Case& c : cases) {
                const std::string name = std::string(c.name) +
                                         (order == PixelOrder::Bgra ? " bgra" : " rgba") +
                                         (halved ? " halved" : "");
                // Wider than a vector register and an odd number of chroma columns.
                const int w = 38, h = 6;
                const int sw = halved ? 2 * w : w, sh = halved ? 2 * h : h;
                const auto rgba = order == PixelOrder::Bgra ? Solid(sw, sh, c.b, c.g, c.r)
                                                            : Solid(sw, sh, c.r, c.g, c.b);
                Planes out(w, h);
                if (halved)
                    BottomUpToYuv420Halved(rgba.data(), order, sw, sh, out.view());
                else
                    BottomUpToYuv420(rgba.data(), order, sw, sh, out.view());
                for (int y = 0; y < h; ++y)
                    for (int x = 0; x < w; ++x)
                        ASSERT_LE(std::abs(out.Y(x, y) - c.want.y), 1)
                            << name << " at " << x << "," << y;
                for (int y = 0; y < h / 2; ++y)
                    for (int x = 0; x < w / 2; ++x) {
                        ASSERT_LE(std::abs(out.U(x, y) - c.want.u), 1)
                            << name << " at " << x << "," << y;
                        ASSERT_LE(std::abs(out.V(x, y) - c.want.v), 1)
                            << name << " at " << x << "," << y;
                    }
                // Nothing is written past a row's end.
                EXPECT_EQ(out.y[static_cast<size_t>(w)], 0) << name;
                EXPECT_EQ(out.u[static_cast<size_t>(w / 2)], 0) << name;
            }
}

// GL's first row is the picture's bottom: it becomes the last row of every plane; each chroma
// sample is the mean of its own 2x2 pixels, not of a neighbour's.
TEST(PictureConversion, BottomRowsComeLastAndChromaAveragesItsOwnBlock) {
    const int w = 4, h = 4;
    auto rgba = Solid(w, h, 0, 0, 0);
    // The bottom two GL rows, left block: white in one pixel of four.
    rgba[0] = rgba[1] = rgba[2] = 255;
    // The top GL row (the picture's top), right half: red.
    for (int x = 2; x < 4; ++x) {
        uint8_t* p = &rgba[static_cast<size_t>((3 * w + x) * 4)];
        p[0] = 255;
    }
    Planes out(w, h);
    BottomUpToYuv420(rgba.data(), PixelOrder::Rgba, w, h, out.view());
    EXPECT_NEAR(out.Y(0, 3), 235, 1) << "GL's first pixel is the bottom left";
    EXPECT_NEAR(out.Y(0, 0), 16, 1);
    EXPECT_NEAR(out.Y(2, 0), 82, 1) << "GL's last row is the top";
    EXPECT_NEAR(out.Y(2, 3), 16, 1);
    // Bottom left block: a quarter white, so grey chroma; top right: half red.
    EXPECT_NEAR(out.U(0, 1), 128, 1);
    EXPECT_NEAR(out.V(0, 1), 128, 1);
    EXPECT_NEAR(out.V(1, 0), (240 + 128) / 2, 1);
    EXPECT_NEAR(out.U(1, 1), 128, 1) << "the red is in the top blocks only";
    EXPECT_NEAR(out.V(0, 0), 128, 1) << "the red is in the right blocks only";
}

// Random pixels, bottom row first.
std::vector<uint8_t> Noise(int w, int h, uint32_t seed) {
    std::vector<uint8_t> rgba(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    for (uint8_t& c : rgba) {
        seed = seed * 1664525u + 1013904223u;
        c = static_cast<uint8_t>(seed >> 24);
    }
    return rgba;
}

// Halving in the same pass as the conversion gives what converting a box-filtered half-size
// picture gives: each luma sample the mean of its own 2x2 pixels, top rows first, and the
// columns and rows beyond twice the even half size left out (here one on the right, three at
// the bottom).
TEST(PictureConversion, HalvingAveragesEachBlockAsAHalfSizedPictureWould) {
    const int w = 2 * 38 + 1, h = 2 * 6 + 3;
    const int hw = 38, hh = 6;
    std::vector<uint8_t> rgba = Noise(w, h, 12345);
    // A bright column and row beyond the halved picture would show if they were read.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (x == w - 1 || y < h - 2 * hh) {
                uint8_t* p = &rgba[(static_cast<size_t>(y) * w + x) * 4];
                p[0] = p[1] = p[2] = 255;
            }
    // The reference: the mean of each 2x2 block, rounded, rows bottom first like the source,
    // counted from the source's top.
    std::vector<uint8_t> half(static_cast<size_t>(hw) * hh * 4);
    for (int y = 0; y < hh; ++y)
        for (int x = 0; x < hw; ++x)
            for (int c = 0; c < 4; ++c) {
                int sum = 0;
                for (int dy = 0; dy < 2; ++dy)
                    for (int dx = 0; dx < 2; ++dx) {
                        const int sy = h - 1 - (2 * y + dy), sx = 2 * x + dx;
                        sum += rgba[(static_cast<size_t>(sy) * w + sx) * 4 + c];
                    }
                half[(static_cast<size_t>(hh - 1 - y) * hw + x) * 4 + c] =
                    static_cast<uint8_t>((sum + 2) / 4);
            }
    Planes want(hw, hh), got(hw, hh);
    BottomUpToYuv420(half.data(), PixelOrder::Rgba, hw, hh, want.view());
    BottomUpToYuv420Halved(rgba.data(), PixelOrder::Rgba, w, h, got.view());
    for (int y = 0; y < hh; ++y)
        for (int x = 0; x < hw; ++x)
            ASSERT_LE(std::abs(got.Y(x, y) - want.Y(x, y)), 1) << x << "," << y;
    for (int y = 0; y < hh / 2; ++y)
        for (int x = 0; x < hw / 2; ++x) {
            ASSERT_LE(std::abs(got.U(x, y) - want.U(x, y)), 1) << x << "," << y;
            ASSERT_LE(std::abs(got.V(x, y) - want.V(x, y)), 1) << x << "," << y;
        }
    EXPECT_EQ(got.y[static_cast<size_t>(hw)], 0) << "nothing past a row's end";
    EXPECT_EQ(got.u[static_cast<size_t>(hw / 2)], 0);
}

// Halving gives exactly the fixed-point means of its blocks in every column, whether eight at a
// time or one pair at a time (the widths leave columns over or none), in both byte orders, and
// the recorder's worker runs it on every picture without allocating.
TEST(PictureConversion, HalvingIsExactInEveryColumnAndAllocatesNothing) {
    struct Size {
        int w, h;
    };
    const Size sizes[] = {{2 * 38, 12}, {2 * 16 + 1, 10}, {2 * 6, 6}, {2 * 24, 4}};
    for (const PixelOrder order : {PixelOrder::Rgba, PixelOrder::Bgra})
        for (const Size& size : sizes) {
            const int w = size.w, h = size.h, hw = (w / 2) & ~1, hh = (h / 2) & ~1;
            const std::string name = std::to_string(w) + "x" + std::to_string(h) +
                                     (order == PixelOrder::Bgra ? " bgra" : " rgba");
            const auto pixels = Noise(w, h, static_cast<uint32_t>(w * h));
            const int red = order == PixelOrder::Bgra ? 2 : 0, blue = 2 - red;
            // Channel c summed over the source block of output (x, y) counted from the top,
            // `n` output pixels wide and high.
            const auto sum = [&](int x, int y, int n, int c) {
                int total = 0;
                for (int dy = 0; dy < 2 * n; ++dy)
                    for (int dx = 0; dx < 2 * n; ++dx) {
                        const int sy = h - 1 - (2 * y + dy), sx = 2 * x + dx;
                        total += pixels[(static_cast<size_t>(sy) * w + sx) * 4 + c];
                    }
                return total;
            };
            Planes got(hw, hh);
            size_t allocations = 0;
            {
                auralume::testing::AllocationScope scope;
                BottomUpToYuv420Halved(pixels.data(), order, w, h, got.view());
                allocations = scope.count();
            }
            EXPECT_EQ(allocations, 0u) << name;
            for (int y = 0; y < hh; ++y)
                for (int x = 0; x < hw; ++x) {
                    const int r = sum(x, y, 1, red), g = sum(x, y, 1, 1), b = sum(x, y, 1, blue);
                    ASSERT_EQ(got.Y(x, y), (66 * r + 129 * g + 25 * b + 512 + (16 << 10)) >> 10)
                        << name << " at " << x << "," << y;
                }
            for (int y = 0; y < hh / 2; ++y)
                for (int x = 0; x < hw / 2; ++x) {
                    const int r = sum(2 * x, 2 * y, 2, red), g = sum(2 * x, 2 * y, 2, 1),
                              b = sum(2 * x, 2 * y, 2, blue);
                    ASSERT_EQ(got.U(x, y), (-38 * r - 74 * g + 112 * b + 2048 + (128 << 12)) >> 12)
                        << name << " at " << x << "," << y;
                    ASSERT_EQ(got.V(x, y), (112 * r - 94 * g - 18 * b + 2048 + (128 << 12)) >> 12)
                        << name << " at " << x << "," << y;
                }
        }
}

}  // namespace
}  // namespace engine
