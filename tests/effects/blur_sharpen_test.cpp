// Worked examples of blur and sharpen.
#include <gtest/gtest.h>

#include <vector>

#include "effects/effects.h"
#include "support/pixels.h"

namespace {

using NewBlock = void (*)(const std::uint8_t*, std::uint8_t*, std::uint32_t, std::uint32_t);

struct Case {
    const char* name;
    NewBlock routine;
    std::uint32_t width, height;
    std::vector<int> before, after;  // grey pixels, storage row 0 first
};

class NeighbourhoodExample : public testing::TestWithParam<Case> {};

// The source's padding is 0xAB; the destination starts zero-filled and its padding must stay 0.
TEST_P(NeighbourhoodExample, Gives) {
    const Case& c = GetParam();
    const auto src = testpix::GreyBlock(c.width, c.height, c.before, 0xAB);
    std::vector<std::uint8_t> dst(src.size(), 0);
    c.routine(src.data(), dst.data(), c.width, c.height);
    EXPECT_TRUE(testpix::SameBlock(testpix::GreyBlock(c.width, c.height, c.after), dst, c.width));
}

const std::vector<int> k3x3 = {10, 20, 30, 40, 50, 60, 70, 80, 91};
const std::vector<int> k3x3Centre200 = {10, 20, 30, 40, 200, 60, 70, 80, 91};

INSTANTIATE_TEST_SUITE_P(
    WorkedExamples, NeighbourhoodExample,
    testing::Values(Case{"Blur3x3", BlurBits, 3, 3, k3x3, {30, 35, 40, 45, 50, 55, 60, 65, 70}},
                    Case{"Sharpen3x3", SharpenBits, 3, 3, k3x3, {0, 0, 10, 30, 50, 69, 90, 109, 133}},
                    Case{"Sharpen3x3Centre200", SharpenBits, 3, 3, k3x3Centre200, {0, 0, 10, 0, 255, 0, 90, 0, 133}},
                    Case{"BlurOneByOne", BlurBits, 1, 1, {77}, {77}},
                    Case{"SharpenOneByOne", SharpenBits, 1, 1, {77}, {77}},
                    Case{"BlurFlat", BlurBits, 5, 4, std::vector<int>(20, 123), std::vector<int>(20, 123)},
                    Case{"SharpenFlat", SharpenBits, 5, 4, std::vector<int>(20, 123), std::vector<int>(20, 123)},
                    Case{"BlurTruncates", BlurBits, 3, 3, {255, 255, 255, 255, 254, 255, 255, 255, 255},
                         {254, 254, 254, 254, 254, 254, 254, 254, 254}},
                    // A corner of 0 beside three of 255: 765 / 4.
                    Case{"BlurCornerTruncates", BlurBits, 2, 2, {0, 255, 255, 255}, {191, 191, 191, 191}},
                    Case{"BlurOneHigh", BlurBits, 4, 1, {0, 30, 60, 90}, {15, 30, 60, 75}},
                    Case{"BlurOneWide", BlurBits, 1, 4, {0, 30, 60, 90}, {15, 30, 60, 75}},
                    Case{"SharpenClampsBothEnds", SharpenBits, 3, 1, {10, 200, 10}, {0, 255, 0}},
                    Case{"SharpenDarkAmongBright", SharpenBits, 3, 3, {200, 200, 200, 200, 10, 200, 200, 200, 200},
                         {200, 255, 200, 255, 0, 255, 200, 255, 200}}),
    [](const testing::TestParamInfo<Case>& info) { return info.param.name; });

TEST(Sharpen, CornerCountsMissingNeighboursAsTheCentre) {
    // Corner (0, 0) of 2 x 2: 5c - c - c - right - above = 3c - right - above.
    std::vector<std::uint8_t> src = testpix::GreyBlock(2, 2, {100, 20, 30, 40}), dst(src.size(), 0);
    SharpenBits(src.data(), dst.data(), 2, 2);
    EXPECT_EQ(300 - 20 - 30, dst[0]);
}

}  // namespace
