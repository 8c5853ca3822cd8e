// Routines that change a picture's shape: quarter turns, crop, resize, and the white fill that
// Cut leaves behind. Blocks are laid out as in effects.h; where the result has another size, the
// destination is a zero-filled block of that size, different from the source, and its row padding
// is left as it is. Rectangles are in picture terms: left and top count from the picture's left
// column and top row (its last storage row), and lie inside the picture.
#pragma once

#include <cstdint>

// The width x height source turned a quarter clockwise or counter-clockwise into a new block of
// height x width.
void RotateClockwiseBits(const std::uint8_t* src, std::uint8_t* dst, std::uint32_t width, std::uint32_t height);
void RotateCounterClockwiseBits(const std::uint8_t* src, std::uint8_t* dst, std::uint32_t width,
                                std::uint32_t height);

// The cropWidth x cropHeight rectangle at (left, top) of the width x height source, into a new
// block of cropWidth x cropHeight.
void CropBits(const std::uint8_t* src, std::uint8_t* dst, std::uint32_t width, std::uint32_t height,
              std::uint32_t left, std::uint32_t top, std::uint32_t cropWidth, std::uint32_t cropHeight);

// The fillWidth x fillHeight rectangle at (left, top) painted white, in place.
void FillWhiteBits(std::uint8_t* bits, std::uint32_t width, std::uint32_t height, std::uint32_t left,
                   std::uint32_t top, std::uint32_t fillWidth, std::uint32_t fillHeight);

enum class ResizeMethod {
    // Each pixel of the result is the source pixel under its centre: sharp pixels.
    Nearest,
    // Along each axis, the average of the source pixels that the result's pixel covers, each
    // by the part it covers, where the axis shrinks; bilinear between the two nearest pixel
    // centres where it grows. Rounded to the nearest value, halves up.
    Smooth,
};

// The width x height source scaled to newWidth x newHeight into dst. False when the few rows of
// working memory that it takes cannot be had; dst is then only partly written.
bool ResizeBits(const std::uint8_t* src, std::uint8_t* dst, std::uint32_t width, std::uint32_t height,
                std::uint32_t newWidth, std::uint32_t newHeight, ResizeMethod method);
