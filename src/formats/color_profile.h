// Colours from an embedded ICC profile into sRGB, the colours the screen and the BMP assume.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace formats {

// Whether the profile is an RGB one other than sRGB, so that converting changes the colours.
bool NeedsConversion(std::span<const std::uint8_t> icc);

// Converts a bottom-up B, G, R block in place; a profile that lcms cannot use leaves it as it is.
void ConvertToSrgb(std::span<const std::uint8_t> icc, std::uint8_t* bits, std::size_t stride, std::uint32_t width,
                   std::uint32_t height);

// Converts rows of C, M, Y, K (inverted, as Adobe writes them, when `inverted`) into a bottom-up
// B, G, R row through the profile; false when the profile is no CMYK profile lcms can use.
bool CmykRowsToSrgb(std::span<const std::uint8_t> icc, bool inverted, const std::uint8_t* cmyk,
                    std::uint32_t width, std::uint32_t rows, std::uint8_t* bgrTop, std::ptrdiff_t bgrStride);

}  // namespace formats
