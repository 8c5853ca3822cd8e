// Worked examples of the point effects.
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
using InPlace = void (*)(std::uint8_t*, std::uint32_t, std::uint32_t);

void Threshold128(std::uint8_t* bits, std::uint32_t w, std::uint32_t h) { ThresholdBits(bits, w, h, 128); }

std::vector<Example> ByteTables() {
    struct Table {
        const char* name;
        InPlace routine;
        std::vector<int> before, after;  // the same in all three channels, one row
    };
    const Table tables[] = {
        {"BrightenBytes",
         BrightenBits,
         {0, 1, 2, 3, 100, 180, 181, 182, 200, 255},
         {0, 1, 2, 4, 141, 253, 255, 255, 255, 255}},
        {"DarkenBytes", DarkenBits, {0, 1, 2, 100, 141, 253, 255}, {0, 0, 1, 70, 100, 179, 180}},
        {"Threshold128Bytes", Threshold128, {0, 1, 127, 128, 129, 200, 255}, {0, 0, 0, 0, 255, 255, 255}},
        {"NegativeBytes", NegativeBits, {0, 1, 100, 128, 254, 255}, {255, 254, 155, 127, 1, 0}},
        // A grey pixel stays as it is.
        {"GrayScaleOfGrey", GrayScaleBits, {0, 1, 77, 128, 254, 255}, {0, 1, 77, 128, 254, 255}},
    };
    std::vector<Example> examples;
    for (const Table& t : tables)
        examples.emplace_back(t.name, t.routine, std::uint32_t(t.before.size()), 1, Grey(t.before), Grey(t.after));
    return examples;
}

INSTANTIATE_TEST_SUITE_P(PointBytes, WorkedExample, testing::ValuesIn(ByteTables()), ExampleName);

// One pixel each, bytes in storage order (blue, green, red).
INSTANTIATE_TEST_SUITE_P(PointPixel, WorkedExample,
                         testing::Values(Example{"Brighten", BrightenBits, 1, 1, {{100, 180, 200}}, {{141, 253, 255}}},
                                         Example{"Darken", DarkenBits, 1, 1, {{141, 253, 255}}, {{100, 179, 180}}},
                                         Example{"GrayScale", GrayScaleBits, 1, 1, {{10, 20, 200}}, {{72, 72, 72}}},
                                         Example{"GrayScaleRed", GrayScaleBits, 1, 1, {{0, 0, 255}}, {{76, 76, 76}}},
                                         Example{
                                             "GrayScaleGreen", GrayScaleBits, 1, 1, {{0, 255, 0}}, {{150, 150, 150}}},
                                         Example{"GrayScaleBlue", GrayScaleBits, 1, 1, {{255, 0, 0}}, {{28, 28, 28}}},
                                         Example{"Threshold128", Threshold128, 1, 1, {{128, 129, 0}}, {{0, 255, 0}}},
                                         Example{"Negative", NegativeBits, 1, 1, {{0, 100, 255}}, {{255, 155, 0}}}),
                         ExampleName);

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
