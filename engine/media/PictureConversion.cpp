#include "engine/media/PictureConversion.h"

#include <cstddef>
#include <vector>

namespace engine {

namespace {

// 8-bit fixed-point BT.601 studio range: Y in 16..235, U and V in 16..240 around 128. The sums
// stay within 32 bits and the compiler turns the plain loops into vector code (this file is built
// with full optimization: the recorder converts every picture on its worker).
// R and B are the byte offsets of red and blue within a pixel (0 and 2 for RGBA, 2 and 0 for BGRA).
template <int R, int B>
void LumaRow(const uint8_t* __restrict px, uint8_t* __restrict y, int width) {
    for (int x = 0; x < width; ++x) {
        const int r = px[4 * x + R], g = px[4 * x + 1], b = px[4 * x + B];
        y[x] = static_cast<uint8_t>((66 * r + 129 * g + 25 * b + 128 + (16 << 8)) >> 8);
    }
}

// One row of chroma from two rows of pixels: the 2x2 sums carry two more bits, so the shift does.
template <int R, int B>
void ChromaRow(const uint8_t* __restrict upper, const uint8_t* __restrict lower,
               uint8_t* __restrict u, uint8_t* __restrict v, int halfWidth) {
    for (int x = 0; x < halfWidth; ++x) {
        const uint8_t* a = upper + 8 * x;
        const uint8_t* b = lower + 8 * x;
        const int r = a[R] + a[R + 4] + b[R] + b[R + 4];
        const int g = a[1] + a[5] + b[1] + b[5];
        const int bl = a[B] + a[B + 4] + b[B] + b[B + 4];
        u[x] = static_cast<uint8_t>((-38 * r - 74 * g + 112 * bl + 512 + (128 << 10)) >> 10);
        v[x] = static_cast<uint8_t>((112 * r - 94 * g - 18 * bl + 512 + (128 << 10)) >> 10);
    }
}

// The sums of each 2x2 block of two rows: one entry per block and channel.
template <int R, int B>
void BlockSums(const uint8_t* __restrict upper, const uint8_t* __restrict lower,
               uint16_t* __restrict r, uint16_t* __restrict g, uint16_t* __restrict b, int blocks) {
    for (int x = 0; x < blocks; ++x) {
        const uint8_t* a = upper + 8 * x;
        const uint8_t* c = lower + 8 * x;
        r[x] = static_cast<uint16_t>(a[R] + a[R + 4] + c[R] + c[R + 4]);
        g[x] = static_cast<uint16_t>(a[1] + a[5] + c[1] + c[5]);
        b[x] = static_cast<uint16_t>(a[B] + a[B + 4] + c[B] + c[B + 4]);
    }
}

// Luma of the blocks' means: the sums carry two more bits than a pixel, so the shift does.
void LumaFromSums(const uint16_t* __restrict r, const uint16_t* __restrict g,
                  const uint16_t* __restrict b, uint8_t* __restrict y, int width) {
    for (int x = 0; x < width; ++x)
        y[x] = static_cast<uint8_t>((66 * r[x] + 129 * g[x] + 25 * b[x] + 512 + (16 << 10)) >> 10);
}

// Chroma of 2x2 blocks of block sums from two rows of them (16 pixels each: four more bits).
void ChromaFromSums(const uint16_t* __restrict r0, const uint16_t* __restrict g0,
                    const uint16_t* __restrict b0, const uint16_t* __restrict r1,
                    const uint16_t* __restrict g1, const uint16_t* __restrict b1,
                    uint8_t* __restrict u, uint8_t* __restrict v, int halfWidth) {
    for (int x = 0; x < halfWidth; ++x) {
        const int r = r0[2 * x] + r0[2 * x + 1] + r1[2 * x] + r1[2 * x + 1];
        const int g = g0[2 * x] + g0[2 * x + 1] + g1[2 * x] + g1[2 * x + 1];
        const int bl = b0[2 * x] + b0[2 * x + 1] + b1[2 * x] + b1[2 * x + 1];
        u[x] = static_cast<uint8_t>((-38 * r - 74 * g + 112 * bl + 2048 + (128 << 12)) >> 12);
        v[x] = static_cast<uint8_t>((112 * r - 94 * g - 18 * bl + 2048 + (128 << 12)) >> 12);
    }
}

template <int R, int B>
void Halved(const uint8_t* px, int width, int height, const Yuv420Planes& out,
            std::vector<uint16_t>& sums) {
    const int outWidth = (width / 2) & ~1, outHeight = (height / 2) & ~1;
    const auto row = static_cast<ptrdiff_t>(width) * 4;
    // Two rows of block sums at a time, small enough to stay in the first-level cache, so the
    // picture is read once.
    const size_t needed = static_cast<size_t>(outWidth) * 6;
    if (sums.size() < needed) sums.resize(needed);
    uint16_t* const r0 = sums.data();
    uint16_t* const g0 = r0 + outWidth;
    uint16_t* const b0 = g0 + outWidth;
    uint16_t* const r1 = b0 + outWidth;
    uint16_t* const g1 = r1 + outWidth;
    uint16_t* const b1 = g1 + outWidth;
    // Row 0 of the output is the top: source rows height-1 and height-2 (bottom first).
    const auto sourceRow = [&](int fromTop) {
        return px + static_cast<ptrdiff_t>(height - 1 - fromTop) * row;
    };
    for (int top = 0; top + 1 < outHeight; top += 2) {
        BlockSums<R, B>(sourceRow(2 * top), sourceRow(2 * top + 1), r0, g0, b0, outWidth);
        BlockSums<R, B>(sourceRow(2 * top + 2), sourceRow(2 * top + 3), r1, g1, b1, outWidth);
        LumaFromSums(r0, g0, b0, out.y + static_cast<ptrdiff_t>(top) * out.yStride, outWidth);
        LumaFromSums(r1, g1, b1, out.y + static_cast<ptrdiff_t>(top + 1) * out.yStride, outWidth);
        const ptrdiff_t half = top / 2;
        ChromaFromSums(r0, g0, b0, r1, g1, b1, out.u + half * out.uStride,
                       out.v + half * out.vStride, outWidth / 2);
    }
}

template <int R, int B>
void Full(const uint8_t* px, int width, int height, const Yuv420Planes& out) {
    const auto row = static_cast<ptrdiff_t>(width) * 4;
    for (int top = 0; top + 1 < height; top += 2) {
        const uint8_t* upper = px + static_cast<ptrdiff_t>(height - 1 - top) * row;
        const uint8_t* lower = upper - row;
        LumaRow<R, B>(upper, out.y + static_cast<ptrdiff_t>(top) * out.yStride, width);
        LumaRow<R, B>(lower, out.y + static_cast<ptrdiff_t>(top + 1) * out.yStride, width);
        const ptrdiff_t half = top / 2;
        ChromaRow<R, B>(upper, lower, out.u + half * out.uStride, out.v + half * out.vStride,
                        width / 2);
    }
}

}  // namespace

void BottomUpToYuv420(const uint8_t* pixels, PixelOrder order, int width, int height,
                      const Yuv420Planes& out) {
    if (order == PixelOrder::Bgra)
        Full<2, 0>(pixels, width, height, out);
    else
        Full<0, 2>(pixels, width, height, out);
}

void BottomUpToYuv420Halved(const uint8_t* pixels, PixelOrder order, int width, int height,
                            const Yuv420Planes& out, std::vector<uint16_t>& sums) {
    if (order == PixelOrder::Bgra)
        Halved<2, 0>(pixels, width, height, out, sums);
    else
        Halved<0, 2>(pixels, width, height, out, sums);
}

}  // namespace engine
