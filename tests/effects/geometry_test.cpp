// The shape-changing routines against plain models written from their definitions, pixel by
// pixel in picture terms, over sizes one pixel wide or tall, odd, and across the turns' tiles;
// each on one thread and on several, whose bands split the rows differently.
#include <gtest/gtest.h>

#include <cstdint>
#include <tuple>
#include <vector>

#include "effects/geometry.h"
#include "effects/threads.h"
#include "support/pixels.h"

namespace {

using Block = std::vector<std::uint8_t>;

// A picture as the models see it: pixel (x, y) with y counted from the top row.
struct Picture {
    std::uint32_t width, height;
    Block bits;

    Picture(std::uint32_t w, std::uint32_t h) : width(w), height(h), bits(testpix::Stride(w) * h, 0) {}
    Picture(std::uint32_t w, std::uint32_t h, Block b) : width(w), height(h), bits(std::move(b)) {}
    std::uint8_t* At(std::uint32_t x, std::uint32_t y) {
        return bits.data() + std::size_t(height - 1 - y) * testpix::Stride(width) + std::size_t(x) * 3;
    }
};

const std::vector<std::pair<std::uint32_t, std::uint32_t>>& Sizes() {
    static const std::vector<std::pair<std::uint32_t, std::uint32_t>> sizes = {
        {1, 1}, {1, 2}, {2, 1}, {1, 17}, {17, 1}, {1, 130}, {130, 1}, {2, 3}, {3, 5}, {7, 4},
        {63, 65}, {64, 64}, {65, 129}, {129, 3}, {200, 131}};
    return sizes;
}

// Runs `check` on one thread and on four.
template <class Check>
void OnThreads(Check check) {
    for (int threads : {1, 4}) {
        fx::SetThreadsForTests(threads);
        SCOPED_TRACE(testing::Message() << threads << " threads");
        check();
    }
    fx::SetThreadsForTests(0);
}

Picture Turned(Picture& in, bool clockwise) {
    Picture out(in.height, in.width);
    for (std::uint32_t y = 0; y < out.height; ++y)
        for (std::uint32_t x = 0; x < out.width; ++x) {
            // Clockwise, the left column becomes the top row, read from the bottom up.
            const std::uint8_t* p = clockwise ? in.At(y, in.height - 1 - x) : in.At(in.width - 1 - y, x);
            std::copy(p, p + 3, out.At(x, y));
        }
    return out;
}

TEST(QuarterTurn, EachPixelLandsWhereTheTurnTakesIt) {
    OnThreads([] {
        for (const auto& [w, h] : Sizes()) {
            Picture in(w, h, testpix::RandomBlock(w, h, w * 977 + h));
            for (bool clockwise : {true, false}) {
                Block out(testpix::Stride(h) * w, 0);
                (clockwise ? RotateClockwiseBits : RotateCounterClockwiseBits)(in.bits.data(), out.data(), w, h);
                ASSERT_TRUE(testpix::SameBlock(Turned(in, clockwise).bits, out, h))
                    << w << " x " << h << (clockwise ? " clockwise" : " counter-clockwise");
            }
        }
    });
}

// A 2 x 1 picture, left pixel 1 and right 2: clockwise the left one goes to the top.
TEST(QuarterTurn, ClockwisePutsTheLeftColumnOnTop) {
    const Block in = testpix::GreyBlock(2, 1, {1, 2});
    Block out(testpix::Stride(1) * 2, 0);
    RotateClockwiseBits(in.data(), out.data(), 2, 1);
    EXPECT_EQ(testpix::Channel(out, 1, 2, 0), (std::vector<int>{2, 1}));  // storage rows: bottom first
    RotateCounterClockwiseBits(in.data(), out.data(), 2, 1);
    EXPECT_EQ(testpix::Channel(out, 1, 2, 0), (std::vector<int>{1, 2}));
}

// Rectangles (left, top, width, height) that reach each edge and corner, as fractions of the
// picture rounded down, at least one pixel.
std::vector<std::tuple<std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t>> Rects(std::uint32_t w,
                                                                                          std::uint32_t h) {
    auto part = [](std::uint32_t n, std::uint32_t num, std::uint32_t den) { return n * num / den; };
    std::vector<std::tuple<std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t>> rects = {
        {0, 0, w, h}, {0, 0, 1, 1}, {w - 1, h - 1, 1, 1}, {w - 1, 0, 1, h}, {0, h - 1, w, 1}};
    const std::uint32_t l = part(w, 1, 3), t = part(h, 1, 4);
    rects.emplace_back(l, t, std::max(1u, part(w, 1, 2)), std::max(1u, part(h, 2, 3)));
    return rects;
}

TEST(CropAndFill, TheRectangleIsCutOutOrPaintedWhite) {
    OnThreads([] {
        for (const auto& [w, h] : Sizes())
            for (const auto& [l, t, cw, ch] : Rects(w, h)) {
                SCOPED_TRACE(testing::Message() << w << " x " << h << ", " << cw << " x " << ch << " at " << l << ", "
                                                << t);
                Picture in(w, h, testpix::RandomBlock(w, h, w + 31 * h, 0x5A));
                Picture expected(cw, ch), white = in;
                for (std::uint32_t y = 0; y < ch; ++y)
                    for (std::uint32_t x = 0; x < cw; ++x) {
                        std::copy(in.At(l + x, t + y), in.At(l + x, t + y) + 3, expected.At(x, y));
                        std::fill(white.At(l + x, t + y), white.At(l + x, t + y) + 3, 0xFF);
                    }
                Block out(testpix::Stride(cw) * ch, 0);
                CropBits(in.bits.data(), out.data(), w, h, l, t, cw, ch);
                ASSERT_TRUE(testpix::SameBlock(expected.bits, out, cw));
                // The fill keeps the padding's 0x5A and every pixel outside.
                FillWhiteBits(in.bits.data(), w, h, l, t, cw, ch);
                ASSERT_TRUE(testpix::SameBlock(white.bits, in.bits, w));
            }
    });
}

// The resize's definition, straight: each result pixel the exact weighted sum of the source
// pixels over the weights' total, rounded once, halves up.
struct Weights {
    std::vector<std::vector<std::pair<std::uint32_t, std::uint64_t>>> taps;  // (source pixel, weight)
    std::uint64_t total;
};

Weights AxisWeights(std::uint32_t size, std::uint32_t newSize, ResizeMethod method) {
    Weights out{std::vector<std::vector<std::pair<std::uint32_t, std::uint64_t>>>(newSize), 1};
    for (std::uint32_t i = 0; i < newSize; ++i) {
        auto& taps = out.taps[i];
        if (method == ResizeMethod::Nearest) {
            // The source pixel under the centre (i + 1/2) x size / newSize.
            taps.emplace_back(std::uint32_t((2 * std::uint64_t(i) + 1) * size / (2 * std::uint64_t(newSize))), 1);
        } else if (size > newSize) {
            // [i, i + 1) x size / newSize against [j, j + 1), in units of 1 / newSize.
            out.total = size;
            for (std::uint32_t j = 0; j < size; ++j) {
                const std::uint64_t lo = std::max<std::uint64_t>(std::uint64_t(i) * size, std::uint64_t(j) * newSize);
                const std::uint64_t hi =
                    std::min<std::uint64_t>(std::uint64_t(i + 1) * size, std::uint64_t(j + 1) * newSize);
                if (hi > lo) taps.emplace_back(j, hi - lo);
            }
        } else {
            // The centre at (i + 1/2) x size / newSize - 1/2 in units of 1 / (2 x newSize), held
            // to the first and last source centres.
            const std::int64_t den = 2 * std::int64_t(newSize);
            out.total = std::uint64_t(den);
            std::int64_t at = (2 * std::int64_t(i) + 1) * size - newSize;
            at = std::clamp<std::int64_t>(at, 0, (std::int64_t(size) - 1) * den);
            const std::int64_t j = at / den, part = at % den;
            taps.emplace_back(std::uint32_t(j), std::uint64_t(den - part));
            if (part) taps.emplace_back(std::uint32_t(j + 1), std::uint64_t(part));
        }
    }
    return out;
}

Picture Resized(Picture& in, std::uint32_t nw, std::uint32_t nh, ResizeMethod method) {
    const Weights across = AxisWeights(in.width, nw, method), down = AxisWeights(in.height, nh, method);
    const unsigned __int128 total = (unsigned __int128)across.total * down.total;
    Picture out(nw, nh);
    for (std::uint32_t y = 0; y < nh; ++y)
        for (std::uint32_t x = 0; x < nw; ++x)
            for (int c = 0; c < 3; ++c) {
                unsigned __int128 sum = total / 2;
                for (const auto& [sy, wy] : down.taps[y])
                    for (const auto& [sx, wx] : across.taps[x]) sum += (unsigned __int128)wx * wy * in.At(sx, sy)[c];
                out.At(x, y)[c] = std::uint8_t(sum / total);
            }
    return out;
}

TEST(Resize, EveryPixelIsTheModelsToTheByte) {
    const std::tuple<std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t> cases[] = {
        {1, 1, 1, 1},     {1, 1, 5, 3},      {5, 3, 1, 1},     {1, 9, 1, 4},     {9, 1, 4, 1},   {1, 4, 3, 9},
        {2, 2, 1, 1},     {4, 4, 2, 2},      {7, 5, 3, 2},     {7, 5, 7, 5},     {7, 5, 14, 10}, {3, 5, 11, 2},
        {11, 2, 3, 5},    {64, 65, 33, 97},  {200, 131, 100, 66}, {101, 7, 33, 21},
        {1000, 1, 1, 1},  {1, 1000, 3, 999},
        // Totals whose product passes 2^24: the sums are worked in 64 bits.
        {2, 1031, 8191, 1}};
    OnThreads([&] {
        for (const auto& [w, h, nw, nh] : cases)
            for (ResizeMethod method : {ResizeMethod::Nearest, ResizeMethod::Smooth}) {
                SCOPED_TRACE(testing::Message() << w << " x " << h << " to " << nw << " x " << nh
                                                << (method == ResizeMethod::Nearest ? " nearest" : " smooth"));
                Picture in(w, h, testpix::RandomBlock(w, h, w * 7 + h * 3 + nw, 0x5A));
                Block out(testpix::Stride(nw) * nh, 0);
                ASSERT_TRUE(ResizeBits(in.bits.data(), out.data(), w, h, nw, nh, method));
                ASSERT_TRUE(testpix::SameBlock(Resized(in, nw, nh, method).bits, out, nw));
            }
    });
}

// Worked by hand, so that the model and the routine cannot share a misreading: halves round up
// in the average; growing, the end pixels keep the end values and the inner ones fall at a
// quarter and three quarters of the way.
TEST(Resize, WorkedExamples) {
    struct Case {
        std::uint32_t w, h, nw, nh;
        ResizeMethod method;
        std::vector<int> in, out;  // one channel, storage row 0 first
    } cases[] = {
        {2, 2, 1, 1, ResizeMethod::Smooth, {1, 0, 0, 0}, {0}},
        {2, 2, 1, 1, ResizeMethod::Smooth, {1, 1, 0, 0}, {1}},
        {3, 1, 2, 1, ResizeMethod::Smooth, {0, 90, 255}, {30, 200}},
        {2, 1, 4, 1, ResizeMethod::Smooth, {0, 255}, {0, 64, 191, 255}},
        {2, 1, 4, 1, ResizeMethod::Nearest, {0, 255}, {0, 0, 255, 255}},
        {4, 1, 2, 1, ResizeMethod::Nearest, {10, 20, 30, 40}, {20, 40}},
        // Storage rows are bottom first; the nearest row is taken counting from the top.
        {1, 3, 1, 2, ResizeMethod::Nearest, {1, 2, 3}, {1, 3}},
        {1, 4, 1, 3, ResizeMethod::Nearest, {1, 2, 3, 4}, {1, 2, 4}},
    };
    for (const Case& c : cases) {
        const Block in = testpix::GreyBlock(c.w, c.h, c.in);
        Block out(testpix::Stride(c.nw) * c.nh, 0);
        ASSERT_TRUE(ResizeBits(in.data(), out.data(), c.w, c.h, c.nw, c.nh, c.method));
        EXPECT_EQ(testpix::Channel(out, c.nw, c.nh, 1), c.out) << c.w << " x " << c.h << " to " << c.nw << " x " << c.nh;
    }
}

// Where the weights' totals pass 2^24 the sums are worked in 64 bits, and a half still rounds
// up: a left column of 0 and a right one of 1, shrunk to one column, is 1 all the way down, here
// made 4194305 rows tall (a vertical total of 8388610, times 2 across).
TEST(Resize, AHalfRoundsUpInSixtyFourBitsToo) {
    const Block in = testpix::GreyBlock(2, 2, {0, 1, 0, 1});
    const std::uint32_t rows = 4194305;
    Block out(testpix::Stride(1) * rows, 0);
    ASSERT_TRUE(ResizeBits(in.data(), out.data(), 2, 2, 1, rows, ResizeMethod::Smooth));
    for (std::uint32_t r = 0; r < rows; ++r) ASSERT_EQ(out[std::size_t(r) * 4], 1) << "row " << r;
}

}  // namespace
