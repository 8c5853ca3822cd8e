// 3 x 3 box blur and four-neighbour sharpen.
//
// Border pixels (the first and last storage rows and columns) go through FetchPixel. Every other
// pixel has all its neighbours inside, so there the lookups are plain offsets: -3 and +3 bytes for
// left and right, one stride for below and above. The interior of a row is then one loop over
// bytes in 16-bit arithmetic that the compiler vectorises; the tests hold it byte for byte against
// the FetchPixel form. Each output row depends on the source alone, so bands of rows are worked
// on several threads at once.
#include "effects/effects.h"
#include "effects/fetch_pixel.h"
#include "effects/rows.h"
#include "effects/threads.h"

namespace {

void BlurPixel(const std::uint8_t* src, std::uint8_t* dst, std::uint32_t width, std::uint32_t height,
               std::uint32_t x, std::uint32_t y) {
    MeanInside(src, width, height, x - 1, y - 1, 3, FetchPixel(dst, width, height, x, y));
}

void SharpenPixel(const std::uint8_t* src, std::uint8_t* dst, std::uint32_t width, std::uint32_t height,
                  std::uint32_t x, std::uint32_t y) {
    const std::uint8_t* centre = FetchPixel(src, width, height, x, y);
    const std::uint8_t* near[4] = {FetchPixel(src, width, height, x - 1, y), FetchPixel(src, width, height, x + 1, y),
                                   FetchPixel(src, width, height, x, y - 1), FetchPixel(src, width, height, x, y + 1)};
    std::uint8_t* out = FetchPixel(dst, width, height, x, y);
    for (int c = 0; c < 3; ++c) {
        int v = 5 * centre[c];
        for (const std::uint8_t* n : near) v -= n ? n[c] : centre[c];
        out[c] = std::uint8_t(v < 0 ? 0 : v > 255 ? 255 : v);
    }
}

// Runs `pixel` on every border pixel and `interior` on the interior bytes of every inner row
// (bytes 3 to width x 3 - 4 of storage rows 1 to height - 2), for storage rows first to last - 1.
template <typename Pixel, typename Interior>
void Neighbourhood(const std::uint8_t* src, std::uint8_t* dst, std::uint32_t width, std::uint32_t height,
                   std::uint32_t first, std::uint32_t last, Pixel pixel, Interior interior) {
    const std::size_t stride = fx::Stride(width);
    for (std::uint32_t y = first; y < last; ++y) {
        if (y == 0 || y == height - 1 || width < 3) {
            for (std::uint32_t x = 0; x < width; ++x) pixel(src, dst, width, height, x, y);
            continue;
        }
        pixel(src, dst, width, height, 0, y);
        interior(src + std::size_t(y) * stride, dst + std::size_t(y) * stride, stride, std::size_t(width) * 3 - 3);
        pixel(src, dst, width, height, width - 1, y);
    }
}

ORVAN_FX_CLONES void BlurRows(const std::uint8_t* src, std::uint8_t* dst, std::uint32_t width, std::uint32_t height,
                              std::uint32_t first, std::uint32_t last) {
    Neighbourhood(src, dst, width, height, first, last, BlurPixel,
                  [](const std::uint8_t* row, std::uint8_t* out, std::size_t stride, std::size_t end) {
                      const std::uint8_t* below = row - stride;
                      const std::uint8_t* above = row + stride;
                      for (std::size_t i = 3; i < end; ++i) {
                          const std::uint16_t sum = std::uint16_t(below[i - 3] + below[i] + below[i + 3] + row[i - 3] +
                                                                  row[i] + row[i + 3] + above[i - 3] + above[i] +
                                                                  above[i + 3]);
                          out[i] = std::uint8_t(sum / 9);
                      }
                  });
}

ORVAN_FX_CLONES void SharpenRows(const std::uint8_t* src, std::uint8_t* dst, std::uint32_t width,
                                 std::uint32_t height, std::uint32_t first, std::uint32_t last) {
    Neighbourhood(src, dst, width, height, first, last, SharpenPixel,
                  [](const std::uint8_t* row, std::uint8_t* out, std::size_t stride, std::size_t end) {
                      const std::uint8_t* below = row - stride;
                      const std::uint8_t* above = row + stride;
                      for (std::size_t i = 3; i < end; ++i) {
                          std::int16_t v = std::int16_t(5 * row[i] - row[i - 3] - row[i + 3] - below[i] - above[i]);
                          v = v < 0 ? 0 : v;
                          out[i] = std::uint8_t(v > 255 ? 255 : v);
                      }
                  });
}

}  // namespace

void BlurBits(const std::uint8_t* src, std::uint8_t* dst, std::uint32_t width, std::uint32_t height) {
    fx::InBands(height, 2 * fx::Stride(width) * height, fx::Cost::Copy,
                [&](std::uint32_t first, std::uint32_t last) { BlurRows(src, dst, width, height, first, last); });
}

void SharpenBits(const std::uint8_t* src, std::uint8_t* dst, std::uint32_t width, std::uint32_t height) {
    fx::InBands(height, 2 * fx::Stride(width) * height, fx::Cost::Copy,
                [&](std::uint32_t first, std::uint32_t last) { SharpenRows(src, dst, width, height, first, last); });
}
