// The zoomed pixels against a model that counts, for each screen pixel, the cells of a grid
// fine enough to hold both the screen's and the image's pixel edges.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "view/reduced_copy.h"
#include "view/zoom.h"
#include "view/zoom_pixels.h"

namespace {

struct Picture {
    int width, height;
    std::vector<std::uint8_t> bits;  // storage rows, bottom first, padded
    std::size_t Stride() const { return (std::size_t(width) * 3 + 3) & ~std::size_t(3); }
    // Channel c of the pixel at column x of row y counted from the top.
    std::uint8_t At(int x, int y, int c) const { return bits[std::size_t(height - 1 - y) * Stride() + x * 3 + c]; }
};

Picture Random(int width, int height, unsigned seed) {
    Picture p{width, height, {}};
    p.bits.resize(p.Stride() * std::size_t(height));
    std::mt19937 random(seed);
    for (auto& byte : p.bits) byte = std::uint8_t(random());
    return p;
}

// Screen pixel (sx, sy) at num / den, on a grid where a screen pixel spans den cells and an
// image pixel num cells along each axis.
std::uint8_t Model(const Picture& p, int num, int den, std::int64_t sx, std::int64_t sy, int c) {
    std::uint64_t sum = 0, cells = 0;
    for (std::int64_t v = sy * den; v < (sy + 1) * den; ++v) {
        if (v >= std::int64_t(p.height) * num) break;
        for (std::int64_t u = sx * den; u < (sx + 1) * den; ++u) {
            if (u >= std::int64_t(p.width) * num) break;
            sum += p.At(int(u / num), int(v / num), c);
            ++cells;
        }
    }
    if (num >= den) return std::uint8_t(sum / cells);  // every cell of an enlarged pixel is one image pixel
    return std::uint8_t((sum + cells / 2) / cells);
}

// Runs the routine over the rectangle and checks it against the model, with a guard band
// around the output that must stay untouched.
testing::AssertionResult MatchesModel(const Picture& p, int step, std::int64_t x0, std::int64_t y0, int w, int h) {
    const ZoomStep s = kZoomSteps[step];
    const std::ptrdiff_t stride = std::ptrdiff_t(w) * 3 + 5;
    std::vector<std::uint8_t> out(std::size_t(stride) * (h + 2), 0xA5);
    ZoomPixels(p.bits.data(), p.width, p.height, s.num, s.den, x0, y0, w, h, out.data() + stride, stride);
    for (int r = 0; r < h; ++r)
        for (int i = 0; i < w; ++i)
            for (int c = 0; c < 3; ++c) {
                const std::uint8_t got = out[std::size_t(stride * (r + 1) + i * 3 + c)];
                const std::uint8_t want = Model(p, s.num, s.den, x0 + i, y0 + r, c);
                if (got != want)
                    return testing::AssertionFailure() << p.width << " x " << p.height << " at " << s.num << "/" << s.den
                                                       << ", screen (" << x0 + i << ", " << y0 + r << ") channel " << c
                                                       << ": " << int(got) << ", model " << int(want);
            }
    for (std::ptrdiff_t i = 0; i < stride; ++i)
        if (out[std::size_t(i)] != 0xA5 || out[std::size_t(stride * (h + 1) + i)] != 0xA5)
            return testing::AssertionFailure() << "wrote outside its rows";
    return testing::AssertionSuccess();
}

// Odd sizes leave partial pixels at the right and bottom edges of every reduction.
TEST(ZoomPixels, EveryStepMatchesTheModelOverTheWholePicture) {
    const int sizes[][2] = {{1, 1}, {1, 37}, {37, 1}, {7, 5}, {33, 17}, {48, 32}};
    for (const auto& size : sizes) {
        const Picture p = Random(size[0], size[1], unsigned(size[0] * 100 + size[1]));
        for (int step = 0; step < kZoomStepCount; ++step) {
            const int w = int(ZoomedExtent(p.width, step)), h = int(ZoomedExtent(p.height, step));
            EXPECT_TRUE(MatchesModel(p, step, 0, 0, w, h));
        }
    }
}

// A paint asks for a part of the picture only, from any corner.
TEST(ZoomPixels, APartStartsWhereItIsAsked) {
    const Picture p = Random(101, 67, 7);
    for (int step = 0; step < kZoomStepCount; ++step) {
        const std::int64_t w = ZoomedExtent(p.width, step), h = ZoomedExtent(p.height, step);
        const std::int64_t x0 = w / 3, y0 = h / 2;
        EXPECT_TRUE(MatchesModel(p, step, x0, y0, int(w - x0), int(h - y0)));
        EXPECT_TRUE(MatchesModel(p, step, w - 1, h - 1, 1, 1));
    }
}

// Weighted means round to nearest: a half-covered pixel counts half.
TEST(ZoomPixels, TwoThirdsWeighsThePixelsItHalfCovers) {
    Picture p{3, 1, {0, 0, 0, 90, 90, 90, 255, 255, 255, 0}};
    std::uint8_t out[6];
    ZoomPixels(p.bits.data(), 3, 1, 2, 3, 0, 0, 2, 1, out, 6);
    EXPECT_EQ(out[0], 30);   // (2 x 0 + 1 x 90) / 3
    EXPECT_EQ(out[3], 200);  // (1 x 90 + 2 x 255) / 3
}

TEST(ReducedCopy, EachLevelShowsWhatTheRoutineMakesAndFollowsAChange) {
    Picture p = Random(300, 170, 3);
    ReducedCopy copy;
    for (int factor : {2, 4, 8, 16}) {
        ASSERT_TRUE(ReducedCopy::Keeps(factor));
        const int w = (p.width + factor - 1) / factor, h = (p.height + factor - 1) / factor;
        const auto draw = [&](std::vector<std::uint8_t>& out, std::int64_t x0, std::int64_t y0, int cw, int ch) {
            out.assign(std::size_t(cw) * ch * 3, 0);
            copy.Draw(p.bits.data(), p.width, p.height, factor, x0, y0, cw, ch, out.data(), cw * 3);
        };
        const auto routine = [&](std::int64_t x0, std::int64_t y0, int cw, int ch) {
            std::vector<std::uint8_t> out(std::size_t(cw) * ch * 3, 0);
            ZoomPixels(p.bits.data(), p.width, p.height, 1, factor, x0, y0, cw, ch, out.data(), cw * 3);
            return out;
        };
        std::vector<std::uint8_t> shown;
        // A part first, then the whole, so that tiles made earlier and later meet.
        draw(shown, w / 2, h / 3, w - w / 2, h - h / 3);
        EXPECT_EQ(shown, routine(w / 2, h / 3, w - w / 2, h - h / 3)) << factor;
        draw(shown, 0, 0, w, h);
        EXPECT_EQ(shown, routine(0, 0, w, h)) << factor;

        for (std::size_t i = 0; i < p.bits.size(); ++i) p.bits[i] = std::uint8_t(255 - p.bits[i]);
        copy.Invalidate();
        draw(shown, 0, 0, w, h);
        EXPECT_EQ(shown, routine(0, 0, w, h)) << factor << " after a change";
    }
    // Four levels of a third, a fifteenth ... of the picture's pixels each, at most.
    EXPECT_LE(copy.Bytes(), std::size_t(p.width) * p.height * 3 / 3 + 4 * (p.width + p.height) * 3);
}

// Another picture in the block's place (a load, a paste, an effect that makes a new block) is
// never shown from the old one's copy.
TEST(ReducedCopy, APictureOfAnotherSizeIsMadeAfresh) {
    const Picture a = Random(64, 64, 1), b = Random(40, 24, 2);
    ReducedCopy copy;
    std::vector<std::uint8_t> out(20 * 12 * 3), want(20 * 12 * 3);
    copy.Draw(a.bits.data(), 64, 64, 2, 0, 0, 20, 12, out.data(), 60);
    copy.Draw(b.bits.data(), 40, 24, 2, 0, 0, 20, 12, out.data(), 60);
    ZoomPixels(b.bits.data(), 40, 24, 1, 2, 0, 0, 20, 12, want.data(), 60);
    EXPECT_EQ(out, want);
}

TEST(ReducedCopy, ADocumentsViewsShareOneCopyUntilTheLastGoes) {
    int documents[2];
    std::shared_ptr<ReducedCopy> first = ReducedCopy::Of(&documents[0]);
    EXPECT_EQ(ReducedCopy::Of(&documents[0]), first);
    EXPECT_NE(ReducedCopy::Of(&documents[1]), first);
    std::weak_ptr<ReducedCopy> gone = first;
    first.reset();
    EXPECT_TRUE(gone.expired());
}

}  // namespace
