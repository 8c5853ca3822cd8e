// The fourteen effect routines: pure pixel code over 24-bit blocks.
//
// A block holds height storage rows (row 0 the bottom row of the picture) of width pixels, three
// bytes each (blue, green, red), every row padded to width x 3 + (width AND 3) bytes. Width and
// height are at least 1. The routines allocate nothing, report nothing and never touch row padding:
// an in-place routine keeps it, a new-block routine leaves the destination's zeros there. A
// new-block routine reads only the source and writes every pixel of the destination, which must be
// a different block of the same size.
#pragma once

#include <cstdint>

// Point effects, in place, each byte or pixel on its own.
void BrightenBits(std::uint8_t* bits, std::uint32_t width, std::uint32_t height);  // min(255, v x 141 / 100)
void DarkenBits(std::uint8_t* bits, std::uint32_t width, std::uint32_t height);    // v x 100 / 141
void GrayScaleBits(std::uint8_t* bits, std::uint32_t width, std::uint32_t height); // (30R + 59G + 11B) / 100
// 255 where the byte is above the low 8 bits of threshold (unsigned), else 0.
void ThresholdBits(std::uint8_t* bits, std::uint32_t width, std::uint32_t height, std::int32_t threshold);
void NegativeBits(std::uint8_t* bits, std::uint32_t width, std::uint32_t height);  // 255 - v

// Ordered dither to eight colours against a 4 x 4 matrix anchored at the first stored pixel.
void DitherBits(std::uint8_t* bits, std::uint32_t width, std::uint32_t height);

// Left-right mirror and upside-down flip, in place; 180 degrees is one then the other.
void MirrorBits(std::uint8_t* bits, std::uint32_t width, std::uint32_t height);
void FlipBits(std::uint8_t* bits, std::uint32_t width, std::uint32_t height);

// Every blockSize x blockSize block, anchored at the first stored pixel, painted with its average
// colour, in place. A block size below 1 leaves the image as it is.
void MosaicBits(std::uint8_t* bits, std::uint32_t width, std::uint32_t height, std::int32_t blockSize);

// 3 x 3 box blur and four-neighbour sharpen, into a new block.
void BlurBits(const std::uint8_t* src, std::uint8_t* dst, std::uint32_t width, std::uint32_t height);
void SharpenBits(const std::uint8_t* src, std::uint8_t* dst, std::uint32_t width, std::uint32_t height);

// Relief against the neighbour (x - dx, y - dy), into a new block.
void EmbossBits(const std::uint8_t* src, std::uint8_t* dst, std::uint32_t width, std::uint32_t height,
                std::int32_t dx, std::int32_t dy);

// Half-size copy of the image, tiled two by two, into a new block.
void FourWayBits(const std::uint8_t* src, std::uint8_t* dst, std::uint32_t width, std::uint32_t height);
