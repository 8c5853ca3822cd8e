// The picture's pixels at a zoom: enlarged by nearest neighbour, reduced by area average (each
// screen pixel the mean of the image pixels it covers, in proportion to how much of each it
// covers, rounded to nearest).
#pragma once

#include <cstddef>
#include <cstdint>

// Writes the w x h screen pixels from (x0, y0) of the width x height picture `bits` (24-bit
// storage rows, bottom row first) zoomed by num / den, into 24-bit rows from `out` (the top one)
// `outStride` bytes apart. Screen pixel (x, y) covers the image's [x den / num, (x + 1) den / num)
// columns and the same rows counted from the top; the rectangle lies inside the zoomed picture,
// whose extent is the image's times num / den, rounded up.
void ZoomPixels(const std::uint8_t* bits, int width, int height, int num, int den, std::int64_t x0,
                std::int64_t y0, int w, int h, std::uint8_t* out, std::ptrdiff_t outStride);
