// Emboss.
//
// The neighbour (x - dx, y - dy) lies inside the image for a whole storage row or for none of it,
// and within a row for one run of columns: x from max(0, dx) up to min(width, width + dx). (With
// a width below 2^31, which every image has since its block size fits 32 bits, this run is exactly
// where FetchPixel's unsigned test passes.) So each row is at most three plain byte loops: the
// negative, the relief against the neighbour row shifted by 3 x dx bytes, the negative again. The
// tests hold them byte for byte against the FetchPixel form. Each output row depends on the
// source alone, so bands of rows are worked on several threads at once.
#include <algorithm>

#include "effects/effects.h"
#include "effects/fetch_pixel.h"
#include "effects/rows.h"
#include "effects/threads.h"

namespace {

// The plain form, for a width that the runs above do not cover.
void EmbossPixel(const std::uint8_t* src, std::uint8_t* dst, std::uint32_t width, std::uint32_t height,
                 std::uint32_t x, std::uint32_t y, std::int32_t dx, std::int32_t dy) {
    const std::uint8_t* centre = FetchPixel(src, width, height, x, y);
    const std::uint8_t* near = FetchPixel(src, width, height, x - std::uint32_t(dx), y - std::uint32_t(dy));
    std::uint8_t* out = FetchPixel(dst, width, height, x, y);
    for (int c = 0; c < 3; ++c) {
        const int v = near ? near[c] - centre[c] + 127 : 255 - centre[c];
        out[c] = std::uint8_t(v < 0 ? 0 : v > 255 ? 255 : v);
    }
}

// Storage rows first to last - 1.
ORVAN_FX_CLONES void EmbossRows(const std::uint8_t* src, std::uint8_t* dst, std::uint32_t width, std::uint32_t height,
                                std::int32_t dx, std::int32_t dy, std::uint32_t first, std::uint32_t last) {
    const std::size_t stride = fx::Stride(width), bytes = std::size_t(width) * 3;
    if (width >= (1u << 31)) {
        for (std::uint32_t y = first; y < last; ++y)
            for (std::uint32_t x = 0; x < width; ++x) EmbossPixel(src, dst, width, height, x, y, dx, dy);
        return;
    }
    // Pixel bytes [from, to) of a row whose neighbour row is inside have their neighbour inside.
    const std::int64_t w = width;
    const std::size_t from = std::size_t(std::clamp<std::int64_t>(dx, 0, w)) * 3;
    const std::size_t to = std::max(std::size_t(std::clamp<std::int64_t>(w + dx, 0, w)) * 3, from);
    const std::ptrdiff_t shift = std::ptrdiff_t(dx) * 3;

    for (std::uint32_t y = first; y < last; ++y) {
        const std::uint8_t* s = src + std::size_t(y) * stride;
        std::uint8_t* o = dst + std::size_t(y) * stride;
        const std::uint32_t ny = y - std::uint32_t(dy);
        const bool inside = ny < height;
        const std::size_t a = inside ? from : bytes, b = inside ? to : bytes;
        for (std::size_t i = 0; i < a; ++i) o[i] = std::uint8_t(255 - s[i]);
        if (a < b) {
            // n[j] is the neighbour byte of c[j] (a >= shift, so n starts inside the neighbour row).
            const std::uint8_t* n = src + std::size_t(ny) * stride + std::size_t(std::ptrdiff_t(a) - shift);
            const std::uint8_t* c = s + a;
            std::uint8_t* r = o + a;
            for (std::size_t j = 0; j < b - a; ++j) {
                std::int16_t v = std::int16_t(n[j] - c[j] + 127);
                v = v < 0 ? 0 : v;
                r[j] = std::uint8_t(v > 255 ? 255 : v);
            }
        }
        for (std::size_t i = b; i < bytes; ++i) o[i] = std::uint8_t(255 - s[i]);
    }
}

}  // namespace

void EmbossBits(const std::uint8_t* src, std::uint8_t* dst, std::uint32_t width, std::uint32_t height,
                std::int32_t dx, std::int32_t dy) {
    fx::InBands(height, 2 * fx::Stride(width) * height, fx::Cost::Copy, [&](std::uint32_t first, std::uint32_t last) {
        EmbossRows(src, dst, width, height, dx, dy, first, last);
    });
}
