// Worked examples of mirror, flip and the 180 degree rotation.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "effects/effects.h"
#include "support/pixels.h"

namespace {

using InPlace = std::function<void(std::uint8_t*, std::uint32_t, std::uint32_t)>;

void Rotate180(std::uint8_t* bits, std::uint32_t w, std::uint32_t h) {
    MirrorBits(bits, w, h);
    FlipBits(bits, w, h);
}

// Letters stand for whole pixels: pixel K is (K, K + 1, K + 2), so a pixel split or reordered
// within itself shows.
std::vector<std::uint8_t> Letters(std::uint32_t w, std::uint32_t h, const std::vector<char>& letters) {
    std::vector<std::uint8_t> block(std::size_t(testpix::Stride(w)) * h, 0xC3);
    for (std::uint32_t i = 0; i < w * h; ++i)
        for (int c = 0; c < 3; ++c)
            block[std::size_t(i / w) * testpix::Stride(w) + 3 * (i % w) + c] = std::uint8_t(letters[i] * 2 + c);
    return block;
}

struct Case {
    const char* name;
    InPlace routine;
    std::uint32_t width, height;
    std::vector<char> before, after;  // storage row 0 first
};

class MoveExample : public testing::TestWithParam<Case> {};

TEST_P(MoveExample, Gives) {
    const Case& c = GetParam();
    auto block = Letters(c.width, c.height, c.before);
    c.routine(block.data(), c.width, c.height);
    EXPECT_TRUE(testpix::SameBlock(Letters(c.width, c.height, c.after), block, c.width));
}

INSTANTIATE_TEST_SUITE_P(WorkedExamples, MoveExample,
                         testing::Values(Case{"Mirror3x1", MirrorBits, 3, 1, {'K', 'L', 'M'}, {'M', 'L', 'K'}},
                                         Case{"Mirror4x1", MirrorBits, 4, 1, {'K', 'L', 'M', 'N'}, {'N', 'M', 'L', 'K'}},
                                         Case{"Flip2x3", FlipBits, 2, 3, {'K', 'L', 'M', 'N', 'P', 'Q'},
                                              {'P', 'Q', 'M', 'N', 'K', 'L'}},
                                         Case{"Rotate2x2", Rotate180, 2, 2, {'K', 'L', 'M', 'N'}, {'N', 'M', 'L', 'K'}},
                                         Case{"Mirror1x1", MirrorBits, 1, 1, {'K'}, {'K'}},
                                         Case{"Flip1x1", FlipBits, 1, 1, {'K'}, {'K'}},
                                         Case{"Rotate1x1", Rotate180, 1, 1, {'K'}, {'K'}},
                                         Case{"MirrorOneWide", MirrorBits, 1, 3, {'K', 'L', 'M'}, {'K', 'L', 'M'}},
                                         Case{"FlipOneHigh", FlipBits, 3, 1, {'K', 'L', 'M'}, {'K', 'L', 'M'}}),
                         [](const testing::TestParamInfo<Case>& info) { return info.param.name; });

TEST(Rotate180, SendsEveryPixelToTheOppositeCorner) {
    for (std::uint32_t w : {1u, 2u, 3u, 5u, 6u, 7u, 40u})
        for (std::uint32_t h : {1u, 2u, 3u, 4u}) {
            const auto before = testpix::RandomBlock(w, h, w * 31 + h);
            auto after = before;
            Rotate180(after.data(), w, h);
            for (std::uint32_t y = 0; y < h; ++y)
                for (std::uint32_t x = 0; x < w; ++x)
                    for (int c = 0; c < 3; ++c)
                        ASSERT_EQ(before[std::size_t(y) * testpix::Stride(w) + 3 * x + c],
                                  after[std::size_t(h - 1 - y) * testpix::Stride(w) + 3 * (w - 1 - x) + c])
                            << w << " x " << h << " pixel (" << x << ", " << y << ")";
        }
}

}  // namespace
