// Worked examples of mirror, flip and the 180 degree rotation.
#include <gtest/gtest.h>

#include <vector>

#include "effects/effects.h"
#include "support/pixels.h"
#include "worked_example.h"

namespace {

using fxtest::Example;
using fxtest::ExampleName;
using fxtest::Letters;
using fxtest::WorkedExample;

void Rotate180(std::uint8_t* bits, std::uint32_t w, std::uint32_t h) {
    MirrorBits(bits, w, h);
    FlipBits(bits, w, h);
}

INSTANTIATE_TEST_SUITE_P(MirrorFlip, WorkedExample,
                         testing::Values(Example{"Mirror3x1", MirrorBits, 3, 1, Letters("KLM"), Letters("MLK")},
                                         Example{"Mirror4x1", MirrorBits, 4, 1, Letters("KLMN"), Letters("NMLK")},
                                         Example{"Flip2x3", FlipBits, 2, 3, Letters("KLMNPQ"), Letters("PQMNKL")},
                                         Example{"Rotate2x2", Rotate180, 2, 2, Letters("KLMN"), Letters("NMLK")},
                                         Example{"Mirror1x1", MirrorBits, 1, 1, Letters("K"), Letters("K")},
                                         Example{"Flip1x1", FlipBits, 1, 1, Letters("K"), Letters("K")},
                                         Example{"Rotate1x1", Rotate180, 1, 1, Letters("K"), Letters("K")},
                                         Example{"MirrorOneWide", MirrorBits, 1, 3, Letters("KLM"), Letters("KLM")},
                                         Example{"FlipOneHigh", FlipBits, 3, 1, Letters("KLM"), Letters("KLM")}),
                         ExampleName);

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
