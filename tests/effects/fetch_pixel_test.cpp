// FetchPixel: one unsigned test covers all four edges.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "effects/fetch_pixel.h"

namespace {

struct Case {
    std::uint32_t width, height, x, y;
    long offset;  // -1: outside
};

class Fetch : public testing::TestWithParam<Case> {};

TEST_P(Fetch, FindsThePixelOrReportsOutside) {
    const Case& c = GetParam();
    std::vector<std::uint8_t> block(64 * 1024);
    const std::uint8_t* p = FetchPixel(static_cast<const std::uint8_t*>(block.data()), c.width, c.height, c.x, c.y);
    std::uint8_t* q = FetchPixel(block.data(), c.width, c.height, c.x, c.y);
    EXPECT_EQ(p, q);
    if (c.offset < 0)
        EXPECT_EQ(nullptr, p);
    else
        EXPECT_EQ(block.data() + c.offset, p);
}

constexpr std::uint32_t kMinus1 = 0xFFFFFFFFu;  // 0 - 1 without sign

// "At4x2_In5x3", "AtMinus1x1_In5x3": the point and the image it is fetched from.
std::string CaseName(const testing::TestParamInfo<Case>& info) {
    const auto coordinate = [](std::uint32_t v) { return v == kMinus1 ? std::string("Minus1") : std::to_string(v); };
    const Case& c = info.param;
    return "At" + coordinate(c.x) + "x" + coordinate(c.y) + "_In" + std::to_string(c.width) + "x" + std::to_string(c.height);
}

INSTANTIATE_TEST_SUITE_P(WorkedExamples, Fetch,
                         testing::Values(Case{5, 3, 0, 0, 0}, Case{5, 3, 4, 0, 12}, Case{5, 3, 0, 2, 32},
                                         Case{5, 3, 4, 2, 44},  // stride 16
                                         Case{5, 3, kMinus1, 1, -1}, Case{5, 3, 5, 1, -1}, Case{5, 3, 2, kMinus1, -1},
                                         Case{5, 3, 2, 3, -1}, Case{5, 3, kMinus1, kMinus1, -1},
                                         Case{5, 3, 5, 3, -1}, Case{1, 1, 0, 0, 0}, Case{1, 1, 1, 0, -1},
                                         Case{1, 1, 0, 1, -1}, Case{4, 2, 3, 1, 21},  // stride 12
                                         Case{7, 2, 6, 1, 42}),                        // stride 24
                         CaseName);

}  // namespace
