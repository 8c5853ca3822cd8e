// Rows past where a file ended are zero bytes; they decode like any zero row.
#include <gtest/gtest.h>

#include "platform/win/dib_decode.h"
#include "support/pixels.h"

namespace {

TEST(DibZeroTail, RowsOfZeroBytesDecodeAsIfTheyHadBeenRead) {
    const RGBQUAD table[2] = {{9, 8, 7, 0}, {1, 2, 3, 0}};
    struct Case {
        const char* name;
        WORD bitCount;
        LONG height;
    } cases[] = {{"8-bit", 8, 5}, {"8-bit top-down", 8, -5}, {"24-bit", 24, 5}, {"1-bit", 1, 4}, {"4-bit", 4, 3},
                 {"16-bit", 16, 3}, {"32-bit", 32, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DibFormat f;
        f.width = 3;
        f.height = c.height;
        f.bitCount = c.bitCount;
        f.colors = table;
        f.colorCount = 2;
        const UINT rows = UINT(c.height < 0 ? -c.height : c.height);
        const UINT srcStride = UINT(DibStride(c.bitCount, 3));
        std::vector<BYTE> data(std::size_t(srcStride) * rows, 0);
        for (UINT i = 0; i < srcStride + 1; ++i) data[i] = 1;  // the file ended inside the second row
        std::vector<BYTE> all(testpix::Stride(3) * rows, 0);
        ASSERT_EQ(DecodeDibToRgb24(f, data.data(), data.size(), all.data()), rows);
        for (SIZE_T zeroFrom : {SIZE_T(srcStride + 1), SIZE_T(srcStride + 2), SIZE_T(2 * srcStride), data.size()}) {
            std::vector<BYTE> tail(all.size(), 0);
            f.zeroFrom = zeroFrom;
            ASSERT_EQ(DecodeDibToRgb24(f, data.data(), data.size(), tail.data()), rows);
            EXPECT_TRUE(testpix::SameBlock(all, tail, 3)) << "zeros from byte " << zeroFrom;
        }
    }
}

}  // namespace
