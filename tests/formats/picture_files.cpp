#include "picture_files.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

namespace formats_test {

std::vector<std::uint8_t> ReadFixture(const std::string& name) {
    std::ifstream in(std::string(ORVAN_TEST_DATA) + "/formats/" + name, std::ios::binary);
    EXPECT_TRUE(in) << name;
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

Pixels ReadNetpbm(const std::string& name) {
    const std::vector<std::uint8_t> bytes = ReadFixture(name);
    std::istringstream in(std::string(bytes.begin(), bytes.end()));
    std::string magic;
    unsigned maxValue = 0;
    Pixels pixels;
    in >> magic >> pixels.width >> pixels.height >> maxValue;
    in.get();
    EXPECT_TRUE((magic == "P6" || magic == "P5") && maxValue == 255) << name;
    const std::size_t count = std::size_t(pixels.width) * pixels.height;
    std::vector<std::uint8_t> samples(count * (magic == "P6" ? 3 : 1));
    in.read(reinterpret_cast<char*>(samples.data()), std::streamsize(samples.size()));
    if (magic == "P6") {
        pixels.rgb = std::move(samples);
    } else {
        for (std::uint8_t grey : samples) pixels.rgb.insert(pixels.rgb.end(), {grey, grey, grey});
    }
    return pixels;
}

Pixels Decode(const std::vector<std::uint8_t>& file, formats::Status& status) {
    Pixels pixels;
    const auto format = formats::Sniff(file);
    if (!format) {
        status = {formats::Status::Kind::Damaged, "not sniffed"};
        return pixels;
    }
    auto reader = formats::ReaderFor(*format, file);
    formats::PictureSize size;
    status = reader->ReadHeader(size);
    if (!status.Ok()) return pixels;
    const std::size_t stride = (std::size_t(size.width) * 3 + 3) & ~std::size_t(3);
    std::vector<std::uint8_t> block(stride * std::size_t(size.height));
    status = reader->DecodeInto(block.data(), stride);
    if (!status.Ok()) return pixels;
    pixels.width = std::uint32_t(size.width);
    pixels.height = std::uint32_t(size.height);
    for (std::uint32_t y = 0; y < pixels.height; ++y) {
        const std::uint8_t* row = block.data() + (pixels.height - 1 - y) * stride;
        for (std::uint32_t x = 0; x < pixels.width; ++x) pixels.rgb.insert(pixels.rgb.end(), {row[x * 3 + 2], row[x * 3 + 1], row[x * 3]});
    }
    return pixels;
}

int LargestDifference(const Pixels& a, const Pixels& b) {
    if (a.width != b.width || a.height != b.height || a.rgb.size() != b.rgb.size()) return 256;
    int largest = 0;
    for (std::size_t i = 0; i < a.rgb.size(); ++i) largest = std::max(largest, std::abs(a.rgb[i] - b.rgb[i]));
    return largest;
}

}  // namespace formats_test
