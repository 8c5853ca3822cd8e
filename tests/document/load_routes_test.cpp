// Loading takes the shortest way each layout of pixel data allows (straight into the image block,
// or through a buffer a slice at a time); every way must leave the document exactly as reading
// the whole data and decoding it at once does: the same image or emptiness, header, pixels and
// padding, the same message, nothing left behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string_view>

#include "document/orvan_doc.h"
#include "document/pixel_reading.h"
#include "platform/win/seams.h"
#include "support/bmp_bytes.h"
#include "support/pixels.h"

namespace {

using testbmp::Put32;

// Some files make images of gigabytes: their pixels are kept as one hash per 64 KB, which still
// tells where they first differ.
constexpr std::size_t kPiece = 64 << 10;

struct Loaded {
    LONG width = 0, height = 0;
    bool block = false;
    std::vector<std::uint8_t> header;  // the whole of m_bmi
    std::vector<std::size_t> pixels;   // hashes of the pixel block's pieces
    std::vector<seams::Message> messages;
    seams::Live left;  // what outlived the document
};

Loaded Load(const std::vector<std::uint8_t>& bytes, bool whole) {
    ReadPixelsWholeForTests(whole);
    seams::ClearMessageLog();
    const seams::Live before = seams::LiveObjects();
    Loaded out;
    {
        COrvanDoc doc;
        testbmp::Load(doc, bytes);
        out.width = doc.m_nWidth;
        out.height = doc.m_nHeight;
        out.block = doc.m_hBits != nullptr;
        const auto* bmi = reinterpret_cast<const std::uint8_t*>(&doc.m_bmi);
        out.header.assign(bmi, bmi + sizeof doc.m_bmi);
        const std::string_view pixels(reinterpret_cast<const char*>(doc.m_pBits),
                                      doc.m_pBits == nullptr ? 0 : doc.m_bmi.bmiHeader.biSizeImage);
        for (std::size_t at = 0; at < pixels.size(); at += kPiece)
            out.pixels.push_back(std::hash<std::string_view>{}(pixels.substr(at, kPiece)));
        out.messages = seams::MessageLog();
    }
    const seams::Live after = seams::LiveObjects();
    out.left = {after.blocks - before.blocks, after.lockedBlocks - before.lockedBlocks, after.dcs - before.dcs,
                after.bitmaps - before.bitmaps};
    ReadPixelsWholeForTests(false);
    return out;
}

void ExpectSameByEveryRoute(const std::vector<std::uint8_t>& bytes) {
    const Loaded whole = Load(bytes, true), fastest = Load(bytes, false);
    EXPECT_EQ(fastest.width, whole.width);
    EXPECT_EQ(fastest.height, whole.height);
    EXPECT_EQ(fastest.block, whole.block);
    EXPECT_TRUE(fastest.header == whole.header);
    EXPECT_EQ(fastest.messages, whole.messages);
    EXPECT_EQ(fastest.left, seams::Live{});
    EXPECT_EQ(whole.left, seams::Live{});
    ASSERT_EQ(fastest.pixels.size(), whole.pixels.size());
    const auto differ = std::mismatch(whole.pixels.begin(), whole.pixels.end(), fastest.pixels.begin());
    EXPECT_TRUE(differ.first == whole.pixels.end())
        << "the pixels differ from byte " << std::size_t(differ.first - whole.pixels.begin()) * kPiece << " on, row "
        << std::size_t(differ.first - whole.pixels.begin()) * kPiece / testpix::Stride(std::uint32_t(whole.width));
}

TEST(LoadRoutes, EveryFileTheTestsHoldLoadsAsReadWhole) {
    int files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(ORVAN_TEST_DATA)) {
        if (!entry.is_regular_file()) continue;
        SCOPED_TRACE(entry.path().string());
        ExpectSameByEveryRoute(testpix::ReadFile(entry.path().string()));
        ++files;
    }
    EXPECT_GT(files, 100);
}

// A file of about a megabyte of pseudo-random pixel data, many rows to a slice and several
// slices, with a colour table whose first entry is not black (so that the zeros past the end of
// a cut file are not black either).
struct Layout {
    const char* name;
    std::uint16_t bitCount;
    std::uint32_t compression;
    std::int32_t width;
    bool topDown;
    std::vector<std::uint32_t> masks;
};

std::vector<std::uint8_t> BigFile(const Layout& l, std::int32_t& height, std::size_t& pixelsAt) {
    const std::uint32_t stride = std::uint32_t(DibStride(l.bitCount, std::uint32_t(l.width)));
    height = std::int32_t((1u << 20) / stride + 7);
    testbmp::Header h;
    h.width = l.width;
    h.height = l.topDown ? -height : height;
    h.bitCount = l.bitCount;
    h.compression = l.compression;
    std::vector<std::uint8_t> extra;
    for (std::uint32_t m : l.masks) Put32(extra, m);
    if (l.bitCount <= 8)
        for (std::uint32_t i = 0; i < (1u << l.bitCount); ++i) Put32(extra, 0x102030u + i * 0x010305u);
    std::vector<std::uint8_t> pixels(std::size_t(stride) * std::size_t(height));
    std::uint32_t state = std::uint32_t(l.width) * 2654435761u + l.bitCount;
    for (std::uint8_t& b : pixels) {
        state ^= state << 13, state ^= state >> 17, state ^= state << 5;
        b = std::uint8_t(state >> 11);
    }
    std::vector<std::uint8_t> file = testbmp::File(h, extra, pixels);
    pixelsAt = file.size() - pixels.size();
    return file;
}

TEST(LoadRoutes, LargeFilesWholeCutOrMisSizedLoadAsReadWhole) {
    const Layout layouts[] = {
        {"1 bit", 1, BI_RGB, 1001, false, {}},
        {"4 bits", 4, BI_RGB, 999, false, {}},
        {"8 bits", 8, BI_RGB, 1001, false, {}},
        {"8 bits top-down", 8, BI_RGB, 1002, true, {}},
        {"16 bits", 16, BI_RGB, 1001, false, {}},
        {"16 bits 5-6-5", 16, BI_BITFIELDS, 1003, true, {0xF800, 0x07E0, 0x001F}},
        {"24 bits padded", 24, BI_RGB, 1001, false, {}},
        {"24 bits unpadded", 24, BI_RGB, 1000, false, {}},
        {"24 bits top-down", 24, BI_RGB, 1001, true, {}},
        {"32 bits", 32, BI_RGB, 1001, false, {}},
        {"32 bits 10-10-10", 32, BI_BITFIELDS, 1001, false, {0x3FF00000, 0x000FFC00, 0x000003FF}},
    };
    for (const Layout& layout : layouts) {
        SCOPED_TRACE(layout.name);
        std::int32_t height = 0;
        std::size_t at = 0;
        const std::vector<std::uint8_t> file = BigFile(layout, height, at);
        const std::size_t data = file.size() - at, row = data / std::size_t(height);
        ExpectSameByEveryRoute(file);
        // The file ends: before the pixels, inside the first row, inside a row some slices on, at
        // a row's end, inside the last row's padding.
        for (std::size_t keep : {std::size_t(0), row / 2, data / 3 + 5, 2 * (data / 3) / row * row, data - 1}) {
            SCOPED_TRACE("cut to " + std::to_string(keep) + " pixel bytes");
            ExpectSameByEveryRoute({file.begin(), file.begin() + std::ptrdiff_t(at + keep)});
        }
        // The file header says the pixel data is a row shorter, or longer than the file.
        for (long size : {long(file.size() - row), long(file.size() + 3 * row)}) {
            SCOPED_TRACE("bfSize " + std::to_string(size));
            std::vector<std::uint8_t> resized = file;
            for (int i = 0; i < 4; ++i) resized[2 + std::size_t(i)] = std::uint8_t(std::uint32_t(size) >> (8 * i));
            ExpectSameByEveryRoute(resized);
        }
    }
}

TEST(LoadRoutes, BottomUpTwentyFourBitRowsAreReadIntoTheImageBlockAlone) {
    testbmp::Header h;
    h.width = 5;
    h.height = 3;
    const std::vector<std::uint8_t> block = testpix::RandomBlock(5, 3, 7, 0xEE);
    COrvanDoc doc;
    seams::ResetFaults();
    testbmp::Load(doc, testbmp::File(h, {}, block));
    EXPECT_EQ(seams::Calls(seams::Site::GlobalAlloc), 1u);
    seams::ResetFaults();
    ASSERT_NE(doc.m_pBits, nullptr);
    // The file's padding bytes are not kept: the block's padding is 0 as after any load.
    EXPECT_TRUE(testpix::SameBlock(testpix::RandomBlock(5, 3, 7, 0).data(), doc.m_pBits, 5, 3));
}

}  // namespace
