// Point effects: every output byte depends only on its own byte or pixel.
#include "effects/effects.h"
#include "effects/rows.h"
#include "effects/threads.h"

#if ORVAN_FX_X86
#include <immintrin.h>
#endif

// Each routine walks the width x 3 pixel bytes of every storage row and steps over the padding.
// The per-byte loops are written in 16-bit arithmetic (every intermediate value fits) so that the
// compiler turns them into vector code; divisions by constants become multiplications. Rows are
// independent, so bands of them are worked on several threads at once, each band as an image of
// its own.

namespace {

// Runs `rows(first row, width, number of rows)` over bands of the image's storage rows.
template <class Rows>
void ByBands(std::uint8_t* bits, std::uint32_t width, std::uint32_t height, Rows rows) {
    const std::size_t stride = fx::Stride(width);
    fx::InBands(height, stride * height, fx::Cost::Copy, [&](std::uint32_t first, std::uint32_t last) {
        rows(bits + std::size_t(first) * stride, width, last - first);
    });
}

// Replaces every pixel byte v of the rows with byte(v). Each caller is compiled for every
// instruction set with `byte` inlined into it, so the loop vectorises as if written out there.
template <class Byte>
inline void EachByte(std::uint8_t* bits, std::uint32_t width, std::uint32_t height, Byte byte) {
    const std::size_t stride = fx::Stride(width), bytes = std::size_t(width) * 3;
    for (std::uint32_t y = 0; y < height; ++y, bits += stride)
        for (std::size_t i = 0; i < bytes; ++i) bits[i] = byte(bits[i]);
}

ORVAN_FX_CLONES void BrightenRows(std::uint8_t* bits, std::uint32_t width, std::uint32_t height) {
    EachByte(bits, width, height, [](std::uint8_t v) {
        const std::uint16_t q = std::uint16_t(std::uint16_t(v * 141) / 100);
        return std::uint8_t(q > 255 ? 255 : q);
    });
}

ORVAN_FX_CLONES void DarkenRows(std::uint8_t* bits, std::uint32_t width, std::uint32_t height) {
    EachByte(bits, width, height, [](std::uint8_t v) { return std::uint8_t(std::uint16_t(v * 100) / 141); });
}

// Grey scale of pixels [0, count) of the row at p.
inline void GreyPixels(std::uint8_t* p, std::uint32_t count) {
    for (std::uint32_t x = 0; x < count; ++x, p += 3) {
        const unsigned g = (30u * p[2] + 59u * p[1] + 11u * p[0]) / 100;
        p[0] = p[1] = p[2] = std::uint8_t(g);
    }
}

void GreyRows(std::uint8_t* bits, std::uint32_t width, std::uint32_t height) {
    const std::size_t stride = fx::Stride(width);
    for (std::uint32_t y = 0; y < height; ++y, bits += stride) GreyPixels(bits, width);
}

#if ORVAN_FX_X86
// Eight pixels at a time, four in each 128-bit lane: each pixel's bytes spread to a 32-bit slot
// (B, G, R, 0), multiplied by (11, 59, 30, 0) and summed within the slot, divided by 100 as
// (sum x 5243) >> 19 (exact for every sum up to 43,690), and the quotient spread back to three
// bytes. A lane reads and writes 16 bytes of which 12 are its pixels; the 4 beyond keep the bytes
// they were loaded with, so while at least two more pixels follow, nothing beyond the pixels
// changes and nothing past the row is touched. The rest of a row goes pixel by pixel.
// The 16 bytes at p in the low lane, the 16 at p + 12 in the high one.
__attribute__((target("avx2"))) inline __m256i Load2x16(const std::uint8_t* p) {
    return _mm256_loadu2_m128i(reinterpret_cast<const __m128i*>(p + 12), reinterpret_cast<const __m128i*>(p));
}

__attribute__((target("avx2"))) void GreyRowsAvx2(std::uint8_t* bits, std::uint32_t width, std::uint32_t height) {
    const __m256i spread = _mm256_setr_epi8(0, 1, 2, -1, 3, 4, 5, -1, 6, 7, 8, -1, 9, 10, 11, -1,  //
                                            0, 1, 2, -1, 3, 4, 5, -1, 6, 7, 8, -1, 9, 10, 11, -1);
    const __m256i weights = _mm256_set1_epi32(11 | 59 << 8 | 30 << 16);
    const __m256i ones = _mm256_set1_epi16(1);
    const __m256i magic = _mm256_set1_epi16(5243);
    const __m256i back = _mm256_setr_epi8(0, 0, 0, 4, 4, 4, 8, 8, 8, 12, 12, 12, -1, -1, -1, -1,  //
                                          0, 0, 0, 4, 4, 4, 8, 8, 8, 12, 12, 12, -1, -1, -1, -1);
    const std::size_t stride = fx::Stride(width);
    for (std::uint32_t y = 0; y < height; ++y, bits += stride) {
        std::uint8_t* p = bits;
        std::uint32_t x = 0;
        if (width >= 10) {
            // The next eight pixels are loaded before this eight are stored: a load that overlapped
            // the last store would wait for it.
            __m256i in = Load2x16(p);
            for (;;) {
                const __m256i pairs = _mm256_maddubs_epi16(_mm256_shuffle_epi8(in, spread), weights);
                const __m256i sums = _mm256_madd_epi16(pairs, ones);
                const __m256i grey = _mm256_srli_epi16(_mm256_mulhi_epu16(sums, magic), 3);
                const __m256i out = _mm256_blend_epi32(_mm256_shuffle_epi8(grey, back), in, 0x88);
                x += 8;
                const bool more = x + 10 <= width;
                if (more) in = Load2x16(p + 24);
                _mm_storeu_si128(reinterpret_cast<__m128i*>(p), _mm256_castsi256_si128(out));
                _mm_storeu_si128(reinterpret_cast<__m128i*>(p + 12), _mm256_extracti128_si256(out, 1));
                p += 24;
                if (!more) break;
            }
        }
        GreyPixels(p, width - x);
    }
}
#endif

ORVAN_FX_CLONES void ThresholdRows(std::uint8_t* bits, std::uint32_t width, std::uint32_t height, std::uint8_t t) {
    EachByte(bits, width, height, [t](std::uint8_t v) { return std::uint8_t(v > t ? 255 : 0); });
}

ORVAN_FX_CLONES void NegativeRows(std::uint8_t* bits, std::uint32_t width, std::uint32_t height) {
    EachByte(bits, width, height, [](std::uint8_t v) { return std::uint8_t(255 - v); });
}

}  // namespace

void BrightenBits(std::uint8_t* bits, std::uint32_t width, std::uint32_t height) {
    ByBands(bits, width, height, BrightenRows);
}

void DarkenBits(std::uint8_t* bits, std::uint32_t width, std::uint32_t height) { ByBands(bits, width, height, DarkenRows); }

void GrayScaleBits(std::uint8_t* bits, std::uint32_t width, std::uint32_t height) {
#if ORVAN_FX_X86
    static const auto run = fx::HasAvx2() ? GreyRowsAvx2 : GreyRows;
#else
    const auto run = GreyRows;
#endif
    ByBands(bits, width, height, run);
}

void ThresholdBits(std::uint8_t* bits, std::uint32_t width, std::uint32_t height, std::int32_t threshold) {
    const std::uint8_t t = std::uint8_t(threshold);  // only the low 8 bits count
    ByBands(bits, width, height,
            [t](std::uint8_t* rows, std::uint32_t w, std::uint32_t h) { ThresholdRows(rows, w, h, t); });
}

void NegativeBits(std::uint8_t* bits, std::uint32_t width, std::uint32_t height) {
    ByBands(bits, width, height, NegativeRows);
}
