// What the writers write, the readers read back: the same pixels for the lossless formats, close
// ones for the lossy, and the quality asked for showing in the size.
#include <gtest/gtest.h>

#include "effects/threads.h"
#include "formats/writer.h"
#include "picture_files.h"

namespace {

using namespace formats_test;

struct Bytes : formats::ByteSink {
    std::vector<std::uint8_t> bytes;
    void Write(const std::uint8_t* data, std::size_t count) override { bytes.insert(bytes.end(), data, data + count); }
};

// A bottom-up block of gradients, with noise in its red channel when asked; its width odd so that
// its rows are padded.
struct Block {
    std::uint32_t width, height;
    std::size_t stride;
    std::vector<std::uint8_t> bits;
    Block(std::uint32_t w, std::uint32_t h, bool noisy = true) : width(w), height(h), stride((w * 3 + 3) & ~3u), bits(stride * h) {
        std::uint32_t seed = 12345;
        for (std::uint32_t y = 0; y < h; ++y)
            for (std::uint32_t x = 0; x < w; ++x) {
                seed = seed * 1103515245 + 12345;
                std::uint8_t* p = bits.data() + (h - 1 - y) * stride + x * 3;
                p[0] = std::uint8_t(x * 255 / w);
                p[1] = std::uint8_t(y * 255 / h);
                p[2] = std::uint8_t(noisy && (x + y) % 2 ? seed >> 24 : (x + y) * 255 / (w + h));
            }
    }
    formats::Image Image() const { return {bits.data(), stride, width, height}; }
    Pixels AsPixels() const {
        Pixels p{width, height, {}};
        for (std::uint32_t y = 0; y < height; ++y)
            for (std::uint32_t x = 0; x < width; ++x) {
                const std::uint8_t* q = Image().Row(y) + x * 3;
                p.rgb.insert(p.rgb.end(), {q[2], q[1], q[0]});
            }
        return p;
    }
};

Pixels RoundTrip(formats::Format format, const Block& block, const formats::WriteOptions& options, Bytes& file) {
    const formats::Status written = formats::Write(format, block.Image(), options, file);
    EXPECT_TRUE(written.Ok()) << written.reason;
    EXPECT_EQ(formats::Sniff(file.bytes), format);
    formats::Status read;
    Pixels pixels = Decode(file.bytes, read);
    EXPECT_TRUE(read.Ok()) << read.reason;
    return pixels;
}

TEST(RoundTripTest, LosslessFormatsGiveThePixelsBack) {
    const Block block(37, 19);
    struct Case {
        formats::Format format;
        formats::WriteOptions options;
    };
    const Case cases[] = {
        {formats::Format::Png, {}},
        {formats::Format::Tiff, {.deflate = true}},
        {formats::Format::Tiff, {.deflate = false}},
        {formats::Format::WebP, {.quality = 100}},
    };
    for (const Case& c : cases) {
        Bytes file;
        EXPECT_EQ(LargestDifference(RoundTrip(c.format, block, c.options, file), block.AsPixels()), 0)
            << formats::NameOf(c.format);
    }
    Bytes plain, deflated;
    RoundTrip(formats::Format::Tiff, block, {.deflate = false}, plain);
    RoundTrip(formats::Format::Tiff, block, {.deflate = true}, deflated);
    EXPECT_LT(deflated.bytes.size(), plain.bytes.size());
}

// A PNG large enough to be deflated in several pieces reads back whole, and its bytes are the
// same on one thread as on several.
TEST(RoundTripTest, APngInPiecesIsOneStreamWhateverTheThreads) {
    const Block block(1201, 1500);
    Bytes one, four;
    fx::SetThreadsForTests(1);
    const Pixels read = RoundTrip(formats::Format::Png, block, {}, one);
    fx::SetThreadsForTests(4);
    RoundTrip(formats::Format::Png, block, {}, four);
    fx::SetThreadsForTests(0);
    EXPECT_EQ(LargestDifference(read, block.AsPixels()), 0);
    EXPECT_EQ(one.bytes, four.bytes);
}

TEST(RoundTripTest, LossyFormatsFollowTheQuality) {
    const Block block(64, 48, false);
    for (formats::Format format : {formats::Format::Jpeg, formats::Format::WebP}) {
        Bytes low, high;
        const Pixels poor = RoundTrip(format, block, {.quality = 10}, low);
        const Pixels fine = RoundTrip(format, block, {.quality = 95}, high);
        EXPECT_LT(low.bytes.size(), high.bytes.size()) << formats::NameOf(format);
        ASSERT_EQ(fine.rgb.size(), block.AsPixels().rgb.size());
        // Smooth gradients come back close at a high quality.
        const Pixels original = block.AsPixels();
        double error = 0;
        for (std::size_t i = 0; i < original.rgb.size(); ++i) error += std::abs(fine.rgb[i] - original.rgb[i]);
        EXPECT_LT(error / double(original.rgb.size()), 2.0) << formats::NameOf(format);
        EXPECT_EQ(poor.width, block.width);
    }
}

TEST(RoundTripTest, NoWriterForGifOrBmp) {
    const Block block(3, 3);
    Bytes file;
    EXPECT_FALSE(formats::Write(formats::Format::Gif, block.Image(), {}, file).Ok());
    EXPECT_FALSE(formats::Write(formats::Format::Bmp, block.Image(), {}, file).Ok());
    EXPECT_TRUE(file.bytes.empty());
}

// A sink's failure passes through the encoder to the caller, with nothing of the library's left
// behind (the sanitiser's leak check sees to that).
TEST(RoundTripTest, ASinkThatFailsIsHeardOf) {
    struct Failing : formats::ByteSink {
        void Write(const std::uint8_t*, std::size_t) override { throw std::runtime_error("disk full"); }
    } failing;
    const Block block(40, 30);
    for (formats::Format format : {formats::Format::Png, formats::Format::Jpeg, formats::Format::WebP, formats::Format::Tiff})
        EXPECT_THROW(formats::Write(format, block.Image(), {}, failing), std::runtime_error) << formats::NameOf(format);
}

}  // namespace
