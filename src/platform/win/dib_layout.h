// How the rows of a device-independent bitmap lie, worked out from its header in one place:
// how many there are, which way they run, and how long each is in the bitmap and in the 24-bit
// block that it decodes to.
#pragma once

#include <cstdint>

#include "dib_stride.h"
#include "types.h"

struct DibLayout {
    std::uint32_t width = 0;  // 0 for a width that is not positive
    std::uint64_t rows = 0;   // the height's magnitude: up to 2^31
    bool topDown = false;     // a negative height: the top row is stored first
    std::uint64_t srcStride = 0;  // a stored row at the bitmap's own depth
    std::uint64_t stride = 0;     // a row of the 24-bit block

    // The 24-bit block, rows bottom first.
    constexpr std::uint64_t BlockBytes() const { return stride * rows; }
    // The block's row of stored row `i`.
    constexpr std::uint64_t BlockRow(std::uint64_t i) const { return topDown ? rows - 1 - i : i; }
    // Whether there are pixels and the block's size fits the signed 32 bits that block sizes
    // are kept in.
    constexpr bool BlockFits() const { return width != 0 && rows != 0 && stride <= std::uint64_t(INT32_MAX) / rows; }
};

constexpr DibLayout DibLayoutOf(LONG width, LONG height, WORD bitCount) {
    DibLayout layout;
    layout.width = width > 0 ? std::uint32_t(width) : 0;
    layout.rows = height < 0 ? std::uint64_t(-std::int64_t(height)) : std::uint64_t(height);
    layout.topDown = height < 0;
    layout.srcStride = DibStride(bitCount, layout.width);
    layout.stride = DibStride(24, layout.width);
    return layout;
}
