// Worked examples of the ordered dither.
#include <gtest/gtest.h>

#include <vector>

#include "effects/effects.h"
#include "support/pixels.h"

namespace {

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

struct Case {
    const char* name;
    std::uint32_t width, height;
    std::vector<int> before, after;  // grey pixels, storage row 0 first
};

class DitherExample : public testing::TestWithParam<Case> {};

TEST_P(DitherExample, Gives) {
    const Case& c = GetParam();
    auto block = testpix::GreyBlock(c.width, c.height, c.before, 0x77);
    DitherBits(block.data(), c.width, c.height);
    EXPECT_TRUE(testpix::SameBlock(testpix::GreyBlock(c.width, c.height, c.after, 0x77), block, c.width));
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
    WorkedExamples, DitherExample,
    testing::Values(Case{"Grey100", 4, 4, Flat(16, 100),
                         {0, 0, 0, 255, 255, 0, 255, 0, 0, 255, 0, 255, 255, 0, 255, 0}},
                    Case{"Black8x8", 8, 8, Flat(64, 0), Black8x8()},
                    Case{"BlackUnderFourRowsStaysBlack", 9, 3, Flat(27, 0), Flat(27, 0)},
                    Case{"WhiteStaysWhite", 5, 5, Flat(25, 255), Flat(25, 255)},
                    // At x mod 4 = 0, y mod 4 = 0 the threshold is 240: equal gives 255.
                    Case{"EqualToThreshold", 1, 1, {240}, {255}},
                    Case{"BelowThreshold", 1, 1, {239}, {0}}),
    [](const testing::TestParamInfo<Case>& info) { return info.param.name; });

}  // namespace
