// Worked examples of the point effects.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "effects/effects.h"
#include "support/pixels.h"

namespace {

using InPlace = void (*)(std::uint8_t*, std::uint32_t, std::uint32_t);

void Threshold128(std::uint8_t* bits, std::uint32_t w, std::uint32_t h) { ThresholdBits(bits, w, h, 128); }

// Bytes before and after, the same in all three channels.
struct ByteTable {
    const char* name;
    InPlace routine;
    std::vector<int> before, after;
};

class PointBytes : public testing::TestWithParam<ByteTable> {};

TEST_P(PointBytes, GivesTheTable) {
    const ByteTable& t = GetParam();
    const auto n = std::uint32_t(t.before.size());
    // One row of n pixels, padding 0xEE: it must stay.
    std::vector<std::uint8_t> block(testpix::Stride(n), 0xEE), expected(testpix::Stride(n), 0xEE);
    for (std::uint32_t i = 0; i < 3 * n; ++i) {
        block[i] = std::uint8_t(t.before[i / 3]);
        expected[i] = std::uint8_t(t.after[i / 3]);
    }
    t.routine(block.data(), n, 1);
    EXPECT_TRUE(testpix::SameBlock(expected, block, n));
}

INSTANTIATE_TEST_SUITE_P(
    WorkedExamples, PointBytes,
    testing::Values(
        ByteTable{"Brighten", BrightenBits, {0, 1, 2, 3, 100, 180, 181, 182, 200, 255}, {0, 1, 2, 4, 141, 253, 255, 255, 255, 255}},
        ByteTable{"Darken", DarkenBits, {0, 1, 2, 100, 141, 253, 255}, {0, 0, 1, 70, 100, 179, 180}},
        ByteTable{"Threshold128", Threshold128, {0, 1, 127, 128, 129, 200, 255}, {0, 0, 0, 0, 255, 255, 255}},
        ByteTable{"Negative", NegativeBits, {0, 1, 100, 128, 254, 255}, {255, 254, 155, 127, 1, 0}},
        // A grey pixel stays as it is.
        ByteTable{"GrayScaleOfGrey", GrayScaleBits, {0, 1, 77, 128, 254, 255}, {0, 1, 77, 128, 254, 255}}),
    [](const testing::TestParamInfo<ByteTable>& info) { return info.param.name; });

// One pixel each, bytes in storage order (blue, green, red).
struct PixelCase {
    const char* name;
    InPlace routine;
    std::array<int, 3> before, after;
};

class PointPixel : public testing::TestWithParam<PixelCase> {};

TEST_P(PointPixel, GivesTheExample) {
    const PixelCase& c = GetParam();
    auto block = testpix::ColourBlock(1, 1, {c.before}, 0x5A);
    c.routine(block.data(), 1, 1);
    EXPECT_TRUE(testpix::SameBlock(testpix::ColourBlock(1, 1, {c.after}, 0x5A), block, 1));
}

INSTANTIATE_TEST_SUITE_P(WorkedExamples, PointPixel,
                         testing::Values(PixelCase{"Brighten", BrightenBits, {100, 180, 200}, {141, 253, 255}},
                                         PixelCase{"Darken", DarkenBits, {141, 253, 255}, {100, 179, 180}},
                                         PixelCase{"GrayScale", GrayScaleBits, {10, 20, 200}, {72, 72, 72}},
                                         PixelCase{"GrayScaleRed", GrayScaleBits, {0, 0, 255}, {76, 76, 76}},
                                         PixelCase{"GrayScaleGreen", GrayScaleBits, {0, 255, 0}, {150, 150, 150}},
                                         PixelCase{"GrayScaleBlue", GrayScaleBits, {255, 0, 0}, {28, 28, 28}},
                                         PixelCase{"Threshold128", Threshold128, {128, 129, 0}, {0, 255, 0}},
                                         PixelCase{"Negative", NegativeBits, {0, 100, 255}, {255, 155, 0}}),
                         [](const testing::TestParamInfo<PixelCase>& info) { return info.param.name; });

TEST(Threshold, OnlyTheLowEightBitsOfTheThresholdCount) {
    // 0x180 counts as 0x80 = 128; -1 as 255, which no byte exceeds.
    for (std::int32_t threshold : {0x180, -1, 0}) {
        auto block = testpix::GreyBlock(4, 1, {0, 128, 129, 255});
        ThresholdBits(block.data(), 4, 1, threshold);
        const std::uint8_t t = std::uint8_t(threshold);
        std::vector<int> expected;
        for (int v : {0, 128, 129, 255}) expected.push_back(v > t ? 255 : 0);
        EXPECT_EQ(expected, testpix::Channel(block, 4, 1, 0)) << "threshold " << threshold;
    }
}

TEST(BrightenThenDarken, RestoresOnlyWhatDidNotClip) {
    auto block = testpix::GreyBlock(2, 1, {100, 200});
    BrightenBits(block.data(), 2, 1);
    DarkenBits(block.data(), 2, 1);
    EXPECT_EQ((std::vector<int>{100, 180}), testpix::Channel(block, 2, 1, 1));
}

TEST(Darken, RepeatedBringsEveryByteToZero) {
    auto block = testpix::GreyBlock(3, 1, {255, 128, 1});
    for (int i = 0; i < 20; ++i) DarkenBits(block.data(), 3, 1);
    EXPECT_TRUE(testpix::SameBlock(testpix::GreyBlock(3, 1, {0, 0, 0}), block, 3));
}

}  // namespace
