// Mosaic.
//
// Blocks are cut by the last column and the last storage row: block (bx, by) covers the pixels
// [bx, bx + n) x [by, by + n) that lie inside the image, and nothing outside is read or written.
//
// Blocks of up to 1024 pixels a side are worked a band of n rows and up to 1024 columns at a
// time: the band's bytes are summed down the columns (one vector loop per row), each block's
// sums taken from those column sums, and one line of the blocks' averages copied into each row of
// the band. Larger blocks are summed and painted one at a time. The tests hold both byte for byte
// against the plain FetchPixel form. Each band of blocks reads and writes its own rows alone, so
// bands are worked on several threads at once.
#include <algorithm>
#include <cstring>

#include "effects/effects.h"
#include "effects/fetch_pixel.h"
#include "effects/rows.h"
#include "effects/threads.h"

namespace {

constexpr std::uint32_t kChunk = 1024;  // columns of a band worked at once, and the largest n so

// Column sums of up to n <= 1024 rows of bytes: 16 bits hold 257 rows of 255, 32 bits all.
// Bands of blocks first to last - 1, each n storage rows high but the last.
template <typename Sum>
void SmallBlocks(std::uint8_t* bits, std::uint32_t width, std::uint32_t height, std::uint32_t n, std::uint32_t first,
                 std::uint32_t last) {
    const std::size_t stride = fx::Stride(width);
    const std::uint32_t chunk = kChunk / n * n;  // whole blocks
    Sum column[3 * kChunk];
    std::uint8_t line[3 * kChunk];
    const std::uint32_t end = std::uint32_t(std::min<std::uint64_t>(height, std::uint64_t(last) * n));
    for (std::uint32_t by = first * n, rows; by < end; by += rows) {
        rows = std::min(n, height - by);
        for (std::uint32_t cx = 0, columns; cx < width; cx += columns) {
            columns = std::min(chunk, width - cx);
            const std::size_t bytes = 3 * std::size_t(columns);
            std::uint8_t* top = FetchPixel(bits, width, height, cx, by);
            for (std::size_t i = 0; i < bytes; ++i) column[i] = top[i];
            for (std::uint32_t r = 1; r < rows; ++r) {
                const std::uint8_t* row = top + r * stride;
                for (std::size_t i = 0; i < bytes; ++i) column[i] = Sum(column[i] + row[i]);
            }
            for (std::size_t b = 0; b < bytes; b += 3 * std::size_t(n)) {
                const std::size_t blockEnd = std::min(bytes, b + 3 * std::size_t(n));
                std::uint32_t sum[3] = {0, 0, 0};
                for (std::size_t i = b; i < blockEnd; i += 3) {
                    sum[0] += column[i];
                    sum[1] += column[i + 1];
                    sum[2] += column[i + 2];
                }
                const std::uint32_t count = std::uint32_t((blockEnd - b) / 3) * rows;
                const std::uint8_t mean[3] = {std::uint8_t(sum[0] / count), std::uint8_t(sum[1] / count),
                                              std::uint8_t(sum[2] / count)};
                for (std::size_t i = b; i < blockEnd; i += 3) {
                    line[i] = mean[0];
                    line[i + 1] = mean[1];
                    line[i + 2] = mean[2];
                }
            }
            for (std::uint32_t r = 0; r < rows; ++r) std::memcpy(top + r * stride, line, bytes);
        }
    }
}

// One block at a time, its sums in 64 bits so that a block of any size averages right.
void LargeBlocks(std::uint8_t* bits, std::uint32_t width, std::uint32_t height, std::uint32_t n, std::uint32_t first,
                 std::uint32_t last) {
    const std::size_t stride = fx::Stride(width);
    const std::uint32_t end = std::uint32_t(std::min<std::uint64_t>(height, std::uint64_t(last) * n));
    for (std::uint32_t by = first * n; by < end; by += std::min(n, height - by)) {
        const std::uint32_t rows = std::min(n, height - by);
        for (std::uint32_t bx = 0; bx < width; bx += std::min(n, width - bx)) {
            const std::size_t bytes = 3 * std::size_t(std::min(n, width - bx));
            std::uint8_t* top = FetchPixel(bits, width, height, bx, by);
            std::uint64_t sum[3] = {0, 0, 0};
            for (std::uint32_t r = 0; r < rows; ++r)
                for (const std::uint8_t *p = top + r * stride, *rowEnd = p + bytes; p != rowEnd; p += 3) {
                    sum[0] += p[0];
                    sum[1] += p[1];
                    sum[2] += p[2];
                }
            const std::uint64_t count = bytes / 3 * rows;
            const std::uint8_t mean[3] = {std::uint8_t(sum[0] / count), std::uint8_t(sum[1] / count),
                                          std::uint8_t(sum[2] / count)};
            for (std::uint32_t r = 0; r < rows; ++r)
                for (std::uint8_t *p = top + r * stride, *rowEnd = p + bytes; p != rowEnd; p += 3) {
                    p[0] = mean[0];
                    p[1] = mean[1];
                    p[2] = mean[2];
                }
        }
    }
}

ORVAN_FX_CLONES void MosaicBands(std::uint8_t* bits, std::uint32_t width, std::uint32_t height, std::uint32_t n,
                                 std::uint32_t first, std::uint32_t last) {
    if (n <= 257)
        SmallBlocks<std::uint16_t>(bits, width, height, n, first, last);
    else if (n <= kChunk)
        SmallBlocks<std::uint32_t>(bits, width, height, n, first, last);
    else
        LargeBlocks(bits, width, height, n, first, last);
}

}  // namespace

void MosaicBits(std::uint8_t* bits, std::uint32_t width, std::uint32_t height, std::int32_t blockSize) {
    if (blockSize < 1) return;
    const std::uint32_t n = std::uint32_t(blockSize);
    const auto bands = std::uint32_t((std::uint64_t(height) + n - 1) / n);
    fx::InBands(bands, fx::Stride(width) * height, fx::Cost::Blocks, [&](std::uint32_t first, std::uint32_t last) {
        MosaicBands(bits, width, height, n, first, last);
    });
}
