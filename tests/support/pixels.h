// Helpers for tests of pixel blocks: blocks in the 24-bit layout built from tables, and a
// comparison that reports the first difference.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace testpix {

// Bytes of a storage row: three per pixel, padded to a multiple of four.
inline std::size_t Stride(std::uint32_t width) { return std::size_t(width) * 3 + (width & 3); }

// A block of width x height pixels, all bytes of every pixel set from `channel` (one value per
// pixel, storage row 0 first); row padding filled with `pad`.
std::vector<std::uint8_t> GreyBlock(std::uint32_t width, std::uint32_t height,
                                    std::initializer_list<int> channel, std::uint8_t pad = 0);
std::vector<std::uint8_t> GreyBlock(std::uint32_t width, std::uint32_t height, const std::vector<int>& channel,
                                    std::uint8_t pad = 0);
// A block of width x height pixels from (blue, green, red) triples, storage row 0 first; row
// padding filled with `pad`.
std::vector<std::uint8_t> ColourBlock(std::uint32_t width, std::uint32_t height,
                                      const std::vector<std::array<int, 3>>& pixels, std::uint8_t pad = 0);
// A block with pseudo-random pixel bytes and padding, the same for the same seed.
std::vector<std::uint8_t> RandomBlock(std::uint32_t width, std::uint32_t height, std::uint32_t seed,
                                      std::uint8_t pad = 0xA5);
// Pixel bytes of one channel (0 blue, 1 green, 2 red), storage row 0 first.
std::vector<int> Channel(const std::vector<std::uint8_t>& block, std::uint32_t width, std::uint32_t height,
                         int channel);

// Succeeds when both blocks are equal; otherwise names the first differing byte by pixel,
// channel or padding, with both values.
testing::AssertionResult SameBlock(const std::vector<std::uint8_t>& expected, const std::vector<std::uint8_t>& actual,
                                   std::uint32_t width);
testing::AssertionResult SameBlock(const std::uint8_t* expected, const std::uint8_t* actual, std::uint32_t width,
                                   std::uint32_t height);

// Reads a whole file; empty when it cannot be read.
std::vector<std::uint8_t> ReadFile(const std::string& path);

}  // namespace testpix
