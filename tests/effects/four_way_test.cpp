// Worked examples of the four-way shrink.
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

INSTANTIATE_TEST_SUITE_P(
    FourWay, WorkedExample,
    testing::Values(Example{"FourByFour", FourWayBits, 4, 4,
                            Grey({10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110, 120, 130, 140, 150, 161}),
                            Grey({35, 55, 35, 55, 115, 135, 115, 135, 35, 55, 35, 55, 115, 135, 115, 135})},
                    Example{"FiveByThree", FourWayBits, 5, 3,
                            Grey({10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110, 120, 130, 140, 150}),
                            Grey({40, 60, 75, 60, 75, 115, 135, 150, 135, 150, 115, 135, 150, 135, 150})},
                    Example{"OneByOne", FourWayBits, 1, 1, Grey({77}), Grey({77})},
                    Example{"OneWideEven", FourWayBits, 1, 4, Grey({10, 20, 30, 40}), Grey({15, 35, 15, 35})},
                    Example{"OneWideOdd", FourWayBits, 1, 3, Grey({10, 20, 30}), Grey({15, 30, 30})},
                    Example{"SevenByOne", FourWayBits, 7, 1, Grey({10, 20, 30, 40, 50, 60, 70}),
                            Grey({15, 35, 55, 70, 35, 55, 70})},
                    Example{"TwoByTwo", FourWayBits, 2, 2, Grey({10, 20, 30, 41}), Grey({25, 25, 25, 25})},
                    Example{"AveragesTruncate", FourWayBits, 2, 2, Grey({0, 255, 255, 255}),
                            Grey({191, 191, 191, 191})}),
    ExampleName);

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
