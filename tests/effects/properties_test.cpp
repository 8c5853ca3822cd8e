// Properties of every routine that catch real faults: padding, the source left alone, every
// pixel written, channels kept apart, involutions and idempotence, over small and odd sizes.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "effect_table.h"
#include "support/pixels.h"

namespace {

const std::pair<std::uint32_t, std::uint32_t> kSizes[] = {{1, 1},  {1, 2},  {2, 1}, {1, 7},  {7, 1},  {2, 2},
                                                          {3, 3},  {4, 4},  {5, 3}, {6, 5},  {7, 7},  {13, 2},
                                                          {2, 13}, {33, 9}, {40, 4}, {101, 3}, {3, 40}};

bool IsPadding(std::uint32_t w, std::size_t i) { return i % testpix::Stride(w) >= 3 * w; }

class Property : public testing::TestWithParam<fxtest::Effect> {};

TEST_P(Property, PaddingKeptInPlaceAndZeroInANewBlock) {
    const fxtest::Effect& e = GetParam();
    for (const auto& [w, h] : kSizes) {
        const auto before = testpix::RandomBlock(w, h, w + h, 0xC7);
        const auto after = fxtest::Apply(e, e.fast, before, w, h);
        for (std::size_t i = 0; i < after.size(); ++i)
            if (IsPadding(w, i)) {
                ASSERT_EQ(e.inPlace ? 0xC7 : 0, after[i]) << w << " x " << h << " byte " << i;
            }
    }
}

// A new-block routine leaves its source as it was and writes every pixel of the destination and
// nothing else: a destination filled with 0x5C ends as the zero-filled one, but for its padding.
class NewBlockProperty : public testing::TestWithParam<fxtest::Effect> {};

TEST_P(NewBlockProperty, ReadsOnlyTheSourceAndWritesEveryPixel) {
    const fxtest::Effect& e = GetParam();
    for (const auto& [w, h] : kSizes) {
        const auto before = testpix::RandomBlock(w, h, 3 * w + h);
        auto source = before;
        std::vector<std::uint8_t> dst(before.size(), 0x5C);
        e.fast(source.data(), dst.data(), w, h);
        ASSERT_TRUE(testpix::SameBlock(before, source, w)) << "source changed, " << w << " x " << h;
        auto expected = fxtest::Apply(e, e.fast, before, w, h);
        for (std::size_t i = 0; i < expected.size(); ++i)
            if (IsPadding(w, i)) expected[i] = 0x5C;
        ASSERT_TRUE(testpix::SameBlock(expected, dst, w)) << w << " x " << h;
    }
}

// Channel c of the result depends only on channel c of the image, except in the grey scale.
class SeparateChannels : public testing::TestWithParam<fxtest::Effect> {};

TEST_P(SeparateChannels, NeverMix) {
    const fxtest::Effect& e = GetParam();
    for (const auto& [w, h] : kSizes)
        for (int c = 0; c < 3; ++c) {
            const auto a = testpix::RandomBlock(w, h, w * h + 1);
            auto b = testpix::RandomBlock(w, h, w * h + 2);
            for (std::size_t i = 0; i < b.size(); ++i)
                if (i % testpix::Stride(w) % 3 == std::size_t(c)) b[i] = a[i];
            ASSERT_EQ(testpix::Channel(fxtest::Apply(e, e.fast, a, w, h), w, h, c),
                      testpix::Channel(fxtest::Apply(e, e.fast, b, w, h), w, h, c))
                << w << " x " << h << " channel " << c;
        }
}

class Twice : public testing::TestWithParam<fxtest::Effect> {};

// An involution applied twice gives back the image; an idempotent effect gives what once gives.
TEST_P(Twice, IsNothingOrOnce) {
    const fxtest::Effect& e = GetParam();
    for (const auto& [w, h] : kSizes) {
        const auto before = testpix::RandomBlock(w, h, 5 * w + h);
        const auto once = fxtest::Apply(e, e.fast, before, w, h);
        const auto twice = fxtest::Apply(e, e.fast, once, w, h);
        ASSERT_TRUE(testpix::SameBlock(e.involution ? before : once, twice, w)) << w << " x " << h;
    }
}

INSTANTIATE_TEST_SUITE_P(All, Property, testing::ValuesIn(fxtest::Effects()), fxtest::Names);
INSTANTIATE_TEST_SUITE_P(NewBlock, NewBlockProperty,
                         testing::ValuesIn(fxtest::EffectsWhere([](const auto& e) { return !e.inPlace; })),
                         fxtest::Names);
INSTANTIATE_TEST_SUITE_P(AllButGrey, SeparateChannels,
                         testing::ValuesIn(fxtest::EffectsWhere([](const auto& e) { return !e.mixesChannels; })),
                         fxtest::Names);
INSTANTIATE_TEST_SUITE_P(Some, Twice,
                         testing::ValuesIn(fxtest::EffectsWhere([](const auto& e) { return e.involution || e.idempotent; })),
                         fxtest::Names);

}  // namespace
