// The plain forms of the effect routines, written pixel by pixel with FetchPixel: the standard
// that every fast path of src/effects is held to.
#pragma once

#include <cstdint>
#include <utility>

#include "effects/fetch_pixel.h"
#include "support/pixels.h"

namespace ref {

using testpix::Stride;

// Calls f(byte) for every pixel byte, storage rows 0 to height - 1, padding stepped over.
template <typename F>
void EachByte(std::uint8_t* bits, std::uint32_t width, std::uint32_t height, F f) {
    for (std::uint32_t y = 0; y < height; ++y)
        for (std::uint32_t i = 0; i < width * 3; ++i) f(bits[std::size_t(y) * Stride(width) + i]);
}

inline void Brighten(std::uint8_t* bits, std::uint32_t w, std::uint32_t h) {
    EachByte(bits, w, h, [](std::uint8_t& v) {
        const unsigned q = v * 141u / 100u;
        v = std::uint8_t(q <= 255 ? q : 255);
    });
}
inline void Darken(std::uint8_t* bits, std::uint32_t w, std::uint32_t h) {
    EachByte(bits, w, h, [](std::uint8_t& v) { v = std::uint8_t(v * 100u / 141u); });
}
inline void Threshold(std::uint8_t* bits, std::uint32_t w, std::uint32_t h, std::int32_t threshold) {
    EachByte(bits, w, h, [t = std::uint8_t(threshold)](std::uint8_t& v) { v = v > t ? 255 : 0; });
}
inline void Negative(std::uint8_t* bits, std::uint32_t w, std::uint32_t h) {
    EachByte(bits, w, h, [](std::uint8_t& v) { v = std::uint8_t(255 - v); });
}
inline void GrayScale(std::uint8_t* bits, std::uint32_t w, std::uint32_t h) {
    for (std::uint32_t y = 0; y < h; ++y)
        for (std::uint32_t x = 0; x < w; ++x) {
            std::uint8_t* p = FetchPixel(bits, w, h, x, y);
            const unsigned g = (30u * p[2] + 59u * p[1] + 11u * p[0]) / 100;
            p[0] = p[1] = p[2] = std::uint8_t(g);
        }
}

inline void Dither(std::uint8_t* bits, std::uint32_t w, std::uint32_t h) {
    static constexpr std::uint8_t kMatrix[16] = {240, 112, 208, 80, 48, 176, 16,  144,
                                                 192, 64,  224, 96, 0,  128, 32,  160};
    for (std::uint32_t y = 0; y < h; ++y)
        for (std::uint32_t x = 0; x < w; ++x) {
            const std::uint8_t t = kMatrix[(y % 4) * 4 + x % 4];
            std::uint8_t* p = FetchPixel(bits, w, h, x, y);
            for (int c = 0; c < 3; ++c) p[c] = p[c] >= t ? 255 : 0;
        }
}

inline void Mirror(std::uint8_t* bits, std::uint32_t w, std::uint32_t h) {
    for (std::uint32_t y = 0; y < h; ++y)
        for (std::uint32_t x = 0; x < w / 2; ++x) {
            std::uint8_t* a = FetchPixel(bits, w, h, x, y);
            std::uint8_t* b = FetchPixel(bits, w, h, w - 1 - x, y);
            for (int c = 0; c < 3; ++c) std::swap(a[c], b[c]);
        }
}
inline void Flip(std::uint8_t* bits, std::uint32_t w, std::uint32_t h) {
    for (std::uint32_t y = 0; y < h / 2; ++y)
        for (std::uint32_t i = 0; i < w * 3; ++i)
            std::swap(bits[std::size_t(y) * Stride(w) + i], bits[std::size_t(h - 1 - y) * Stride(w) + i]);
}

// Sums in 64 bits where a plain form would use 32: the same wherever a block's sums fit 32 bits.
inline void Mosaic(std::uint8_t* bits, std::uint32_t w, std::uint32_t h, std::int32_t blockSize) {
    if (blockSize < 1) return;
    const std::uint64_t n = std::uint32_t(blockSize);
    for (std::uint64_t by = 0; by < h; by += n)
        for (std::uint64_t bx = 0; bx < w; bx += n) {
            std::uint64_t sum[3] = {0, 0, 0}, count = 0;
            for (std::uint64_t y = by; y < by + n && y < h; ++y)
                for (std::uint64_t x = bx; x < bx + n && x < w; ++x)
                    if (const std::uint8_t* p = FetchPixel(bits, w, h, std::uint32_t(x), std::uint32_t(y))) {
                        for (int c = 0; c < 3; ++c) sum[c] += p[c];
                        ++count;
                    }
            for (std::uint64_t y = by; y < by + n && y < h; ++y)
                for (std::uint64_t x = bx; x < bx + n && x < w; ++x)
                    if (std::uint8_t* p = FetchPixel(bits, w, h, std::uint32_t(x), std::uint32_t(y)))
                        for (int c = 0; c < 3; ++c) p[c] = std::uint8_t(sum[c] / count);
        }
}

inline void Blur(const std::uint8_t* src, std::uint8_t* dst, std::uint32_t w, std::uint32_t h) {
    static constexpr int kAround[9][2] = {{0, 0}, {-1, 0}, {-1, -1}, {0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}};
    for (std::uint32_t y = 0; y < h; ++y)
        for (std::uint32_t x = 0; x < w; ++x) {
            unsigned sum[3] = {0, 0, 0}, count = 0;
            for (const auto& d : kAround)
                if (const std::uint8_t* p = FetchPixel(src, w, h, x + d[0], y + d[1])) {
                    for (int c = 0; c < 3; ++c) sum[c] += p[c];
                    ++count;
                }
            std::uint8_t* out = FetchPixel(dst, w, h, x, y);
            for (int c = 0; c < 3; ++c) out[c] = std::uint8_t(sum[c] / count);
        }
}

inline void Sharpen(const std::uint8_t* src, std::uint8_t* dst, std::uint32_t w, std::uint32_t h) {
    for (std::uint32_t y = 0; y < h; ++y)
        for (std::uint32_t x = 0; x < w; ++x) {
            const std::uint8_t* centre = FetchPixel(src, w, h, x, y);
            const std::uint8_t* near[4] = {FetchPixel(src, w, h, x - 1, y), FetchPixel(src, w, h, x + 1, y),
                                           FetchPixel(src, w, h, x, y - 1), FetchPixel(src, w, h, x, y + 1)};
            std::uint8_t* out = FetchPixel(dst, w, h, x, y);
            for (int c = 0; c < 3; ++c) {
                int v = 5 * centre[c];
                for (const std::uint8_t* n : near) {
                    v -= n ? n[c] : centre[c];
                    if (v < 0) v = 0;
                }
                out[c] = std::uint8_t(v > 255 ? 255 : v);
            }
        }
}

inline void Emboss(const std::uint8_t* src, std::uint8_t* dst, std::uint32_t w, std::uint32_t h, std::int32_t dx,
                   std::int32_t dy) {
    for (std::uint32_t y = 0; y < h; ++y)
        for (std::uint32_t x = 0; x < w; ++x) {
            const std::uint8_t* centre = FetchPixel(src, w, h, x, y);
            const std::uint8_t* near = FetchPixel(src, w, h, x - std::uint32_t(dx), y - std::uint32_t(dy));
            std::uint8_t* out = FetchPixel(dst, w, h, x, y);
            for (int c = 0; c < 3; ++c) {
                int v = 255 - centre[c];
                if (near) {
                    v = v + near[c] - 128;
                    v = v < 0 ? 0 : v > 255 ? 255 : v;
                }
                out[c] = std::uint8_t(v);
            }
        }
}

inline void FourWay(const std::uint8_t* src, std::uint8_t* dst, std::uint32_t w, std::uint32_t h) {
    const std::uint32_t hw = w / 2, hh = h / 2;
    const std::uint32_t origin[4][2] = {{0, 0}, {hw, 0}, {0, hh}, {hw, hh}};
    for (std::uint32_t y = 0; y < h; y += 2)
        for (std::uint32_t x = 0; x < w; x += 2) {
            unsigned sum[3] = {0, 0, 0}, count = 0;
            const std::uint32_t at[4][2] = {{x, y}, {x + 1, y}, {x, y + 1}, {x + 1, y + 1}};
            for (const auto& a : at)
                if (const std::uint8_t* p = FetchPixel(src, w, h, a[0], a[1])) {
                    for (int c = 0; c < 3; ++c) sum[c] += p[c];
                    ++count;
                }
            for (const auto& o : origin) {
                std::uint8_t* out = FetchPixel(dst, w, h, o[0] + x / 2, o[1] + y / 2);
                for (int c = 0; c < 3; ++c) out[c] = std::uint8_t(sum[c] / count);
            }
        }
}

}  // namespace ref
