// Reading a picture of any of the compressed formats into the 24-bit block: rows of B, G, R
// bottom-up, each row padded as the caller's stride says. Transparent pixels are laid over white,
// 16-bit channels rounded to 8, grey and palette expanded, the EXIF orientation applied and an
// embedded colour profile converted to sRGB.
//
// The header comes first, so that the caller can refuse the size and make the block itself
// before a single pixel is decoded:
//     auto reader = formats::ReaderFor(format, bytes);
//     if (reader->ReadHeader(size).Ok() && fits(size)) reader->DecodeInto(block, stride);
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

#include "format.h"
#include "status.h"

namespace formats {

struct PictureSize {
    std::int64_t width = 0;
    std::int64_t height = 0;
};

class Reader {
public:
    virtual ~Reader() = default;
    // The size as the picture is shown (after its orientation); reads no pixel.
    virtual Status ReadHeader(PictureSize& size) = 0;
    // Fills a zero-filled block of the header's size. On a failure the block holds whatever was
    // decoded; the caller drops it.
    virtual Status DecodeInto(std::uint8_t* bits, std::size_t stride) = 0;
};

// A reader of the file's bytes, which must outlive it; null for Format::Bmp, which the document
// reads itself.
std::unique_ptr<Reader> ReaderFor(Format format, std::span<const std::uint8_t> file);

// A file's bytes in order, from wherever they come; fewer than asked only at its end. A failure
// to read is thrown, and passes through the reader once its library's state is released.
class ByteStream {
public:
    virtual ~ByteStream() = default;
    virtual std::size_t Read(std::uint8_t* into, std::size_t count) = 0;
};

// Whether the format's reader takes the file as it decodes, so that the file need not be held
// whole beside the picture (PNG).
bool Streams(Format format);
// A reader that takes the file from `stream` as it decodes; null for a format that does not
// stream. The stream must outlive it.
std::unique_ptr<Reader> ReaderFor(Format format, ByteStream& stream);

}  // namespace formats
