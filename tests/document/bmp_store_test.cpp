#include <gtest/gtest.h>

#include <cstring>

#include "document/orvan_doc.h"
#include "support/bmp_bytes.h"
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
