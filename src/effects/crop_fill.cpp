// Crop and white fill: a run of bytes per row, rows in bands on several threads.
#include <cstring>

#include "effects/geometry.h"
#include "effects/rows.h"
#include "effects/threads.h"

void CropBits(const std::uint8_t* src, std::uint8_t* dst, std::uint32_t width, std::uint32_t height,
              std::uint32_t left, std::uint32_t top, std::uint32_t cropWidth, std::uint32_t cropHeight) {
    const std::size_t inStride = fx::Stride(width), outStride = fx::Stride(cropWidth);
    // The rectangle's bottom row is storage row height - top - cropHeight of the source.
    const std::uint8_t* from = src + std::size_t(height - top - cropHeight) * inStride + std::size_t(left) * 3;
    const std::size_t bytes = std::size_t(cropWidth) * 3;
    fx::InBands(cropHeight, 2 * outStride * cropHeight, fx::Cost::Copy, [&](std::uint32_t first, std::uint32_t last) {
        for (std::uint32_t r = first; r < last; ++r)
            std::memcpy(dst + std::size_t(r) * outStride, from + std::size_t(r) * inStride, bytes);
    });
}

void FillWhiteBits(std::uint8_t* bits, std::uint32_t width, std::uint32_t height, std::uint32_t left,
                   std::uint32_t top, std::uint32_t fillWidth, std::uint32_t fillHeight) {
    const std::size_t stride = fx::Stride(width);
    std::uint8_t* to = bits + std::size_t(height - top - fillHeight) * stride + std::size_t(left) * 3;
    const std::size_t bytes = std::size_t(fillWidth) * 3;
    fx::InBands(fillHeight, bytes * fillHeight, fx::Cost::Copy, [&](std::uint32_t first, std::uint32_t last) {
        for (std::uint32_t r = first; r < last; ++r) std::memset(to + std::size_t(r) * stride, 0xFF, bytes);
    });
}
