// Ordered dither.
#include "effects/effects.h"
#include "effects/rows.h"
#include "effects/threads.h"

namespace {

// Thresholds by (storage row mod 4, column mod 4): the 4 x 4 Bayer matrix times 16, rows reversed.
constexpr std::uint8_t kMatrix[16] = {240, 112, 208, 80, 48, 176, 16, 144, 192, 64, 224, 96, 0, 128, 32, 160};

// Bytes of one run of thresholds: whole pixels (3), whole matrix rows (4 pixels) and whole vectors.
constexpr std::size_t kRun = 96;

// Within a row the threshold of a byte repeats every 4 pixels (12 bytes), so each row is compared
// byte for byte against a run of 96 thresholds, 8 periods, built once for each row phase. Storage
// rows first to last - 1.
ORVAN_FX_CLONES void DitherRows(std::uint8_t* bits, std::uint32_t width, std::uint32_t first, std::uint32_t last) {
    std::uint8_t runs[4][kRun];
    for (std::size_t phase = 0; phase < 4; ++phase)
        for (std::size_t i = 0; i < kRun; ++i) runs[phase][i] = kMatrix[phase * 4 + (i / 3) % 4];

    const std::size_t stride = fx::Stride(width), bytes = std::size_t(width) * 3;
    bits += std::size_t(first) * stride;
    for (std::uint32_t y = first; y < last; ++y, bits += stride) {
        const std::uint8_t* t = runs[y % 4];
        std::uint8_t* p = bits;
        std::size_t left = bytes;
        for (; left >= kRun; left -= kRun, p += kRun)
            for (std::size_t i = 0; i < kRun; ++i) p[i] = p[i] >= t[i] ? 255 : 0;
        for (std::size_t i = 0; i < left; ++i) p[i] = p[i] >= t[i] ? 255 : 0;
    }
}

}  // namespace

// Rows are independent, so bands of them are worked on several threads at once.
void DitherBits(std::uint8_t* bits, std::uint32_t width, std::uint32_t height) {
    fx::InBands(height, fx::Stride(width) * height, fx::Cost::Copy,
                [&](std::uint32_t first, std::uint32_t last) { DitherRows(bits, width, first, last); });
}
