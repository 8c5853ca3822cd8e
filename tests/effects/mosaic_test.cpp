// Worked examples of the mosaic.
#include <gtest/gtest.h>

#include <vector>

#include "effects/effects.h"
#include "support/pixels.h"

namespace {

TEST(Mosaic, TwelveByOneGreenRampMakesTwoBlocks) {
    std::vector<std::uint8_t> block(testpix::Stride(12), 0);
    for (int x = 0; x < 12; ++x) block[3 * x + 1] = std::uint8_t(10 * x);
    MosaicBits(block.data(), 12, 1, 10);
    std::vector<int> green(12, 45);
    green[10] = green[11] = 105;  // (100 + 110) / 2: not diluted by positions outside
    EXPECT_EQ(green, testpix::Channel(block, 12, 1, 1));
    EXPECT_EQ(std::vector<int>(12, 0), testpix::Channel(block, 12, 1, 0));
    EXPECT_EQ(std::vector<int>(12, 0), testpix::Channel(block, 12, 1, 2));
}

// Each listed block [x0, x1) x [y0, y1) of the image becomes the average of its own pixels.
struct Block {
    std::uint32_t x0, x1, y0, y1;
};

struct Case {
    const char* name;
    std::uint32_t width, height;
    std::int32_t size;
    std::vector<Block> blocks;
};

class MosaicBlocks : public testing::TestWithParam<Case> {};

TEST_P(MosaicBlocks, AverageEachBlockOverItsOwnPixels) {
    const Case& c = GetParam();
    const auto before = testpix::RandomBlock(c.width, c.height, 7);
    auto expected = before;
    std::uint32_t covered = 0;
    for (const Block& b : c.blocks) {
        const std::uint32_t count = (b.x1 - b.x0) * (b.y1 - b.y0);
        covered += count;
        for (int ch = 0; ch < 3; ++ch) {
            unsigned sum = 0;
            for (std::uint32_t y = b.y0; y < b.y1; ++y)
                for (std::uint32_t x = b.x0; x < b.x1; ++x) sum += before[y * testpix::Stride(c.width) + 3 * x + ch];
            for (std::uint32_t y = b.y0; y < b.y1; ++y)
                for (std::uint32_t x = b.x0; x < b.x1; ++x)
                    expected[y * testpix::Stride(c.width) + 3 * x + ch] = std::uint8_t(sum / count);
        }
    }
    ASSERT_EQ(c.width * c.height, covered) << "the listed blocks must cover the image";
    auto block = before;
    MosaicBits(block.data(), c.width, c.height, c.size);
    EXPECT_TRUE(testpix::SameBlock(expected, block, c.width));
}

INSTANTIATE_TEST_SUITE_P(
    WorkedExamples, MosaicBlocks,
    testing::Values(
        // Blocks of 100, 100, 30 pixels in storage rows 0 to 9, and of 20, 20, 6 in rows 10 and 11.
        Case{"TwentyThreeByTwelve", 23, 12, 10,
             {{0, 10, 0, 10}, {10, 20, 0, 10}, {20, 23, 0, 10}, {0, 10, 10, 12}, {10, 20, 10, 12}, {20, 23, 10, 12}}},
        Case{"SmallerThanOneBlock", 4, 9, 10, {{0, 4, 0, 9}}},
        Case{"BlockSizeThree", 7, 4, 3,
             {{0, 3, 0, 3}, {3, 6, 0, 3}, {6, 7, 0, 3}, {0, 3, 3, 4}, {3, 6, 3, 4}, {6, 7, 3, 4}}}),
    [](const testing::TestParamInfo<Case>& info) { return info.param.name; });

TEST(Mosaic, AveragesTruncate) {
    auto block = testpix::GreyBlock(2, 1, {10, 11});
    MosaicBits(block.data(), 2, 1, 10);
    EXPECT_TRUE(testpix::SameBlock(testpix::GreyBlock(2, 1, {10, 10}), block, 2));
}

TEST(Mosaic, UniformImageAndOneByOneUnchanged) {
    for (auto [w, h] : {std::pair{1u, 1u}, std::pair{23u, 12u}, std::pair{11u, 31u}}) {
        const auto before = testpix::GreyBlock(w, h, std::initializer_list<int>{}, 0x3C);
        auto block = before;
        for (std::size_t y = 0; y < h; ++y)
            for (std::size_t i = 0; i < 3 * w; ++i) block[y * testpix::Stride(w) + i] = std::uint8_t(i % 3 * 50 + 7);
        const auto uniform = block;
        MosaicBits(block.data(), w, h, 10);
        EXPECT_TRUE(testpix::SameBlock(uniform, block, w)) << w << " x " << h;
    }
}

TEST(Mosaic, BlockSizeBelowOneLeavesTheImage) {
    for (std::int32_t size : {0, -1, -10}) {
        const auto before = testpix::RandomBlock(5, 3, 2);
        auto block = before;
        MosaicBits(block.data(), 5, 3, size);
        EXPECT_TRUE(testpix::SameBlock(before, block, 5)) << "block size " << size;
    }
}

}  // namespace
