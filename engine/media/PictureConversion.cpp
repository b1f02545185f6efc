#include "engine/media/PictureConversion.h"

#include <cstddef>

namespace engine {

namespace {

// 8-bit fixed-point BT.601 studio range: Y in 16..235, U and V in 16..240 around 128. The sums
// stay within 32 bits and the compiler turns the plain loops into vector code (this file is built
// with full optimization: the recorder converts every picture on its worker).
void LumaRow(const uint8_t* __restrict rgba, uint8_t* __restrict y, int width) {
    for (int x = 0; x < width; ++x) {
        const int r = rgba[4 * x], g = rgba[4 * x + 1], b = rgba[4 * x + 2];
        y[x] = static_cast<uint8_t>((66 * r + 129 * g + 25 * b + 128 + (16 << 8)) >> 8);
    }
}

// One row of chroma from two rows of pixels: the 2x2 sums carry two more bits, so the shift does.
void ChromaRow(const uint8_t* __restrict upper, const uint8_t* __restrict lower,
               uint8_t* __restrict u, uint8_t* __restrict v, int halfWidth) {
    for (int x = 0; x < halfWidth; ++x) {
        const uint8_t* a = upper + 8 * x;
        const uint8_t* b = lower + 8 * x;
        const int r = a[0] + a[4] + b[0] + b[4];
        const int g = a[1] + a[5] + b[1] + b[5];
        const int bl = a[2] + a[6] + b[2] + b[6];
        u[x] = static_cast<uint8_t>((-38 * r - 74 * g + 112 * bl + 512 + (128 << 10)) >> 10);
        v[x] = static_cast<uint8_t>((112 * r - 94 * g - 18 * bl + 512 + (128 << 10)) >> 10);
    }
}

}  // namespace

void RgbaBottomUpToYuv420(const uint8_t* rgba, int width, int height, const Yuv420Planes& out) {
    const auto row = static_cast<ptrdiff_t>(width) * 4;
    for (int top = 0; top + 1 < height; top += 2) {
        const uint8_t* upper = rgba + static_cast<ptrdiff_t>(height - 1 - top) * row;
        const uint8_t* lower = upper - row;
        LumaRow(upper, out.y + static_cast<ptrdiff_t>(top) * out.yStride, width);
        LumaRow(lower, out.y + static_cast<ptrdiff_t>(top + 1) * out.yStride, width);
        const ptrdiff_t half = top / 2;
        ChromaRow(upper, lower, out.u + half * out.uStride, out.v + half * out.vStride, width / 2);
    }
}

}  // namespace engine
