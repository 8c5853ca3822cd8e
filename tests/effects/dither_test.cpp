// Worked examples of the ordered dither.
#include <gtest/gtest.h>

#include <vector>

#include "effects/effects.h"
#include "support/pixels.h"
#include "worked_example.h"

namespace {

using fxtest::Example;
using fxtest::ExampleName;
using fxtest::Grey;
using fxtest::WorkedExample;

TEST(Dither, PixelAtFiveTwoMeetsThreshold64) {
    // Only pixel (5, 2) of a 6 x 3 image is set; every other pixel is black.
    auto block = testpix::GreyBlock(6, 3, {});
    std::uint8_t* p = &block[2 * testpix::Stride(6) + 3 * 5];
    p[0] = 64, p[1] = 63, p[2] = 200;
    DitherBits(block.data(), 6, 3);
    EXPECT_EQ(255, p[0]);
    EXPECT_EQ(0, p[1]);
    EXPECT_EQ(255, p[2]);
}

std::vector<int> Flat(std::uint32_t n, int v) { return std::vector<int>(n, v); }

// All black 8 x 8: white exactly at x = 0 and x = 4 of storage rows 3 and 7.
std::vector<int> Black8x8() {
    std::vector<int> v(64, 0);
    for (int y : {3, 7})
        for (int x : {0, 4}) v[y * 8 + x] = 255;
    return v;
}

INSTANTIATE_TEST_SUITE_P(
    Dither, WorkedExample,
    testing::Values(Example{"Grey100", DitherBits, 4, 4, Grey(Flat(16, 100)),
                            Grey({0, 0, 0, 255, 255, 0, 255, 0, 0, 255, 0, 255, 255, 0, 255, 0})},
                    Example{"Black8x8", DitherBits, 8, 8, Grey(Flat(64, 0)), Grey(Black8x8())},
                    Example{"BlackUnderFourRowsStaysBlack", DitherBits, 9, 3, Grey(Flat(27, 0)), Grey(Flat(27, 0))},
                    Example{"WhiteStaysWhite", DitherBits, 5, 5, Grey(Flat(25, 255)), Grey(Flat(25, 255))},
                    // At x mod 4 = 0, y mod 4 = 0 the threshold is 240: equal gives 255.
                    Example{"EqualToThreshold", DitherBits, 1, 1, Grey({240}), Grey({255})},
                    Example{"BelowThreshold", DitherBits, 1, 1, Grey({239}), Grey({0})}),
    ExampleName);

}  // namespace
