#include <gtest/gtest.h>

#include <cstring>

#include "document/image_bytes.h"
#include "document/orvan_doc.h"
#include "support/bmp_bytes.h"
#include "support/counting_file.h"
#include "support/pixels.h"

namespace {

using testbmp::Bytes;

TEST(BmpStore, OnePixelImageIsA58ByteFile) {
    COrvanDoc doc;
    testbmp::Fill(doc, 1, 1, Bytes({10, 20, 30, 0}));
    std::vector<std::uint8_t> expected = Bytes({
        'B', 'M', 58, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0,  // file header
        40, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 24, 0, 0, 0, 0, 0, 4, 0, 0, 0,
        0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  // resolution, colours
        10, 20, 30, 0,                                   // blue, green, red, pad
    });
    EXPECT_EQ(testbmp::Save(doc), expected);
}

TEST(BmpStore, ThreeByTwoImageHasTwelveByteRows) {
    COrvanDoc doc;
    testbmp::Fill(doc, 3, 2, testpix::RandomBlock(3, 2, 1, 0));
    std::vector<std::uint8_t> file = testbmp::Save(doc);
    ASSERT_EQ(file.size(), 78u);
    EXPECT_EQ(file[2], 78);
    EXPECT_EQ(file[34], 24);  // biSizeImage
    EXPECT_TRUE(testpix::SameBlock(doc.m_pBits, file.data() + 54, 3, 2));
}

std::uint32_t Field32(const std::vector<std::uint8_t>& bytes, std::size_t offset) {
    return std::uint32_t(bytes[offset]) | std::uint32_t(bytes[offset + 1]) << 8 | std::uint32_t(bytes[offset + 2]) << 16 |
           std::uint32_t(bytes[offset + 3]) << 24;
}

// Widths from 178,956,970 up make 24 x width pass 32 bits; the file must still hold every row.
TEST(BmpStore, VeryWideImagesAreWrittenWhole) {
    struct Case {
        std::int32_t width, height;
        std::uint64_t fileBytes;
    } cases[] = {
        {178956969, 1, 54 + 536870908},
        {178956970, 1, 536870966},
        {200000000, 1, 600000054},
        {178956970, 3, 54 + 3 * 536870912ull},
        {715827881, 1, 54 + 2147483644ull},  // the widest image whose block the arithmetic holds
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        ASSERT_TRUE(ImageFits(c.width, c.height));
        COrvanDoc doc;
        testbmp::Fill(doc, c.width, c.height, {});
        ASSERT_NE(doc.m_pBits, nullptr);
        const std::uint64_t stride = (c.fileBytes - 54) / std::uint64_t(c.height);
        const std::uint64_t lastRed = stride * (c.height - 1) + 3 * std::uint64_t(c.width - 1) + 2;
        doc.m_pBits[0] = 11;
        doc.m_pBits[lastRed] = 22;
        testbmp::CountingFile file;
        file.Watch(54);
        file.Watch(54 + lastRed);
        CArchive archive(&file, CArchive::store);
        doc.Serialize(archive);
        EXPECT_EQ(file.Position(), c.fileBytes);
        EXPECT_EQ(Field32(file.Head(), 2), c.fileBytes);            // bfSize
        EXPECT_EQ(Field32(file.Head(), 34), c.fileBytes - 54);      // biSizeImage
        EXPECT_EQ(file.At(54), 11);
        EXPECT_EQ(file.At(54 + lastRed), 22);
    }
}

TEST(BmpStore, SavedFileLoadsBackWithTheSameHeaderAndPixels) {
    for (auto [w, h] : {std::pair{1, 1}, {5, 3}, {8, 2}, {7, 7}}) {
        COrvanDoc doc;
        testbmp::Fill(doc, w, h, testpix::RandomBlock(w, h, w * 31 + h, 0));
        std::vector<std::uint8_t> file = testbmp::Save(doc);
        COrvanDoc back;
        testbmp::Load(back, file);
        ASSERT_NE(back.m_hBits, nullptr);
        EXPECT_EQ(std::memcmp(&back.m_bmi.bmiHeader, &doc.m_bmi.bmiHeader, 40), 0);
        EXPECT_TRUE(testpix::SameBlock(doc.m_pBits, back.m_pBits, w, h));
        EXPECT_EQ(testbmp::Save(back), file);
    }
}

TEST(BmpStore, ForeignResolutionIsZeroedAndImageSizeRecomputed) {
    testbmp::Header h;
    h.width = 2;
    h.height = 2;
    h.xPels = 2835;
    h.yPels = 2835;
    h.sizeImage = 0;
    h.clrImportant = 7;
    std::vector<std::uint8_t> pixels = testpix::RandomBlock(2, 2, 9, 0);
    COrvanDoc doc;
    testbmp::Load(doc, testbmp::File(h, {}, pixels));
    std::vector<std::uint8_t> file = testbmp::Save(doc);
    ASSERT_EQ(file.size(), 54u + 16u);
    for (int offset : {38, 42, 46, 50}) EXPECT_EQ(file[offset], 0) << offset;
    EXPECT_EQ(file[34], 16);
}

TEST(BmpStore, AfterAFailedLoadSavingWritesTheHeaderThatWasRead) {
    testbmp::Header h;
    h.width = 4;
    h.height = 4;
    h.bitCount = 7;  // no such depth
    std::vector<std::uint8_t> input = testbmp::File(h, {}, std::vector<std::uint8_t>(64));
    COrvanDoc doc;
    testbmp::Load(doc, input);
    ASSERT_EQ(doc.m_hBits, nullptr);
    std::vector<std::uint8_t> file = testbmp::Save(doc);
    ASSERT_EQ(file.size(), 54u);
    EXPECT_EQ(file[2], 54);
    EXPECT_TRUE(std::equal(file.begin() + 14, file.end(), input.begin() + 14));
}

}  // namespace
