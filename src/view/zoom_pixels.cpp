#include "zoom_pixels.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

std::size_t Stride(int width) { return (std::size_t(width) * 3 + 3) & ~std::size_t(3); }

// What one screen coordinate covers along one axis: image pixels [first, first + count) with
// their weights, in units of 1 / num of an image pixel.
struct Span {
    std::int64_t first;
    int count;
    int weightAt;  // index of its first weight
};

std::vector<Span> Spans(std::int64_t from, int n, int extent, int num, int den, std::vector<int>& weights) {
    std::vector<Span> spans(static_cast<std::size_t>(n));
    const std::int64_t end = std::int64_t(extent) * num;
    for (int i = 0; i < n; ++i) {
        const std::int64_t lo = (from + i) * den;
        const std::int64_t hi = std::min(lo + den, end);
        Span& span = spans[std::size_t(i)];
        span.first = lo / num;
        span.weightAt = int(weights.size());
        for (std::int64_t p = span.first; p * num < hi; ++p)
            weights.push_back(int(std::min(hi, (p + 1) * num) - std::max(lo, p * num)));
        span.count = int(weights.size()) - span.weightAt;
    }
    return spans;
}

void Enlarge(const std::uint8_t* bits, int width, int height, int num, int den, std::int64_t x0, std::int64_t y0,
             int w, int h, std::uint8_t* out, std::ptrdiff_t outStride) {
    std::vector<int> columns(static_cast<std::size_t>(w));
    for (int i = 0; i < w; ++i) columns[std::size_t(i)] = int((x0 + i) * den / num) * 3;
    const std::size_t stride = Stride(width);
    std::int64_t previous = -1;
    for (int r = 0; r < h; ++r) {
        const std::int64_t row = (y0 + r) * den / num;
        std::uint8_t* o = out + r * outStride;
        // The rows that one image row becomes are alike.
        if (row == previous) {
            std::memcpy(o, o - outStride, std::size_t(w) * 3);
            continue;
        }
        previous = row;
        const std::uint8_t* in = bits + std::size_t(height - 1 - row) * stride;
        for (int i = 0; i < w; ++i, o += 3) std::memcpy(o, in + columns[std::size_t(i)], 3);
    }
}

// A reduction by a whole factor: every image pixel wholly inside one screen pixel, but at the
// picture's right and bottom edges. The rows of each screen row are added byte by byte first,
// which vectorises, then the columns of each screen pixel.
void ReduceByWhole(const std::uint8_t* bits, int width, int height, int factor, std::int64_t x0, std::int64_t y0,
                   int w, int h, std::uint8_t* out, std::ptrdiff_t outStride) {
    const std::size_t stride = Stride(width);
    const std::int64_t firstColumn = x0 * factor;
    const std::int64_t endColumn = std::min<std::int64_t>(width, (x0 + w) * factor);
    const std::size_t bytes = std::size_t(endColumn - firstColumn) * 3;
    // At most 16 rows of 255: a 16-bit sum holds them.
    std::vector<std::uint16_t> down(bytes);
    for (int r = 0; r < h; ++r) {
        const std::int64_t top = (y0 + r) * factor;
        const int rows = int(std::min<std::int64_t>(factor, height - top));
        std::fill(down.begin(), down.end(), std::uint16_t(0));
        for (int k = 0; k < rows; ++k) {
            const std::uint8_t* p = bits + std::size_t(height - 1 - (top + k)) * stride + std::size_t(firstColumn) * 3;
            std::uint16_t* d = down.data();
            for (std::size_t q = 0; q < bytes; ++q) d[q] = std::uint16_t(d[q] + p[q]);
        }
        std::uint8_t* o = out + r * outStride;
        const std::uint16_t* d = down.data();
        for (int i = 0; i < w; ++i, o += 3) {
            const int n = int(std::min<std::int64_t>(factor, endColumn - (firstColumn + std::int64_t(i) * factor)));
            std::uint32_t b = 0, g = 0, red = 0;
            for (int j = 0; j < n; ++j, d += 3) {
                b += d[0];
                g += d[1];
                red += d[2];
            }
            const std::uint32_t total = std::uint32_t(n) * std::uint32_t(rows);
            o[0] = std::uint8_t((b + total / 2) / total);
            o[1] = std::uint8_t((g + total / 2) / total);
            o[2] = std::uint8_t((red + total / 2) / total);
        }
    }
}

void Reduce(const std::uint8_t* bits, int width, int height, int num, int den, std::int64_t x0, std::int64_t y0,
            int w, int h, std::uint8_t* out, std::ptrdiff_t outStride) {
    std::vector<int> weights;
    const std::vector<Span> columns = Spans(x0, w, width, num, den, weights);
    const std::vector<Span> rows = Spans(y0, h, height, num, den, weights);
    const std::size_t stride = Stride(width);
    std::vector<std::uint32_t> sums(static_cast<std::size_t>(w) * 3), across(static_cast<std::size_t>(w));
    for (int i = 0; i < w; ++i) {
        const Span& c = columns[std::size_t(i)];
        across[std::size_t(i)] = 0;
        for (int k = 0; k < c.count; ++k) across[std::size_t(i)] += std::uint32_t(weights[std::size_t(c.weightAt + k)]);
    }
    for (int r = 0; r < h; ++r) {
        const Span& span = rows[std::size_t(r)];
        std::fill(sums.begin(), sums.end(), 0u);
        std::uint32_t down = 0;
        for (int k = 0; k < span.count; ++k) {
            const std::uint32_t wy = std::uint32_t(weights[std::size_t(span.weightAt + k)]);
            down += wy;
            const std::uint8_t* in = bits + std::size_t(height - 1 - (span.first + k)) * stride;
            for (int i = 0; i < w; ++i) {
                const Span& c = columns[std::size_t(i)];
                const std::uint8_t* p = in + std::size_t(c.first) * 3;
                const int* wx = weights.data() + c.weightAt;
                std::uint32_t b = 0, g = 0, red = 0;
                for (int j = 0; j < c.count; ++j, p += 3) {
                    b += std::uint32_t(wx[j]) * p[0];
                    g += std::uint32_t(wx[j]) * p[1];
                    red += std::uint32_t(wx[j]) * p[2];
                }
                std::uint32_t* s = &sums[std::size_t(i) * 3];
                s[0] += wy * b;
                s[1] += wy * g;
                s[2] += wy * red;
            }
        }
        std::uint8_t* o = out + r * outStride;
        for (int i = 0; i < w; ++i, o += 3) {
            const std::uint32_t total = down * across[std::size_t(i)];
            for (int c = 0; c < 3; ++c) o[c] = std::uint8_t((sums[std::size_t(i) * 3 + c] + total / 2) / total);
        }
    }
}

}  // namespace

void ZoomPixels(const std::uint8_t* bits, int width, int height, int num, int den, std::int64_t x0, std::int64_t y0,
                int w, int h, std::uint8_t* out, std::ptrdiff_t outStride) {
    if (w <= 0 || h <= 0) return;
    if (num >= den)
        Enlarge(bits, width, height, num, den, x0, y0, w, h, out, outStride);
    else if (num == 1)
        ReduceByWhole(bits, width, height, den, x0, y0, w, h, out, outStride);
    else
        Reduce(bits, width, height, num, den, x0, y0, w, h, out, outStride);
}
