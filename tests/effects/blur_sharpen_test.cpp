// Worked examples of blur and sharpen.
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

const std::vector<int> k3x3 = {10, 20, 30, 40, 50, 60, 70, 80, 91};
const std::vector<int> k3x3Centre200 = {10, 20, 30, 40, 200, 60, 70, 80, 91};

INSTANTIATE_TEST_SUITE_P(
    BlurSharpen, WorkedExample,
    testing::Values(
        Example{"Blur3x3", BlurBits, 3, 3, Grey(k3x3), Grey({30, 35, 40, 45, 50, 55, 60, 65, 70})},
        Example{"Sharpen3x3", SharpenBits, 3, 3, Grey(k3x3), Grey({0, 0, 10, 30, 50, 69, 90, 109, 133})},
        Example{"Sharpen3x3Centre200", SharpenBits, 3, 3, Grey(k3x3Centre200), Grey({0, 0, 10, 0, 255, 0, 90, 0, 133})},
        Example{"BlurOneByOne", BlurBits, 1, 1, Grey({77}), Grey({77})},
        Example{"SharpenOneByOne", SharpenBits, 1, 1, Grey({77}), Grey({77})},
        Example{"BlurFlat", BlurBits, 5, 4, Grey(std::vector<int>(20, 123)), Grey(std::vector<int>(20, 123))},
        Example{"SharpenFlat", SharpenBits, 5, 4, Grey(std::vector<int>(20, 123)), Grey(std::vector<int>(20, 123))},
        Example{"BlurTruncates", BlurBits, 3, 3, Grey({255, 255, 255, 255, 254, 255, 255, 255, 255}),
                Grey({254, 254, 254, 254, 254, 254, 254, 254, 254})},
        // A corner of 0 beside three of 255: 765 / 4.
        Example{"BlurCornerTruncates", BlurBits, 2, 2, Grey({0, 255, 255, 255}), Grey({191, 191, 191, 191})},
        Example{"BlurOneHigh", BlurBits, 4, 1, Grey({0, 30, 60, 90}), Grey({15, 30, 60, 75})},
        Example{"BlurOneWide", BlurBits, 1, 4, Grey({0, 30, 60, 90}), Grey({15, 30, 60, 75})},
        Example{"SharpenClampsBothEnds", SharpenBits, 3, 1, Grey({10, 200, 10}), Grey({0, 255, 0})},
        Example{"SharpenDarkAmongBright", SharpenBits, 3, 3, Grey({200, 200, 200, 200, 10, 200, 200, 200, 200}),
                Grey({200, 255, 200, 255, 0, 255, 200, 255, 200})}),
    ExampleName);

TEST(Sharpen, CornerCountsMissingNeighboursAsTheCentre) {
    // Corner (0, 0) of 2 x 2: 5c - c - c - right - above = 3c - right - above.
    std::vector<std::uint8_t> src = testpix::GreyBlock(2, 2, {100, 20, 30, 40}), dst(src.size(), 0);
    SharpenBits(src.data(), dst.data(), 2, 2);
    EXPECT_EQ(300 - 20 - 30, dst[0]);
}

}  // namespace
