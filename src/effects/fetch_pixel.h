// The bounds-tested pixel lookup of the neighbourhood effects.
#pragma once

#include <cstddef>
#include <cstdint>

// The address of pixel (x, y) of a 24-bit block of width x height pixels: its blue byte, at
// y x stride + 3 x x, with the stride width x 3 + (width AND 3); null when x >= width or
// y >= height. A neighbour one step beyond the left or bottom edge is asked for as x - 1 or y - 1
// without sign, which wraps far above the width or height, so this one test covers all four edges.
inline const std::uint8_t* FetchPixel(const std::uint8_t* block, std::uint32_t width, std::uint32_t height,
                                      std::uint32_t x, std::uint32_t y) {
    if (x >= width || y >= height) return nullptr;
    const std::size_t stride = std::size_t(width) * 3 + (width & 3);
    return block + std::size_t(y) * stride + std::size_t(x) * 3;
}

inline std::uint8_t* FetchPixel(std::uint8_t* block, std::uint32_t width, std::uint32_t height, std::uint32_t x,
                                std::uint32_t y) {
    return const_cast<std::uint8_t*>(FetchPixel(static_cast<const std::uint8_t*>(block), width, height, x, y));
}
