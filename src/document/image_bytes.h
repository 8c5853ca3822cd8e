// The size of a pixel block in the 24-bit layout.
#pragma once

#include <cstdint>

#include "platform/win/dib_layout.h"
#include "platform/win/types.h"

// The block size in the 32 bits that the block sizes are kept in, without a range test: every
// caller asks ImageFits first, which tells whether this is the true size.
constexpr std::int32_t ImageBytes(std::int32_t width, std::int32_t height) {
    return std::int32_t(DibLayoutOf(width, height, 24).BlockBytes());
}

// Whether an image of this size, both sides positive, has a block whose size the 32-bit
// arithmetic holds.
constexpr bool ImageFits(std::int64_t width, std::int64_t height) {
    if (width <= 0 || height <= 0 || width > INT32_MAX || height > INT32_MAX) return false;
    return DibLayoutOf(LONG(width), LONG(height), 24).BlockFits();
}

// The header of an image of this size: 24 bits, uncompressed, bottom-up, no resolution and no
// colour table, the block size in biSizeImage.
inline BITMAPINFOHEADER ImageHeader(LONG width, LONG height) {
    return {sizeof(BITMAPINFOHEADER), width, height, 1, 24, BI_RGB, DWORD(ImageBytes(width, height)), 0, 0, 0, 0};
}
