// Writing the 24-bit block (rows of B, G, R bottom-up, `stride` bytes apart) in a compressed
// format.
#pragma once

#include <cstddef>
#include <cstdint>

#include "format.h"
#include "status.h"

namespace formats {

// Where the encoded bytes go; a failure to take them is thrown, and the writers let it pass
// once their library's state is released.
class ByteSink {
public:
    virtual ~ByteSink() = default;
    virtual void Write(const std::uint8_t* bytes, std::size_t count) = 0;
};

constexpr int kDefaultQuality = 90;

struct WriteOptions {
    int quality = kDefaultQuality;  // 1 to 100, for JPEG and WebP; WebP at 100 is lossless
    bool deflate = true;            // TIFF: deflate, or uncompressed
};

struct Image {
    const std::uint8_t* bits;
    std::size_t stride;
    std::uint32_t width;
    std::uint32_t height;
    // Row `y` counted from the top.
    const std::uint8_t* Row(std::uint32_t y) const { return bits + std::size_t(height - 1 - y) * stride; }
};

// PNG, JPEG, WebP or TIFF (Writable); the BMP is the document's own.
Status Write(Format format, const Image& image, const WriteOptions& options, ByteSink& sink);

}  // namespace formats
