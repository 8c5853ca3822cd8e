// Worked examples of the emboss.
#include <gtest/gtest.h>

#include <vector>

#include "effects/effects.h"
#include "support/pixels.h"

namespace {

struct Case {
    const char* name;
    std::uint32_t width, height;
    std::int32_t dx, dy;
    std::vector<int> before, after;  // grey pixels, storage row 0 first
};

class EmbossExample : public testing::TestWithParam<Case> {};

// The source's padding is 0xAB; the destination starts zero-filled and its padding must stay 0.
TEST_P(EmbossExample, Gives) {
    const Case& c = GetParam();
    const auto src = testpix::GreyBlock(c.width, c.height, c.before, 0xAB);
    std::vector<std::uint8_t> dst(src.size(), 0);
    EmbossBits(src.data(), dst.data(), c.width, c.height, c.dx, c.dy);
    EXPECT_TRUE(testpix::SameBlock(testpix::GreyBlock(c.width, c.height, c.after), dst, c.width));
}

std::vector<int> Negative(std::vector<int> v) {
    for (int& b : v) b = 255 - b;
    return v;
}

// Flat 90 on 5 x 5: 127 where x >= 3 and y >= 3, else 165.
std::vector<int> Flat90Result() {
    std::vector<int> v(25, 165);
    for (int y = 3; y < 5; ++y)
        for (int x = 3; x < 5; ++x) v[y * 5 + x] = 127;
    return v;
}

const std::vector<int> k6x4 = {200, 10,  90,  40,  50,  60,  60,  70,  80,  90,  100, 110,
                               110, 120, 130, 140, 150, 160, 160, 170, 180, 20,  250, 100};

INSTANTIATE_TEST_SUITE_P(
    WorkedExamples, EmbossExample,
    testing::Values(Case{"SixByFour", 6, 4, 3, 3, k6x4,
                         {55,  245, 165, 215, 205, 195, 195, 185, 175, 165, 155, 145,
                          145, 135, 125, 115, 105, 95,  95,  85,  75,  255, 0,   117}},
                    Case{"Flat90", 5, 5, 3, 3, std::vector<int>(25, 90), Flat90Result()},
                    Case{"ThreeWideIsNegative", 3, 5, 3, 3, k6x4, Negative({k6x4.begin(), k6x4.begin() + 15})},
                    Case{"ThreeHighIsNegative", 8, 3, 3, 3, k6x4, Negative({k6x4.begin(), k6x4.begin() + 24})},
                    Case{"OneByOne", 1, 1, 3, 3, {77}, {178}},
                    // Neighbour 200 against centre 20 clamps to 255; 10 against 250 to 0.
                    Case{"ClampsBothEnds", 5, 4, 3, 3, {200, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 20, 250},
                         {55, 245, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255,
                          255, 0}}),
    [](const testing::TestParamInfo<Case>& info) { return info.param.name; });

}  // namespace
