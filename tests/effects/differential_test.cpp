// Every routine, fast paths and all, byte for byte against its plain FetchPixel form over many
// sizes: every width and height from 1 to 17, and wider and taller ones that reach the vector
// loops and their ends.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "effect_table.h"
#include "support/pixels.h"

namespace {

std::vector<std::pair<std::uint32_t, std::uint32_t>> Sizes() {
    std::vector<std::pair<std::uint32_t, std::uint32_t>> sizes;
    for (std::uint32_t w = 1; w <= 17; ++w)
        for (std::uint32_t h = 1; h <= 17; ++h) sizes.emplace_back(w, h);
    for (std::uint32_t w : {31u, 32u, 33u, 34u, 47u, 48u, 63u, 64u, 65u, 66u, 97u, 100u, 257u, 1100u})
        for (std::uint32_t h : {1u, 2u, 3u, 5u}) sizes.emplace_back(w, h);
    for (std::uint32_t h : {18u, 31u, 64u, 101u}) sizes.emplace_back(1, h), sizes.emplace_back(4, h);
    sizes.emplace_back(6000, 2);
    sizes.emplace_back(37, 29);
    return sizes;
}

class Differential : public testing::TestWithParam<fxtest::Effect> {};

TEST_P(Differential, FastIsThePlainForm) {
    const fxtest::Effect& e = GetParam();
    for (const auto& [w, h] : Sizes())
        for (std::uint32_t seed : {1u, 2u}) {
            // Random bytes, and for the second seed bytes near the ends of the range, where
            // clamps and saturation act.
            auto before = testpix::RandomBlock(w, h, w * 1000 + h * 10 + seed, std::uint8_t(0x5A + seed));
            if (seed == 2)
                for (std::uint8_t& b : before) b = b & 0x80 ? std::uint8_t(0xF0 | b) : std::uint8_t(b & 0x0F);
            ASSERT_TRUE(testpix::SameBlock(fxtest::Apply(e, e.plain, before, w, h),
                                           fxtest::Apply(e, e.fast, before, w, h), w))
                << w << " x " << h << ", seed " << seed;
        }
}

INSTANTIATE_TEST_SUITE_P(All, Differential, testing::ValuesIn(fxtest::Effects()), fxtest::Names);

// A command added to the table is tested only once it has its plain form beside it (one that
// changes the picture's size, in geometry_test).
TEST(Differential, EveryCommandHasItsPlainForm) {
    std::size_t sameSize = 0;
    for (const ImageCommand& command : ImageCommands()) {
        if (command.size != nullptr) continue;
        ++sameSize;
        EXPECT_NE(fxtest::ReferenceOf(command), nullptr) << command.name;
    }
    EXPECT_EQ(fxtest::References().size(), sameSize);
}

// Every byte value through the per-byte effects and the grey scale of every grey and of each
// channel alone.
TEST(Differential, EveryByteValue) {
    std::vector<std::uint8_t> block(256 * 3 * 4, 0);
    for (std::size_t i = 0; i < block.size(); ++i) {
        const std::size_t pixel = i / 3, channel = i % 3;
        const std::size_t v = pixel % 256, kind = pixel / 256;  // grey, then blue, green, red alone
        block[i] = std::uint8_t(kind == 0 || kind == channel + 1 ? v : 0);
    }
    for (const fxtest::Effect& e : fxtest::Effects()) {
        if (!e.inPlace) continue;
        ASSERT_TRUE(testpix::SameBlock(fxtest::Apply(e, e.plain, block, 1024, 1),
                                       fxtest::Apply(e, e.fast, block, 1024, 1), 1024))
            << e.name;
    }
}

}  // namespace
