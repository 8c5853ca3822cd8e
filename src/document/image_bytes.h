// The size of a pixel block in the 24-bit layout.
#pragma once

#include <cstdint>

#include "platform/win/types.h"

// height x (3 x width + pad) in 32-bit arithmetic, without a range test, as the block sizes are
// computed everywhere; ImageFits tells beforehand whether the true size fits.
constexpr std::int32_t ImageBytes(std::int32_t width, std::int32_t height) {
    std::uint32_t w3 = 3u * std::uint32_t(width);
    std::uint32_t pad = (0u - w3) & 3u;
    return std::int32_t(std::uint32_t(height) * (w3 + pad));
}

// Whether an image of this size has a block whose size the 32-bit arithmetic holds.
constexpr bool ImageFits(std::int64_t width, std::int64_t height) {
    if (width <= 0 || height <= 0 || width > INT32_MAX || height > INT32_MAX) return false;
    std::int64_t stride = 3 * width + (width & 3);
    return stride <= INT32_MAX / height;
}

// The header of an image of this size: 24 bits, uncompressed, bottom-up, no resolution and no
// colour table, the block size in biSizeImage.
inline BITMAPINFOHEADER ImageHeader(LONG width, LONG height) {
    return {sizeof(BITMAPINFOHEADER), width, height, 1, 24, BI_RGB, DWORD(ImageBytes(width, height)), 0, 0, 0, 0};
}
