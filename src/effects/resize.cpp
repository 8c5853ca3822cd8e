// Resize.
//
// Each axis gets a table: for every pixel of the result, the first source pixel it draws on and
// whole-number weights for that one and the next ones, the same total for every pixel of the
// axis. Shrinking, the weights are the lengths that the result's pixel covers of each source
// pixel, in units of the two sizes' greatest common divisor; growing, the bilinear weights have
// the denominator 2 x newSize, the centre of pixel i falling at ((2i + 1) x size - newSize) /
// (2 x newSize) of the source. So the result is the exact weighted sum, over the product of the
// two totals, rounded once. Each row of the result sums its source rows by the vertical weights
// into a row of counts, which the horizontal weights then reduce to the row's pixels. The sums
// fit 32 bits unless the totals are large, when they are worked in 64 (in 128 for shapes far
// beyond any picture's); the quotients come from a multiplication by the total's reciprocal. Rows
// run in bands on several threads at once.
#include <atomic>
#include <memory>
#include <new>
#include <numeric>
#include <vector>

#include "effects/geometry.h"
#include "effects/rows.h"
#include "effects/threads.h"

namespace {

struct Axis {
    std::vector<std::uint32_t> first;   // per pixel of the result: its first source pixel
    std::vector<std::uint32_t> offset;  // per pixel of the result, and one more: where its weights start
    std::vector<std::uint32_t> weight;
    std::uint64_t total = 1;            // the sum of every pixel's weights
};

Axis NearestAxis(std::uint32_t size, std::uint32_t newSize) {
    Axis axis;
    axis.first.resize(newSize);
    for (std::uint32_t i = 0; i < newSize; ++i)
        axis.first[i] = std::uint32_t((2 * std::uint64_t(i) + 1) * size / (2 * std::uint64_t(newSize)));
    return axis;
}

Axis SmoothAxis(std::uint32_t size, std::uint32_t newSize) {
    Axis axis;
    axis.first.resize(newSize);
    axis.offset.reserve(std::size_t(newSize) + 1);
    axis.offset.push_back(0);
    if (size > newSize) {
        // Result pixel i covers [i x q, (i + 1) x q) and source pixel j [j x p, (j + 1) x p).
        const std::uint64_t g = std::gcd(size, newSize), p = newSize / g, q = size / g;
        for (std::uint32_t i = 0; i < newSize; ++i) {
            const std::uint64_t from = i * q, to = from + q;
            axis.first[i] = std::uint32_t(from / p);
            for (std::uint64_t j = from / p; j * p < to; ++j)
                axis.weight.push_back(std::uint32_t(std::min(to, (j + 1) * p) - std::max(from, j * p)));
            axis.offset.push_back(std::uint32_t(axis.weight.size()));
        }
        axis.total = q;
        return axis;
    }
    // Growing, or the same size (where every centre falls on a source centre).
    const std::int64_t twice = 2 * std::int64_t(newSize);
    std::uint64_t common = std::uint64_t(twice);
    for (std::uint32_t i = 0; i < newSize; ++i) {
        const std::int64_t at = (2 * std::int64_t(i) + 1) * size - newSize;
        const std::int64_t j = at < 0 ? 0 : at / twice, part = at < 0 ? 0 : at % twice;
        axis.first[i] = std::uint32_t(j);
        if (part == 0 || j + 1 >= std::int64_t(size)) {
            axis.weight.push_back(std::uint32_t(twice));
        } else {
            axis.weight.push_back(std::uint32_t(twice - part));
            axis.weight.push_back(std::uint32_t(part));
            common = std::gcd(common, std::uint64_t(part));
        }
        axis.offset.push_back(std::uint32_t(axis.weight.size()));
    }
    for (std::uint32_t& w : axis.weight) w = std::uint32_t(w / common);
    axis.total = std::uint64_t(twice) / common;
    return axis;
}

// n / d rounded down, for n below 2^32, by a multiplication and one correction.
struct Divider32 {
    explicit Divider32(std::uint64_t divisor) : d(divisor), m((std::uint64_t(1) << 32) / divisor) {}
    std::uint32_t operator()(std::uint32_t n) const {
        std::uint64_t q = (std::uint64_t(n) * m) >> 32;
        q += n - q * d >= d;
        return std::uint32_t(q);
    }
    std::uint64_t d, m;
};

// The same for n below 2^64, the estimate at most two short.
struct Divider64 {
    explicit Divider64(std::uint64_t divisor) : d(divisor), m(~std::uint64_t(0) / divisor) {}
    std::uint64_t operator()(std::uint64_t n) const {
        std::uint64_t q = std::uint64_t(((unsigned __int128)n * m) >> 64);
        while (n - q * d >= d) ++q;
        return q;
    }
    std::uint64_t d, m;
};

struct Divider128 {
    explicit Divider128(unsigned __int128 divisor) : d(divisor) {}
    unsigned __int128 operator()(unsigned __int128 n) const { return n / d; }
    unsigned __int128 d;
};

// Storage rows first to last - 1 of the result; sums is a row of width x 3 counts, each a sum
// of source bytes by the vertical weights (a Row), which the horizontal weights then sum in a Sum.
template <class Row, class Sum, class Divide>
ORVAN_FX_CLONES void SmoothRows(const std::uint8_t* src, std::uint8_t* dst, std::uint32_t width,
                                std::uint32_t height, std::uint32_t newWidth, std::uint32_t newHeight,
                                const Axis& across, const Axis& down, std::uint32_t first, std::uint32_t last,
                                Row* sums) {
    const std::size_t inStride = fx::Stride(width), outStride = fx::Stride(newWidth), bytes = std::size_t(width) * 3;
    const Sum total = Sum(across.total) * Sum(down.total);
    const Divide divide(total);
    const Sum half = total / 2;
    for (std::uint32_t r = first; r < last; ++r) {
        // The axes count rows from the top; storage rows from the bottom.
        const std::uint32_t i = newHeight - 1 - r;
        const std::uint32_t* w = down.weight.data() + down.offset[i];
        const std::uint32_t count = down.offset[i + 1] - down.offset[i];
        const std::uint8_t* in = src + std::size_t(height - 1 - down.first[i]) * inStride;
        for (std::size_t b = 0; b < bytes; ++b) sums[b] = Row(w[0]) * in[b];
        for (std::uint32_t k = 1; k < count; ++k) {
            in -= inStride;
            const Row wk = w[k];
            for (std::size_t b = 0; b < bytes; ++b) sums[b] += wk * in[b];
        }
        std::uint8_t* out = dst + std::size_t(r) * outStride;
        for (std::uint32_t x = 0; x < newWidth; ++x) {
            const std::uint32_t* v = across.weight.data() + across.offset[x];
            const std::uint32_t n = across.offset[x + 1] - across.offset[x];
            const Row* s = sums + std::size_t(across.first[x]) * 3;
            Sum b = half, g = half, red = half;
            for (std::uint32_t k = 0; k < n; ++k, s += 3) {
                const Sum vk = v[k];
                b += vk * s[0];
                g += vk * s[1];
                red += vk * s[2];
            }
            out[3 * x] = std::uint8_t(divide(b));
            out[3 * x + 1] = std::uint8_t(divide(g));
            out[3 * x + 2] = std::uint8_t(divide(red));
        }
    }
}

template <class Row, class Sum, class Divide>
bool Smooth(const std::uint8_t* src, std::uint8_t* dst, std::uint32_t width, std::uint32_t height,
            std::uint32_t newWidth, std::uint32_t newHeight, const Axis& across, const Axis& down) {
    std::atomic<bool> fine{true};
    const std::size_t bytes = fx::Stride(width) * height + fx::Stride(newWidth) * newHeight;
    fx::InBands(newHeight, bytes, fx::Cost::Copy, [&](std::uint32_t first, std::uint32_t last) {
        std::unique_ptr<Row[]> sums(new (std::nothrow) Row[std::size_t(width) * 3]);
        if (!sums) {
            fine = false;
            return;
        }
        SmoothRows<Row, Sum, Divide>(src, dst, width, height, newWidth, newHeight, across, down, first, last, sums.get());
    });
    return fine;
}

ORVAN_FX_CLONES void NearestRows(const std::uint8_t* src, std::uint8_t* dst, std::uint32_t width,
                                 std::uint32_t height, std::uint32_t newWidth, std::uint32_t newHeight,
                                 const Axis& across, const Axis& down, std::uint32_t first, std::uint32_t last) {
    const std::size_t inStride = fx::Stride(width), outStride = fx::Stride(newWidth);
    for (std::uint32_t r = first; r < last; ++r) {
        const std::uint8_t* in = src + std::size_t(height - 1 - down.first[newHeight - 1 - r]) * inStride;
        std::uint8_t* out = dst + std::size_t(r) * outStride;
        for (std::uint32_t x = 0; x < newWidth; ++x) {
            const std::uint8_t* p = in + std::size_t(across.first[x]) * 3;
            out[3 * x] = p[0];
            out[3 * x + 1] = p[1];
            out[3 * x + 2] = p[2];
        }
    }
}

}  // namespace

bool ResizeBits(const std::uint8_t* src, std::uint8_t* dst, std::uint32_t width, std::uint32_t height,
                std::uint32_t newWidth, std::uint32_t newHeight, ResizeMethod method) {
    Axis across, down;
    try {
        across = method == ResizeMethod::Nearest ? NearestAxis(width, newWidth) : SmoothAxis(width, newWidth);
        down = method == ResizeMethod::Nearest ? NearestAxis(height, newHeight) : SmoothAxis(height, newHeight);
    } catch (const std::bad_alloc&) {
        return false;
    }
    if (method == ResizeMethod::Nearest) {
        fx::InBands(newHeight, fx::Stride(newWidth) * newHeight * 2, fx::Cost::Copy, [&](std::uint32_t first, std::uint32_t last) {
            NearestRows(src, dst, width, height, newWidth, newHeight, across, down, first, last);
        });
        return true;
    }
    // Every sum, with the half added for rounding, is below 256 x the product of the totals, and
    // a row's below 256 x the vertical total; the product passes 2^56 only for shapes like a line
    // of millions of pixels turned into a column.
    const unsigned __int128 total = (unsigned __int128)across.total * down.total;
    constexpr std::uint64_t k24 = std::uint64_t(1) << 24;
    if (total <= k24)
        return Smooth<std::uint32_t, std::uint32_t, Divider32>(src, dst, width, height, newWidth, newHeight, across,
                                                               down);
    if (total <= (std::uint64_t(1) << 56)) {
        if (down.total <= k24)
            return Smooth<std::uint32_t, std::uint64_t, Divider64>(src, dst, width, height, newWidth, newHeight, across,
                                                                   down);
        return Smooth<std::uint64_t, std::uint64_t, Divider64>(src, dst, width, height, newWidth, newHeight, across,
                                                               down);
    }
    return Smooth<unsigned __int128, unsigned __int128, Divider128>(src, dst, width, height, newWidth, newHeight,
                                                                    across, down);
}
