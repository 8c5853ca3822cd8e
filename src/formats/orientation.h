// The EXIF orientation: how the stored rows are to be turned or mirrored to be shown.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace formats {

// Orientations 5 to 8 turn the picture a quarter: its width and height trade places.
constexpr bool SwapsSides(int orientation) { return orientation >= 5 && orientation <= 8; }

// The orientation tag of an EXIF block (a TIFF structure, "Exif\0\0" already removed); 1 when it
// has none or cannot be read.
int ExifOrientation(std::span<const std::uint8_t> tiff);

// Orientations 1 to 4 of a bottom-up B, G, R block, in place.
void OrientInPlace(std::uint8_t* bits, std::size_t stride, std::uint32_t width, std::uint32_t height,
                   int orientation);
// Any orientation from the stored block (width x height) into the shown one.
void OrientInto(const std::uint8_t* stored, std::size_t storedStride, std::uint32_t width, std::uint32_t height,
                int orientation, std::uint8_t* shown, std::size_t shownStride);

}  // namespace formats
