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
