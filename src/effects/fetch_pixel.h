// The bounds-tested pixel lookup of the neighbourhood effects.
#pragma once

#include <cstddef>
#include <cstdint>

#include "effects/rows.h"

// The blue byte of pixel (x, y) of a 24-bit block of width x height pixels, or null when the
// pixel lies outside it. Neighbours are asked for as x - 1 or y - 1 in unsigned arithmetic, so
// a step off the left or bottom edge wraps to a huge coordinate, and the one comparison with
// the width and the height catches all four edges.
inline const std::uint8_t* FetchPixel(const std::uint8_t* block, std::uint32_t width, std::uint32_t height,
                                      std::uint32_t x, std::uint32_t y) {
    if (x >= width || y >= height) return nullptr;
    return block + std::size_t(y) * fx::Stride(width) + std::size_t(x) * 3;
}

inline std::uint8_t* FetchPixel(std::uint8_t* block, std::uint32_t width, std::uint32_t height, std::uint32_t x,
                                std::uint32_t y) {
    return const_cast<std::uint8_t*>(FetchPixel(static_cast<const std::uint8_t*>(block), width, height, x, y));
}

// The mean of each channel, rounded down, over the pixels of columns x to x + n - 1 and rows y
// to y + n - 1 that lie inside the block, into out; at least one of them must. The square may
// begin off the left or bottom edge, at a coordinate wrapped as FetchPixel takes it.
inline void MeanInside(const std::uint8_t* block, std::uint32_t width, std::uint32_t height, std::uint32_t x,
                       std::uint32_t y, std::uint32_t n, std::uint8_t* out) {
    unsigned sum[3] = {0, 0, 0}, count = 0;
    for (std::uint32_t by = y; by != y + n; ++by)
        for (std::uint32_t bx = x; bx != x + n; ++bx)
            if (const std::uint8_t* p = FetchPixel(block, width, height, bx, by)) {
                sum[0] += p[0];
                sum[1] += p[1];
                sum[2] += p[2];
                ++count;
            }
    for (int c = 0; c < 3; ++c) out[c] = std::uint8_t(sum[c] / count);
}
