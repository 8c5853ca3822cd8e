// Four-way shrink.
//
// Where the four copies overlap, the later write, in copy order, stands; worked out, that makes
// destination column c show shrunk column c below the copies' width (width + 1) / 2 and shrunk
// column c - width / 2 from there on, and likewise storage row r show shrunk row r below
// (height + 1) / 2 and shrunk row r - height / 2 from there on. So the bottom-left copy is computed
// once, row by row, and the other three are copied from it. A full 2 x 2 block is averaged by
// plain offsets; blocks cut by the last column or row go through FetchPixel. The
// tests hold this byte for byte against the plain form. Each computed row is copied up where a top
// copy shows it as soon as it is made, so bands of rows are worked on several threads at once.
#include <cstring>

#include "effects/effects.h"
#include "effects/fetch_pixel.h"
#include "effects/rows.h"
#include "effects/threads.h"

namespace {

// Storage rows first to last - 1 of the bottom copies, and where the top copies show them.
ORVAN_FX_CLONES void ShrunkRows(const std::uint8_t* src, std::uint8_t* dst, std::uint32_t width, std::uint32_t height,
                                std::uint32_t first, std::uint32_t last) {
    const std::size_t stride = fx::Stride(width);
    const std::uint32_t halfWidth = width / 2, copyWidth = (width + 1) / 2;
    const std::uint32_t halfHeight = height / 2, copyHeight = (height + 1) / 2;
    for (std::uint32_t r = first; r < last; ++r) {
        const std::uint32_t y = 2 * r;
        std::uint8_t* out = dst + std::size_t(r) * stride;
        std::uint32_t c = 0;
        if (y + 1 < height) {
            const std::uint8_t* lo = src + std::size_t(y) * stride;
            const std::uint8_t* hi = lo + stride;
            for (; c < halfWidth; ++c) {
                const std::uint8_t* a = lo + 6 * std::size_t(c);
                const std::uint8_t* b = hi + 6 * std::size_t(c);
                std::uint8_t* o = out + 3 * std::size_t(c);
                o[0] = std::uint8_t(std::uint16_t(a[0] + a[3] + b[0] + b[3]) / 4);
                o[1] = std::uint8_t(std::uint16_t(a[1] + a[4] + b[1] + b[4]) / 4);
                o[2] = std::uint8_t(std::uint16_t(a[2] + a[5] + b[2] + b[5]) / 4);
            }
        }
        // The 2 x 2 blocks cut by the last column or row.
        for (; c < copyWidth; ++c) MeanInside(src, width, height, 2 * c, y, 2, out + 3 * std::size_t(c));
        // The right-hand copy: columns copyWidth to width - 1 from copyWidth - halfWidth on.
        std::memcpy(out + 3 * std::size_t(copyWidth), out + 3 * std::size_t(copyWidth - halfWidth),
                    3 * std::size_t(halfWidth));
        // The top copies: storage rows copyHeight to height - 1 from copyHeight - halfHeight on.
        if (r + halfHeight >= copyHeight)
            std::memcpy(out + std::size_t(halfHeight) * stride, out, std::size_t(width) * 3);
    }
}

}  // namespace

void FourWayBits(const std::uint8_t* src, std::uint8_t* dst, std::uint32_t width, std::uint32_t height) {
    fx::InBands((height + 1) / 2, 2 * fx::Stride(width) * height, fx::Cost::Copy, [&](std::uint32_t first, std::uint32_t last) {
        ShrunkRows(src, dst, width, height, first, last);
    });
}
