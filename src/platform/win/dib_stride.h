// The length of a row of a device-independent bitmap.
#pragma once

#include <cstdint>

// Bytes of a row of `width` pixels of `bitCount` bits each, padded to whole 32-bit words. In
// 64 bits: 24 x width alone passes 32 bits from a width of 178,956,971.
constexpr std::uint64_t DibStride(std::uint32_t bitCount, std::uint32_t width) {
    return (std::uint64_t(bitCount) * width + 31) / 32 * 4;
}
