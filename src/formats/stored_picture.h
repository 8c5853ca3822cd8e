// What each format's decoder gives the common reader: the picture as the file stores it, and what
// the common reader does with it afterwards (orientation, colour profile).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "reader.h"
#include "status.h"

namespace formats {

struct StoredHeader {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    int orientation = 1;             // EXIF's 1 to 8; 1 as stored
    std::vector<std::uint8_t> icc;   // an RGB profile to convert from, or none
};

class Decoder {
public:
    virtual ~Decoder() = default;
    virtual Status ReadHeader(StoredHeader& header) = 0;
    // The stored picture into a zero-filled block of the stored size, bottom-up B, G, R rows.
    virtual Status Decode(std::uint8_t* bits, std::size_t stride) = 0;
};

std::unique_ptr<Decoder> PngDecoder(std::span<const std::uint8_t> file);
std::unique_ptr<Decoder> PngDecoder(ByteStream& stream);
std::unique_ptr<Decoder> JpegDecoder(std::span<const std::uint8_t> file);
std::unique_ptr<Decoder> WebPDecoder(std::span<const std::uint8_t> file);
std::unique_ptr<Decoder> GifDecoder(std::span<const std::uint8_t> file);
std::unique_ptr<Decoder> TiffDecoder(std::span<const std::uint8_t> file);

// A file in memory as a library's read callback takes it, a piece at a time.
struct ByteSource {
    const std::uint8_t* data;
    std::size_t size;
    std::size_t position = 0;
};

// Row `y` from the top of a bottom-up block.
inline std::uint8_t* RowOf(std::uint8_t* bits, std::size_t stride, std::uint32_t height, std::uint32_t y) {
    return bits + std::size_t(height - 1 - y) * stride;
}

// A pixel of value c under alpha a, laid over white.
inline std::uint8_t OverWhite(unsigned c, unsigned a) { return std::uint8_t((c * a + 255 * (255 - a) + 127) / 255); }

// A row of width pixels of R, G, B, A (or B, G, R, A with bgra) over white into B, G, R.
void RgbaRowOverWhite(const std::uint8_t* rgba, std::uint32_t width, bool bgra, std::uint8_t* bgr);

// A zero-filled buffer that reports a failed allocation instead of throwing.
std::unique_ptr<std::uint8_t[]> TryAllocate(std::size_t bytes);

}  // namespace formats
