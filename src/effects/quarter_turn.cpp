// Quarter turns.
//
// A turn is a transpose with one axis reversed: row after row of the result reads a column of the
// source, a pixel from each of its rows. Walked plainly, every pixel read would fall on a cache
// line of its own; so the result is made in square tiles, whose source rows stay in the cache
// while the tile's rows read across them. Bands of tile rows run on several threads at once.
#include <cstring>

#include "effects/geometry.h"
#include "effects/rows.h"
#include "effects/threads.h"

namespace {

// Pixels along a tile's side: the source and result pieces of a tile (12 KB each) fit in the
// first-level cache together.
constexpr std::uint32_t kTile = 64;

inline void Copy3(std::uint8_t* to, const std::uint8_t* from) {
    to[0] = from[0];
    to[1] = from[1];
    to[2] = from[2];
}

// Storage rows first to last - 1 of the result, which is height wide and width tall, one tile
// of columns after another.
template <bool kClockwise>
ORVAN_FX_CLONES void TurnRows(const std::uint8_t* src, std::uint8_t* dst, std::uint32_t width, std::uint32_t height,
                              std::uint32_t first, std::uint32_t last) {
    const std::size_t inStride = fx::Stride(width), outStride = fx::Stride(height);
    for (std::uint32_t c0 = 0; c0 < height; c0 += kTile) {
        const std::uint32_t c1 = height - c0 < kTile ? height : c0 + kTile;
        for (std::uint32_t r = first; r < last; ++r) {
            // Clockwise, result row r reads source column width - 1 - r from source row c;
            // counter-clockwise, source column r from source row height - 1 - c.
            const std::size_t column = kClockwise ? std::size_t(width - 1 - r) : std::size_t(r);
            const std::uint8_t* in = src + column * 3;
            std::uint8_t* out = dst + std::size_t(r) * outStride;
            auto source = [&](std::uint32_t c) {
                return in + (kClockwise ? std::size_t(c) : std::size_t(height - 1 - c)) * inStride;
            };
            // Four bytes at a time, the fourth overwritten by the next pixel; not where it would
            // fall into the row's padding (the last pixel of a row), nor read past the block (its
            // last pixel, which the counter-clockwise turn reads first in its last row).
            std::uint32_t c = c0, end = c1 == height ? c1 - 1 : c1;
            if (!kClockwise && r == width - 1 && c == 0) Copy3(out, source(c++));
            for (; c < end; ++c) std::memcpy(out + std::size_t(c) * 3, source(c), 4);
            for (; c < c1; ++c) Copy3(out + std::size_t(c) * 3, source(c));
        }
    }
}

template <bool kClockwise>
void Turn(const std::uint8_t* src, std::uint8_t* dst, std::uint32_t width, std::uint32_t height) {
    // Bands of whole tile rows of the result, which has width rows.
    const std::uint32_t tileRows = (width + kTile - 1) / kTile;
    fx::InBands(tileRows, 2 * fx::Stride(width) * height, fx::Cost::Copy, [&](std::uint32_t first, std::uint32_t last) {
        const std::uint32_t to = last * kTile < width ? last * kTile : width;
        for (std::uint32_t r = first * kTile; r < to; r += kTile)
            TurnRows<kClockwise>(src, dst, width, height, r, to - r < kTile ? to : r + kTile);
    });
}

}  // namespace

void RotateClockwiseBits(const std::uint8_t* src, std::uint8_t* dst, std::uint32_t width, std::uint32_t height) {
    Turn<true>(src, dst, width, height);
}

void RotateCounterClockwiseBits(const std::uint8_t* src, std::uint8_t* dst, std::uint32_t width,
                                std::uint32_t height) {
    Turn<false>(src, dst, width, height);
}
