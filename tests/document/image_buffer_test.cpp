#include <gtest/gtest.h>

#include "document/image_bytes.h"
#include "document/orvan_doc.h"
#include "platform/win/seams.h"
#include "support/bmp_bytes.h"

namespace {

TEST(ImageBytes, RowsArePaddedToFourBytes) {
    struct Case {
        int width, height, bytes;
    } cases[] = {{1, 1, 4}, {2, 1, 8}, {3, 1, 12}, {4, 1, 12}, {5, 2, 32}, {0, 5, 0}, {5, 0, 0}, {6000, 4000, 72000000}};
    for (const Case& c : cases) EXPECT_EQ(ImageBytes(c.width, c.height), c.bytes) << c.width << " x " << c.height;
}

TEST(ImageBytes, AgreesWithTheDeviceIndependentRuleForEveryWidth) {
    for (int width = 0; width < 4096; ++width)
        ASSERT_EQ(ImageBytes(width, 1), ((24 * width + 31) >> 3) & ~3) << width;
}

TEST(ImageFits, RefusesSizesWhoseBlockOverflowsTheArithmetic) {
    EXPECT_TRUE(ImageFits(1, 1));
    EXPECT_TRUE(ImageFits(26000, 27000));        // 2,106,000,000 bytes
    EXPECT_FALSE(ImageFits(27000, 27000));       // 2,187,000,000 bytes
    EXPECT_TRUE(ImageFits(715827881, 1));        // 2,147,483,644 bytes
    EXPECT_FALSE(ImageFits(715827882, 1));       // 2,147,483,648 bytes
    EXPECT_FALSE(ImageFits(0x7FFFFFFF, 1));
    EXPECT_FALSE(ImageFits(1, 0x7FFFFFFF));
    EXPECT_FALSE(ImageFits(0, 10));
    EXPECT_FALSE(ImageFits(10, -1));
}

TEST(ImageBuffer, ANewDocumentIsEmptyAndItsDestructionFreesItsBlock) {
    const seams::Live before = seams::LiveObjects();
    {
        COrvanDoc doc;
        EXPECT_TRUE(doc.OnNewDocument());
        EXPECT_EQ(doc.m_hBits, nullptr);
        EXPECT_EQ(doc.m_pBits, nullptr);
        EXPECT_EQ(doc.m_nWidth, 0);
        EXPECT_EQ(doc.m_nHeight, 0);
    }
    {
        COrvanDoc doc;
        testbmp::Fill(doc, 3, 2, {});
        EXPECT_EQ(seams::LiveObjects().blocks, before.blocks + 1);
        EXPECT_EQ(seams::LiveObjects().lockedBlocks, before.lockedBlocks + 1);
    }
    EXPECT_EQ(seams::LiveObjects(), before);
}

}  // namespace
