// Worked examples of the four-way shrink.
#include <gtest/gtest.h>

#include <vector>

#include "effects/effects.h"
#include "support/pixels.h"

namespace {

struct Case {
    const char* name;
    std::uint32_t width, height;
    std::vector<int> before, after;  // grey pixels, storage row 0 first
};

class FourWayExample : public testing::TestWithParam<Case> {};

// The source's padding is 0xAB; the destination starts zero-filled and its padding must stay 0.
TEST_P(FourWayExample, Gives) {
    const Case& c = GetParam();
    const auto src = testpix::GreyBlock(c.width, c.height, c.before, 0xAB);
    std::vector<std::uint8_t> dst(src.size(), 0);
    FourWayBits(src.data(), dst.data(), c.width, c.height);
    EXPECT_TRUE(testpix::SameBlock(testpix::GreyBlock(c.width, c.height, c.after), dst, c.width));
}

INSTANTIATE_TEST_SUITE_P(
    WorkedExamples, FourWayExample,
    testing::Values(Case{"FourByFour", 4, 4, {10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110, 120, 130, 140, 150, 161},
                         {35, 55, 35, 55, 115, 135, 115, 135, 35, 55, 35, 55, 115, 135, 115, 135}},
                    Case{"FiveByThree", 5, 3, {10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110, 120, 130, 140, 150},
                         {40, 60, 75, 60, 75, 115, 135, 150, 135, 150, 115, 135, 150, 135, 150}},
                    Case{"OneByOne", 1, 1, {77}, {77}},
                    Case{"OneWideEven", 1, 4, {10, 20, 30, 40}, {15, 35, 15, 35}},
                    Case{"OneWideOdd", 1, 3, {10, 20, 30}, {15, 30, 30}},
                    Case{"SevenByOne", 7, 1, {10, 20, 30, 40, 50, 60, 70}, {15, 35, 55, 70, 35, 55, 70}},
                    Case{"TwoByTwo", 2, 2, {10, 20, 30, 41}, {25, 25, 25, 25}},
                    Case{"AveragesTruncate", 2, 2, {0, 255, 255, 255}, {191, 191, 191, 191}}),
    [](const testing::TestParamInfo<Case>& info) { return info.param.name; });

// Even sizes: four identical quadrants. Odd width: the middle column shows the left-hand copies'
// last column; odd height: the middle storage row shows the bottom copies' last row.
TEST(FourWay, QuadrantsAndMiddleLines) {
    for (std::uint32_t w : {2u, 3u, 8u, 9u})
        for (std::uint32_t h : {2u, 3u, 6u, 7u}) {
            const auto src = testpix::RandomBlock(w, h, w * 100 + h);
            std::vector<std::uint8_t> dst(src.size(), 0);
            FourWayBits(src.data(), dst.data(), w, h);
            const std::uint32_t cw = (w + 1) / 2, ch = (h + 1) / 2, hw = w / 2, hh = h / 2;
            auto at = [&](std::uint32_t x, std::uint32_t y) { return dst[y * testpix::Stride(w) + 3 * x]; };
            for (std::uint32_t y = 0; y < h; ++y)
                for (std::uint32_t x = 0; x < w; ++x) {
                    const std::uint32_t sx = x < cw ? x : x - hw, sy = y < ch ? y : y - hh;
                    ASSERT_EQ(at(sx, sy), at(x, y)) << w << " x " << h << " at (" << x << ", " << y << ")";
                }
        }
}

}  // namespace
