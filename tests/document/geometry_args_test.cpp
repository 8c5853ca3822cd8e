// The shape commands' arguments as orvan-fx reads them, and the sizes they give.
#include <gtest/gtest.h>

#include <optional>

#include "document/geometry_args.h"

namespace {

TEST(GeometryArgs, CropReadsWidthHeightLeftTop) {
    const struct {
        const char* text;
        std::optional<CropArgs> args;
    } cases[] = {
        {"640x480+10+20", CropArgs{640, 480, 10, 20}},
        {"1x1+0+0", CropArgs{1, 1, 0, 0}},
        {"0x5+0+0", std::nullopt},
        {"5x5+0", std::nullopt},
        {"5x5-1+0", std::nullopt},
        {"5x5+0+0 ", std::nullopt},
        {"+5x5+0+0", std::nullopt},
        {"99999999999x5+0+0", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        CropArgs args{7, 7, 7, 7};
        EXPECT_EQ(ParseCrop(c.text, args), c.args.has_value()) << c.text;
        if (c.args) {
            EXPECT_EQ(args, *c.args) << c.text;
        }
    }
}

TEST(GeometryArgs, ACropFitsOnlyInsideThePicture) {
    EXPECT_TRUE(CropFits(10, 8, {10, 8, 0, 0}));
    EXPECT_TRUE(CropFits(10, 8, {1, 1, 9, 7}));
    EXPECT_FALSE(CropFits(10, 8, {2, 1, 9, 7}));
    EXPECT_FALSE(CropFits(10, 8, {1, 2, 9, 7}));
    EXPECT_FALSE(CropFits(10, 8, {0x7FFFFFFF, 1, 0x7FFFFFFF, 0}));  // no wrap in the sum
}

TEST(GeometryArgs, ResizeReadsPixelsPercentAndTheMethod) {
    const struct {
        const char* text;
        std::optional<ResizeArgs> args;
    } cases[] = {
        {"800x600", ResizeArgs{800, 600, kResizeSmooth, 0}},
        {"50%", ResizeArgs{50, 50, kResizeSmooth, 1}},
        {"16x16:nearest", ResizeArgs{16, 16, kResizeNearest, 0}},
        {"200%:nearest", ResizeArgs{200, 200, kResizeNearest, 1}},
        {"0x5", std::nullopt},
        {"0%", std::nullopt},
        {"5x5:bicubic", std::nullopt},
        {"5x5:", std::nullopt},
        {"5", std::nullopt},
        {"5x", std::nullopt},
        {"x5", std::nullopt},
    };
    for (const auto& c : cases) {
        ResizeArgs args{7, 7, 7, 7};
        EXPECT_EQ(ParseResize(c.text, args), c.args.has_value()) << c.text;
        if (c.args) {
            EXPECT_EQ(args, *c.args) << c.text;
        }
    }
}

TEST(GeometryArgs, PercentRoundsToTheNearestPixelAndKeepsOne) {
    EXPECT_EQ(ResizeTarget(6000, 4000, {50, 50, 0, 1}).width, 3000u);
    EXPECT_EQ(ResizeTarget(7, 3, {50, 50, 0, 1}).width, 4u);  // 3.5 rounds up
    EXPECT_EQ(ResizeTarget(7, 3, {50, 50, 0, 1}).height, 2u);  // 1.5
    EXPECT_EQ(ResizeTarget(1, 1, {1, 1, 0, 1}).width, 1u);
    EXPECT_EQ(ResizeTarget(9, 9, {20, 30, 0, 0}).height, 30u);  // pixels stand as given
    EXPECT_EQ(ResizeTarget(0x40000000, 1, {300, 300, 0, 1}).width, 0u);  // too wide to make
}

}  // namespace
