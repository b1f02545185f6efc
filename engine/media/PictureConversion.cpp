#include "engine/media/PictureConversion.h"

#include <cstddef>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {

namespace {

// 8-bit fixed-point BT.601 studio range: Y in 16..235, U and V in 16..240 around 128. The sums
// stay within 32 bits (this file is built with full optimization: the recorder converts every
// picture on its worker). R and B are the byte offsets of red and blue within a pixel (0 and 2
// for RGBA, 2 and 0 for BGRA).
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

// Halving takes pixels as 32-bit words: masked, the bytes of channels 0 and 2 (shifted, of 1
// and 3) sit in 16-bit lanes with room for the sums of 16 pixels, so a block's sums are a few
// word additions, and a sample is one multiply-add of each pair of lanes: no per-channel
// gathering, and the same arithmetic in the vector loop and the scalar one.
constexpr uint32_t kLowBytes = 0x00FF00FF;
constexpr int kLumaBias = 512 + (16 << 10);      // rounding and offset for sums of 4 pixels
constexpr int kChromaBias = 2048 + (128 << 12);  // the same for sums of 16

struct Coefficients {
    int red, green, blue;
};
constexpr Coefficients kY{66, 129, 25}, kU{-38, -74, 112}, kV{112, -94, -18};

uint32_t Word(const uint8_t* p) {
    uint32_t w;
    std::memcpy(&w, p, sizeof w);
    return w;
}

// The sums of one 2x2 block of pixels: `even` holds channels 0 and 2, `odd` channels 1 and 3.
void BlockSums(const uint8_t* upper, const uint8_t* lower, uint32_t& even, uint32_t& odd) {
    const uint32_t a = Word(upper), b = Word(upper + 4), c = Word(lower), d = Word(lower + 4);
    even = (a & kLowBytes) + (b & kLowBytes) + (c & kLowBytes) + (d & kLowBytes);
    odd = ((a >> 8) & kLowBytes) + ((b >> 8) & kLowBytes) + ((c >> 8) & kLowBytes) +
          ((d >> 8) & kLowBytes);
}

template <int R>
int Mix(uint32_t even, uint32_t odd, Coefficients k) {
    const int lane0 = static_cast<int>(even & 0xFFFF), lane1 = static_cast<int>(even >> 16);
    return k.red * (R == 0 ? lane0 : lane1) + k.green * static_cast<int>(odd & 0xFFFF) +
           k.blue * (R == 0 ? lane1 : lane0);
}

// Output columns [from, to) (even bounds) of two luma rows and their chroma row, from the four
// source rows under them, top first.
template <int R>
void HalvedColumns(const uint8_t* const rows[4], uint8_t* y0, uint8_t* y1, uint8_t* u, uint8_t* v,
                   int from, int to) {
    for (int x = from; x < to; x += 2) {
        uint32_t even[4], odd[4];
        for (int i = 0; i < 4; ++i)
            BlockSums(rows[2 * (i / 2)] + 8 * (x + i % 2), rows[2 * (i / 2) + 1] + 8 * (x + i % 2),
                      even[i], odd[i]);
        y0[x] = static_cast<uint8_t>((Mix<R>(even[0], odd[0], kY) + kLumaBias) >> 10);
        y0[x + 1] = static_cast<uint8_t>((Mix<R>(even[1], odd[1], kY) + kLumaBias) >> 10);
        y1[x] = static_cast<uint8_t>((Mix<R>(even[2], odd[2], kY) + kLumaBias) >> 10);
        y1[x + 1] = static_cast<uint8_t>((Mix<R>(even[3], odd[3], kY) + kLumaBias) >> 10);
        const uint32_t e = even[0] + even[1] + even[2] + even[3];
        const uint32_t o = odd[0] + odd[1] + odd[2] + odd[3];
        u[x / 2] = static_cast<uint8_t>((Mix<R>(e, o, kU) + kChromaBias) >> 12);
        v[x / 2] = static_cast<uint8_t>((Mix<R>(e, o, kV) + kChromaBias) >> 12);
    }
}

#if defined(__SSE2__)
// The vector loop: eight output columns (sixteen source pixels a row) at a time.

// A sample's coefficients for the lanes of `even` words (in lane order) and of `odd` ones.
struct LaneCoefficients {
    __m128i even, odd;
};
template <int R>
LaneCoefficients Lanes(Coefficients k) {
    const auto pair = [](int low, int high) {
        return _mm_set1_epi32(static_cast<int>((static_cast<uint32_t>(high) << 16) |
                                               (static_cast<uint32_t>(low) & 0xFFFF)));
    };
    return {R == 0 ? pair(k.red, k.blue) : pair(k.blue, k.red), pair(k.green, 0)};
}

__m128i Load(const uint8_t* p) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}

// The sums of neighbouring words: (w0 + w1, w2 + w3) of `a`, then the same of `b`.
__m128i PairSums(__m128i a, __m128i b) {
    const __m128 fa = _mm_castsi128_ps(a), fb = _mm_castsi128_ps(b);
    return _mm_add_epi16(_mm_castps_si128(_mm_shuffle_ps(fa, fb, _MM_SHUFFLE(2, 0, 2, 0))),
                         _mm_castps_si128(_mm_shuffle_ps(fa, fb, _MM_SHUFFLE(3, 1, 3, 1))));
}

// BlockSums of four neighbouring blocks, one a word.
void BlockSums4(const uint8_t* upper, const uint8_t* lower, __m128i& even, __m128i& odd) {
    const __m128i mask = _mm_set1_epi32(static_cast<int>(kLowBytes));
    const __m128i a0 = Load(upper), a1 = Load(upper + 16), c0 = Load(lower), c1 = Load(lower + 16);
    even = PairSums(_mm_add_epi16(_mm_and_si128(a0, mask), _mm_and_si128(c0, mask)),
                    _mm_add_epi16(_mm_and_si128(a1, mask), _mm_and_si128(c1, mask)));
    odd = PairSums(_mm_add_epi16(_mm_srli_epi16(a0, 8), _mm_srli_epi16(c0, 8)),
                   _mm_add_epi16(_mm_srli_epi16(a1, 8), _mm_srli_epi16(c1, 8)));
}

__m128i Sample(__m128i even, __m128i odd, const LaneCoefficients& k, __m128i bias, int shift) {
    const __m128i sum = _mm_add_epi32(_mm_madd_epi16(even, k.even), _mm_madd_epi16(odd, k.odd));
    return _mm_srai_epi32(_mm_add_epi32(sum, bias), shift);
}

template <int R>
int HalvedColumnsVector(const uint8_t* const rows[4], uint8_t* y0, uint8_t* y1, uint8_t* u,
                        uint8_t* v, int width) {
    const LaneCoefficients ky = Lanes<R>(kY), ku = Lanes<R>(kU), kv = Lanes<R>(kV);
    const __m128i lumaBias = _mm_set1_epi32(kLumaBias), chromaBias = _mm_set1_epi32(kChromaBias);
    int x = 0;
    for (; x + 8 <= width; x += 8) {
        // Blocks 0-3 and 4-7 of the upper output row (a) and the lower one (b).
        __m128i ae0, ao0, ae1, ao1, be0, bo0, be1, bo1;
        const ptrdiff_t at = 8 * static_cast<ptrdiff_t>(x);
        BlockSums4(rows[0] + at, rows[1] + at, ae0, ao0);
        BlockSums4(rows[0] + at + 32, rows[1] + at + 32, ae1, ao1);
        BlockSums4(rows[2] + at, rows[3] + at, be0, bo0);
        BlockSums4(rows[2] + at + 32, rows[3] + at + 32, be1, bo1);
        const auto luma = [&](__m128i e0, __m128i o0, __m128i e1, __m128i o1, uint8_t* out) {
            const __m128i words =
                _mm_packs_epi32(Sample(e0, o0, ky, lumaBias, 10), Sample(e1, o1, ky, lumaBias, 10));
            _mm_storel_epi64(reinterpret_cast<__m128i*>(out), _mm_packus_epi16(words, words));
        };
        luma(ae0, ao0, ae1, ao1, y0 + x);
        luma(be0, bo0, be1, bo1, y1 + x);
        // Each chroma sample: two neighbouring blocks of both rows.
        const __m128i e = PairSums(_mm_add_epi16(ae0, be0), _mm_add_epi16(ae1, be1));
        const __m128i o = PairSums(_mm_add_epi16(ao0, bo0), _mm_add_epi16(ao1, bo1));
        const __m128i uv = _mm_packus_epi16(
            _mm_packs_epi32(Sample(e, o, ku, chromaBias, 12), Sample(e, o, kv, chromaBias, 12)),
            _mm_setzero_si128());
        const auto u4 = static_cast<uint32_t>(_mm_cvtsi128_si32(uv));
        const auto v4 = static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_srli_si128(uv, 4)));
        std::memcpy(u + x / 2, &u4, sizeof u4);
        std::memcpy(v + x / 2, &v4, sizeof v4);
    }
    return x;
}
#endif

template <int R>
void Halved(const uint8_t* px, int width, int height, const Yuv420Planes& out) {
    const int outWidth = (width / 2) & ~1, outHeight = (height / 2) & ~1;
    const auto row = static_cast<ptrdiff_t>(width) * 4;
    // Output row 0 is the top: source rows height-1 and height-2 (bottom first).
    const auto sourceRow = [&](int fromTop) {
        return px + static_cast<ptrdiff_t>(height - 1 - fromTop) * row;
    };
    for (int top = 0; top + 1 < outHeight; top += 2) {
        const uint8_t* const rows[4] = {sourceRow(2 * top), sourceRow(2 * top + 1),
                                        sourceRow(2 * top + 2), sourceRow(2 * top + 3)};
        uint8_t* const y0 = out.y + static_cast<ptrdiff_t>(top) * out.yStride;
        uint8_t* const y1 = y0 + out.yStride;
        uint8_t* const u = out.u + static_cast<ptrdiff_t>(top / 2) * out.uStride;
        uint8_t* const v = out.v + static_cast<ptrdiff_t>(top / 2) * out.vStride;
        int done = 0;
#if defined(__SSE2__)
        done = HalvedColumnsVector<R>(rows, y0, y1, u, v, outWidth);
#endif
        HalvedColumns<R>(rows, y0, y1, u, v, done, outWidth);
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
                            const Yuv420Planes& out) {
    if (order == PixelOrder::Bgra)
        Halved<2>(pixels, width, height, out);
    else
        Halved<0>(pixels, width, height, out);
}

}  // namespace engine
