// Decoding arbitrary bytes through one format's reader, header first as the document does, and
// the checks every input must pass: shared by the fuzz targets of the formats and the replay of
// their kept inputs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "formats/reader.h"

namespace decodefuzz {

// Larger pictures only cost the fuzzer its time; the document refuses by the block's size.
constexpr std::int64_t kLargestPixels = std::int64_t(1) << 22;

// Empty when the reader gave a picture or a reason; else what went wrong.
inline std::string Run(formats::Format format, const std::uint8_t* data, std::size_t size) {
    auto reader = formats::ReaderFor(format, {data, size});
    formats::PictureSize picture;
    const formats::Status header = reader->ReadHeader(picture);
    if (!header.Ok()) return header.reason.empty() ? "header refused without a reason" : "";
    if (picture.width <= 0 || picture.height <= 0) return "a header of no size was taken";
    if (picture.width * picture.height > kLargestPixels) return "";
    const std::size_t stride = (std::size_t(picture.width) * 3 + 3) & ~std::size_t(3);
    std::vector<std::uint8_t> block(stride * std::size_t(picture.height));
    const formats::Status pixels = reader->DecodeInto(block.data(), stride);
    if (!pixels.Ok() && pixels.reason.empty()) return "pixels refused without a reason";
    return "";
}

}  // namespace decodefuzz
