#pragma once

#include <cstdint>

#include "engine/media/PixelOrder.h"

namespace engine {

// The planes of a YUV 4:2:0 picture: luma at full size, each chroma plane at half width and
// height. Strides are in bytes.
struct Yuv420Planes {
    uint8_t* y;
    int yStride;
    uint8_t* u;
    int uStride;
    uint8_t* v;
    int vStride;
};

// Converts rows of 4-byte pixels in `order`, bottom row first (as GL reads them), into a YUV 4:2:0
// picture of the same size, top row first, with the BT.601 studio-range colours that H.264
// players assume when a file names none. A chroma sample is the mean of its 2x2 pixels; alpha is
// ignored. Even sizes only.
void BottomUpToYuv420(const uint8_t* pixels, PixelOrder order, int width, int height,
                      const Yuv420Planes& out);

// The same at half the width and height (each rounded down to even), in one pass over the
// source: each luma sample is the mean of a 2x2 block of pixels, each chroma sample of a 4x4
// one. Columns on the right and rows at the bottom beyond twice that size are left out. Allocates
// nothing.
void BottomUpToYuv420Halved(const uint8_t* pixels, PixelOrder order, int width, int height,
                            const Yuv420Planes& out);

}  // namespace engine
