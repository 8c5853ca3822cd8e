#include "support/pixels.h"

#include <fstream>
#include <iterator>
#include <sstream>

namespace testpix {

std::vector<std::uint8_t> GreyBlock(std::uint32_t width, std::uint32_t height, std::initializer_list<int> channel,
                                    std::uint8_t pad) {
    return GreyBlock(width, height, std::vector<int>(channel), pad);
}

std::vector<std::uint8_t> GreyBlock(std::uint32_t width, std::uint32_t height, const std::vector<int>& channel,
                                    std::uint8_t pad) {
    std::vector<std::uint8_t> block(std::size_t(Stride(width)) * height, pad);
    auto value = channel.begin();
    for (std::uint32_t y = 0; y < height; ++y)
        for (std::uint32_t x = 0; x < width; ++x) {
            std::uint8_t v = value == channel.end() ? 0 : static_cast<std::uint8_t>(*value++);
            std::uint8_t* p = &block[std::size_t(y) * Stride(width) + 3 * x];
            p[0] = p[1] = p[2] = v;
        }
    return block;
}

std::vector<std::uint8_t> ColourBlock(std::uint32_t width, std::uint32_t height,
                                      const std::vector<std::array<int, 3>>& pixels, std::uint8_t pad) {
    std::vector<std::uint8_t> block(std::size_t(Stride(width)) * height, pad);
    auto pixel = pixels.begin();
    for (std::uint32_t y = 0; y < height; ++y)
        for (std::uint32_t x = 0; x < width && pixel != pixels.end(); ++x, ++pixel)
            for (int c = 0; c < 3; ++c)
                block[std::size_t(y) * Stride(width) + 3 * x + c] = static_cast<std::uint8_t>((*pixel)[c]);
    return block;
}

std::vector<std::uint8_t> RandomBlock(std::uint32_t width, std::uint32_t height, std::uint32_t seed, std::uint8_t pad) {
    std::vector<std::uint8_t> block(std::size_t(Stride(width)) * height, pad);
    std::uint32_t state = seed * 2654435761u + 1;
    for (std::uint32_t y = 0; y < height; ++y)
        for (std::uint32_t i = 0; i < width * 3; ++i) {
            state ^= state << 13;
            state ^= state >> 17;
            state ^= state << 5;
            block[std::size_t(y) * Stride(width) + i] = static_cast<std::uint8_t>(state >> 7);
        }
    return block;
}

std::vector<int> Channel(const std::vector<std::uint8_t>& block, std::uint32_t width, std::uint32_t height,
                         int channel) {
    std::vector<int> values;
    for (std::uint32_t y = 0; y < height; ++y)
        for (std::uint32_t x = 0; x < width; ++x) values.push_back(block[std::size_t(y) * Stride(width) + 3 * x + channel]);
    return values;
}

testing::AssertionResult SameBlock(const std::uint8_t* expected, const std::uint8_t* actual, std::uint32_t width,
                                   std::uint32_t height) {
    const std::uint32_t stride = Stride(width);
    for (std::uint32_t y = 0; y < height; ++y)
        for (std::uint32_t i = 0; i < stride; ++i) {
            std::size_t at = std::size_t(y) * stride + i;
            if (expected[at] == actual[at]) continue;
            std::ostringstream where;
            if (i < width * 3)
                where << "pixel (" << i / 3 << ", " << y << ") channel " << i % 3;
            else
                where << "padding byte " << i - width * 3 << " of storage row " << y;
            return testing::AssertionFailure() << "first difference at " << where.str() << ": expected "
                                               << int(expected[at]) << ", got " << int(actual[at]);
        }
    return testing::AssertionSuccess();
}

testing::AssertionResult SameBlock(const std::vector<std::uint8_t>& expected, const std::vector<std::uint8_t>& actual,
                                   std::uint32_t width) {
    if (expected.size() != actual.size())
        return testing::AssertionFailure() << "block sizes differ: expected " << expected.size() << ", got "
                                           << actual.size();
    const std::uint32_t stride = Stride(width);
    return SameBlock(expected.data(), actual.data(), width, stride == 0 ? 0 : std::uint32_t(expected.size() / stride));
}

std::vector<std::uint8_t> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return {};
    std::vector<std::uint8_t> bytes(std::size_t(in.tellg()));
    in.seekg(0);
    in.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(bytes.size()));
    return bytes;
}

}  // namespace testpix
