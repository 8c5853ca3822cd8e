// The bitmap pixel decoder: every depth and compression, from byte literals.
#include "platform/win/dib_decode.h"

#include <climits>
#include <cstdint>
#include <vector>

#include "support/pixels.h"

namespace {

// Destinations start filled with this byte, so that the expected blocks show which bytes the
// decoder leaves alone: row padding always, and pixels that an RLE stream skips.
constexpr BYTE kUnset = 0x5A;
constexpr std::uint32_t U = 0xFF000000;  // a pixel left untouched

// The four-entry colour table of the palette cases, as 0xRRGGBB; indexes past it are black.
constexpr std::uint32_t C0 = 0x112233, C1 = 0x445566, C2 = 0x778899, C3 = 0xAABBCC, K = 0x000000;
const RGBQUAD kColors[4] = {{0x33, 0x22, 0x11, 0}, {0x66, 0x55, 0x44, 0}, {0x99, 0x88, 0x77, 0}, {0xCC, 0xBB, 0xAA, 0}};

std::vector<BYTE> Block(UINT width, UINT rows, const std::vector<std::uint32_t>& pixels) {
    std::vector<BYTE> block(testpix::Stride(width) * rows, kUnset);
    for (size_t i = 0; i < pixels.size() && i < size_t(width) * rows; ++i) {
        if (pixels[i] == U) continue;
        BYTE* p = &block[(i / width) * testpix::Stride(width) + 3 * (i % width)];
        p[0] = BYTE(pixels[i]);
        p[1] = BYTE(pixels[i] >> 8);
        p[2] = BYTE(pixels[i] >> 16);
    }
    return block;
}

struct Case {
    const char* name;
    LONG width, height;
    WORD bits;
    DWORD compression;
    std::vector<BYTE> data;
    UINT rows;                           // expected result
    std::vector<std::uint32_t> pixels;  // expected, storage row 0 (bottom) first
    DWORD red = 0, green = 0, blue = 0;
    UINT colorCount = 4;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class Decode : public testing::TestWithParam<Case> {};

TEST_P(Decode, GivesRowsAndBytes) {
    const Case& c = GetParam();
    DibFormat f;
    f.width = c.width;
    f.height = c.height;
    f.bitCount = c.bits;
    f.compression = c.compression;
    f.redMask = c.red;
    f.greenMask = c.green;
    f.blueMask = c.blue;
    f.colors = kColors;
    f.colorCount = c.colorCount;
    const UINT rows = UINT(c.height < 0 ? -c.height : c.height);
    const UINT width = c.width > 0 ? UINT(c.width) : 0;  // a width the decoder refuses gets no room
    std::vector<BYTE> dst(testpix::Stride(width) * rows, kUnset);
    // The data in a block of its own size, so that a read past it is caught.
    std::vector<BYTE> data(c.data);
    EXPECT_EQ(DecodeDibToRgb24(f, data.empty() ? nullptr : data.data(), data.size(), dst.data()), c.rows);
    EXPECT_TRUE(testpix::SameBlock(Block(width, rows, c.pixels), dst, width));
}

constexpr DWORD RGB = BI_RGB, RLE8 = BI_RLE8, RLE4 = BI_RLE4, BF = BI_BITFIELDS;

// clang-format off
INSTANTIATE_TEST_SUITE_P(Palette, Decode, testing::Values(
    Case{"Bits1", 3, 2, 1, RGB, {0xA0, 0, 0, 0, 0x40, 0, 0, 0}, 2, {C1, C0, C1, C0, C1, C0}},
    Case{"Bits1AcrossBytes", 9, 1, 1, RGB, {0xFF, 0x80, 0, 0}, 1, {C1, C1, C1, C1, C1, C1, C1, C1, C1}},
    Case{"Bits1OneColour", 2, 1, 1, RGB, {0x40, 0, 0, 0}, 1, {C0, K}, 0, 0, 0, 1},
    Case{"Bits4", 3, 1, 4, RGB, {0x12, 0x30, 0, 0}, 1, {C1, C2, C3}},
    Case{"Bits4PastTable", 2, 1, 4, RGB, {0x3F, 0, 0, 0}, 1, {C3, K}},
    Case{"Bits8", 3, 2, 8, RGB, {0, 1, 2, 0, 3, 200, 1, 0}, 2, {C0, C1, C2, C3, K, C1}},
    Case{"Bits8NoTable", 2, 1, 8, RGB, {0, 1, 0, 0}, 1, {K, K}, 0, 0, 0, 0},
    Case{"Bits8Wide", 5, 1, 8, RGB, {3, 2, 1, 0, 3, 0, 0, 0}, 1, {C3, C2, C1, C0, C3}},
    Case{"Bits8TopDown", 1, -3, 8, RGB, {0, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0}, 3, {C2, C1, C0}},
    Case{"Bits8Truncated", 2, 3, 8, RGB, {0, 1, 0, 0, 2, 3, 0, 0, 1}, 2, {C0, C1, C2, C3, U, U}},
    Case{"Bits8LastRowWithoutPad", 2, 3, 8, RGB, {0, 1, 0, 0, 2, 3, 0, 0, 1, 1}, 3, {C0, C1, C2, C3, C1, C1}},
    Case{"Bits8TopDownTruncated", 1, -3, 8, RGB, {1, 0, 0, 0}, 1, {U, U, C1}},
    Case{"Bits1NoData", 1, 1, 1, RGB, {}, 0, {U}}),
    [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(Direct, Decode, testing::Values(
    Case{"Bits24Padded", 2, 2, 24, RGB, {1, 2, 3, 4, 5, 6, 9, 9, 7, 8, 9, 10, 11, 12, 9, 9}, 2,
         {0x030201, 0x060504, 0x090807, 0x0C0B0A}},
    Case{"Bits24Unpadded", 4, 1, 24, RGB, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, 1,
         {0x030201, 0x060504, 0x090807, 0x0C0B0A}},
    Case{"Bits24TopDown", 1, -2, 24, RGB, {1, 2, 3, 9, 4, 5, 6, 9}, 2, {0x060504, 0x030201}},
    Case{"Bits24Truncated", 4, 2, 24, RGB, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}, 1,
         {0x030201, 0x060504, 0x090807, 0x0C0B0A, U, U, U, U}},
    Case{"Bits32", 2, 1, 32, RGB, {0x10, 0x20, 0x30, 0xFF, 0x40, 0x50, 0x60, 0x01}, 1, {0x302010, 0x605040}},
    Case{"Bits32TopDown", 1, -2, 32, RGB, {1, 2, 3, 4, 5, 6, 7, 8}, 2, {0x070605, 0x030201}},
    Case{"Bits16Default555", 3, 1, 16, RGB, {0xFF, 0x7F, 0x00, 0x7C, 0x21, 0x04, 0, 0}, 1, {0xFFFFFF, 0xFF0000, 0x080808}},
    Case{"Bits16TopBitIgnored", 1, 1, 16, RGB, {0x00, 0x80, 0, 0}, 1, {0x000000}}),
    [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(Bitfields, Decode, testing::Values(
    Case{"Masks565", 4, 1, 16, BF, {0x00, 0xF8, 0xE0, 0x07, 0x20, 0x00, 0x01, 0x00}, 1,
         {0xFF0000, 0x00FF00, 0x000400, 0x000008}, 0xF800, 0x07E0, 0x001F},
    Case{"Masks444", 3, 1, 16, BF, {0x00, 0x0F, 0x80, 0x00, 0x01, 0x00, 0, 0}, 1,
         {0xFF0000, 0x008800, 0x000011}, 0x0F00, 0x00F0, 0x000F},
    Case{"Masks192", 5, 1, 16, BF, {0x00, 0x80, 0x00, 0x40, 0x80, 0x00, 0x10, 0x00, 0x30, 0x00, 0, 0}, 1,
         {0xFF0000, 0x008000, 0x000100, 0x000055, 0x0000FF}, 0x8000, 0x7FC0, 0x0030},
    Case{"MaskWithHoles", 3, 1, 16, BF, {0x01, 0x00, 0x04, 0x00, 0x05, 0x00, 0, 0}, 1,
         {0x000033, 0x0000CC, 0x0000FF}, 0, 0, 0x0005},
    Case{"MaskAbove16Bits", 1, 1, 16, BF, {0xFF, 0xFF, 0, 0}, 1, {0x00FFFF}, 0x10000, 0xFF000, 0xFFFF},
    Case{"ZeroMasks", 1, 1, 32, BF, {0xFF, 0xFF, 0xFF, 0xFF}, 1, {0x000000}},
    Case{"Masks888Default", 1, 1, 32, BF, {1, 2, 3, 4}, 1, {0x030201}, 0xFF0000, 0xFF00, 0xFF},
    Case{"Masks888Reversed", 1, 1, 32, BF, {1, 2, 3, 4}, 1, {0x010203}, 0xFF, 0xFF00, 0xFF0000},
    Case{"Masks888Shifted", 1, 1, 32, BF, {1, 2, 3, 4}, 1, {0x040302}, 0xFF000000, 0xFF0000, 0xFF00},
    Case{"Masks101010", 1, 1, 32, BF, {0x03, 0x00, 0xF8, 0x3F}, 1, {0xFF8001}, 0x3FF00000, 0x000FFC00, 0x000003FF},
    Case{"Mask20Bits", 2, 1, 32, BF, {0xF0, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x80, 0x00}, 1, {0x00FF00, 0x008000},
         0, 0x00FFFFF0, 0},
    Case{"Mask32Bits", 2, 1, 32, BF, {0x00, 0x00, 0x00, 0x80, 0x00, 0x00, 0x00, 0x01}, 1, {0x000080, 0x000001},
         0, 0, 0xFFFFFFFF},
    Case{"AlphaBitfields", 1, 1, 16, BI_ALPHABITFIELDS, {0x1F, 0x00, 0, 0}, 1, {0x0000FF}, 0x7C00, 0x03E0, 0x001F}),
    [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(Rle8, Decode, testing::Values(
    Case{"RunsAbsoluteAndEnd", 5, 2, 8, RLE8, {2, 1, 0, 3, 2, 3, 0, 0, 0, 0, 5, 2, 0, 1}, 2,
         {C1, C1, C2, C3, C0, C2, C2, C2, C2, C2}},
    Case{"RunPastRowEnd", 3, 2, 8, RLE8, {5, 1, 0, 0, 2, 2, 0, 1}, 2, {C1, C1, C1, C2, C2, U}},
    Case{"Delta", 4, 3, 8, RLE8, {1, 1, 0, 2, 2, 1, 1, 2, 0, 1}, 3, {C1, U, U, U, U, U, U, C2, U, U, U, U}},
    Case{"DeltaLeavingImage", 2, 2, 8, RLE8, {1, 1, 0, 2, 0, 5, 1, 2}, 2, {C1, U, U, U}},
    Case{"DeltaLeavingRow", 3, 2, 8, RLE8, {0, 2, 200, 0, 2, 1, 0, 0, 1, 3, 0, 1}, 2, {U, U, U, C3, U, U}},
    Case{"AbsolutePastRowEndWithPad", 2, 2, 8, RLE8, {0, 3, 1, 2, 3, 9, 0, 0, 2, 3, 0, 1}, 2, {C1, C2, C3, C3}},
    Case{"IndexPastTable", 2, 1, 8, RLE8, {1, 7, 1, 2, 0, 1}, 1, {K, C2}},
    Case{"EndOfLinePastLastRow", 1, 2, 8, RLE8, {1, 1, 0, 0, 1, 2, 0, 0, 1, 3}, 2, {C1, C2}},
    Case{"NoEndOfBitmapLastRowFilled", 2, 2, 8, RLE8, {2, 1, 0, 0, 2, 2}, 2, {C1, C1, C2, C2}},
    Case{"NoEndOfBitmapLastRowPartial", 2, 2, 8, RLE8, {2, 1, 0, 0, 1, 2}, 1, {C1, C1, C2, U}},
    Case{"CutInAbsoluteRun", 4, 1, 8, RLE8, {0, 4, 1, 2}, 0, {C1, C2, U, U}},
    Case{"CutInDelta", 2, 2, 8, RLE8, {2, 1, 0, 2, 1}, 1, {C1, C1, U, U}},
    Case{"OddByteAtEnd", 1, 1, 8, RLE8, {1, 2, 0}, 1, {C2}},
    Case{"NoData", 1, 1, 8, RLE8, {}, 0, {U}},
    Case{"TopDown", 1, -1, 8, RLE8, {1, 1, 0, 1}, 0, {U}},
    Case{"WrongDepth", 1, 1, 4, RLE8, {1, 1, 0, 1}, 0, {U}}),
    [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(Rle4, Decode, testing::Values(
    Case{"RunAlternates", 5, 1, 4, RLE4, {5, 0x12, 0, 1}, 1, {C1, C2, C1, C2, C1}},
    Case{"AbsoluteOddAndEven", 5, 2, 4, RLE4, {0, 5, 0x12, 0x30, 0x10, 0, 0, 0, 0, 3, 0x21, 0x30, 0, 1}, 2,
         {C1, C2, C3, C0, C1, C2, C1, C3, U, U}},
    Case{"RunPastRowEnd", 3, 1, 4, RLE4, {7, 0x12, 0, 1}, 1, {C1, C2, C1}},
    Case{"AbsolutePastRowEnd", 2, 2, 4, RLE4, {0, 3, 0x12, 0x30, 0, 0, 2, 0x33}, 2, {C1, C2, C3, C3}},
    Case{"DeltaAndPastTable", 3, 2, 4, RLE4, {0, 2, 1, 1, 2, 0xF1, 0, 1}, 2, {U, U, U, U, K, C1}},
    Case{"CutInAbsoluteRun", 4, 1, 4, RLE4, {0, 4, 0x12}, 0, {C1, C2, U, U}},
    Case{"TopDown", 1, -1, 4, RLE4, {1, 0x11, 0, 1}, 0, {U}},
    Case{"WrongDepth", 1, 1, 8, RLE4, {1, 1, 0, 1}, 0, {U}}),
    [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(Refused, Decode, testing::Values(
    Case{"Depth2", 1, 1, 2, RGB, {0, 0, 0, 0}, 0, {U}},
    Case{"Depth64", 1, 1, 64, RGB, {0, 0, 0, 0, 0, 0, 0, 0}, 0, {U}},
    Case{"Depth0", 1, 1, 0, RGB, {0, 0, 0, 0}, 0, {U}},
    Case{"Depth30000", 1, 1, 30000, RGB, {0, 0, 0, 0}, 0, {U}},
    Case{"Bitfields24", 1, 1, 24, BF, {0, 0, 0, 0}, 0, {U}, 0xFF0000, 0xFF00, 0xFF},
    Case{"Bitfields8", 1, 1, 8, BF, {0, 0, 0, 0}, 0, {U}, 0xFF0000, 0xFF00, 0xFF},
    Case{"Jpeg", 1, 1, 24, BI_JPEG, {0, 0, 0, 0}, 0, {U}},
    Case{"Png", 1, 1, 24, BI_PNG, {0, 0, 0, 0}, 0, {U}},
    Case{"Compression7", 1, 1, 24, 7, {0, 0, 0, 0}, 0, {U}},
    Case{"NegativeWidth", -1, 1, 24, RGB, {0, 0, 0, 0}, 0, {}}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

DibFormat Format(LONG width, LONG height, WORD bits, DWORD compression = BI_RGB) {
    DibFormat f;
    f.width = width;
    f.height = height;
    f.bitCount = bits;
    f.compression = compression;
    f.colors = kColors;
    f.colorCount = 4;
    return f;
}

// Sizes whose rows cannot be addressed give 0 before anything is read or written: the buffers
// here are far smaller than the sizes claim.
TEST(DibStride, RowsArePaddedToWholeWordsInSixtyFourBits) {
    const struct {
        std::uint32_t bits, width;
        std::uint64_t stride;
    } cases[] = {
        {1, 1, 4},    {1, 32, 4},   {1, 33, 8},   {4, 9, 8},    {8, 5, 8},    {16, 3, 8},
        {24, 1, 4},   {24, 2, 8},   {24, 3, 12},  {24, 4, 12},  {24, 5, 16},  {32, 7, 28},
        {24, 178956971, 536870916}, {24, 0xFFFFFFFFu, 12884901888}, {32, 0xFFFFFFFFu, 17179869180},
    };
    for (const auto& c : cases) EXPECT_EQ(DibStride(c.bits, c.width), c.stride) << c.bits << " bits x " << c.width;
    for (std::uint32_t width = 0; width < 64; ++width) ASSERT_EQ(DibStride(24, width), testpix::Stride(width)) << width;
}

TEST(DecodeSizes, HostileSizesGiveNoRows) {
    std::vector<BYTE> data(64, 0x11), dst(64, kUnset);
    const struct {
        LONG width, height;
        WORD bits;
        DWORD compression;
    } cases[] = {
        {0, 1, 24, BI_RGB},          {1, 0, 24, BI_RGB},          {0, 0, 8, BI_RLE8},
        {1, INT_MIN, 24, BI_RGB},    {1, INT_MIN, 8, BI_RLE8},    {INT_MIN, 1, 24, BI_RGB},
        {INT_MAX, 1, 24, BI_RGB},    {INT_MAX, 1, 8, BI_RGB},     {INT_MAX, 1, 8, BI_RLE8},
        {0x40000000, 1, 32, BI_RGB}, {0x55555556, 1, 1, BI_RGB},  {INT_MAX, -1, 32, BI_BITFIELDS},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DecodeDibToRgb24(Format(c.width, c.height, c.bits, c.compression), data.data(), data.size(),
                                   dst.data()),
                  0u)
            << c.width << " x " << c.height << ", " << c.bits << " bits";
    }
    EXPECT_EQ(dst, std::vector<BYTE>(64, kUnset));
}

// A row that is addressable but longer than the data produces nothing and writes nothing.
TEST(DecodeSizes, HugeWidthShortDataGivesNoRows) {
    std::vector<BYTE> data(16, 0xFF), dst(16, kUnset);
    for (WORD bits : {1, 4, 8, 16, 24, 32})
        EXPECT_EQ(DecodeDibToRgb24(Format(0x20000000, 2, bits), data.data(), data.size(), dst.data()), 0u) << bits;
    EXPECT_EQ(dst, std::vector<BYTE>(16, kUnset));
}

TEST(DecodeSizes, NullBuffers) {
    std::vector<BYTE> data(4, 0), dst(4, kUnset);
    EXPECT_EQ(DecodeDibToRgb24(Format(1, 1, 24), data.data(), data.size(), nullptr), 0u);
    EXPECT_EQ(DecodeDibToRgb24(Format(1, 1, 24), nullptr, 4, dst.data()), 0u);
    EXPECT_EQ(DecodeDibToRgb24(Format(1, 1, 8, BI_RLE8), nullptr, 4, dst.data()), 0u);
    DibFormat noTable = Format(1, 1, 8);
    noTable.colors = nullptr;
    data[0] = 1;
    EXPECT_EQ(DecodeDibToRgb24(noTable, data.data(), data.size(), dst.data()), 1u);
    EXPECT_EQ(dst, (std::vector<BYTE>{0, 0, 0, kUnset}));
}

// A table longer than 256 entries is read only as far as the depth reaches.
TEST(DecodePalette, LongTableIsReadOnlyAsFarAsTheDepth) {
    std::vector<RGBQUAD> table(2, RGBQUAD{1, 2, 3, 0});
    DibFormat f = Format(2, 1, 1);
    f.colors = table.data();  // a block of exactly two entries, though colorCount says more
    f.colorCount = 100000;
    const BYTE data[4] = {0x40, 0, 0, 0};
    std::vector<BYTE> dst(8, kUnset);
    EXPECT_EQ(DecodeDibToRgb24(f, data, sizeof data, dst.data()), 1u);
    EXPECT_EQ(dst, (std::vector<BYTE>{1, 2, 3, 1, 2, 3, kUnset, kUnset}));
}

// Every 5-bit value scales as round(v x 255 / 31), and every 6-bit one as round(v x 255 / 63).
TEST(DecodeBitfields, ScalingOfEveryValue) {
    for (int v = 0; v < 64; ++v) {
        const WORD pixel = WORD(v << 5 | (v & 31));
        const BYTE data[4] = {BYTE(pixel), BYTE(pixel >> 8), 0, 0};
        DibFormat f = Format(1, 1, 16, BI_BITFIELDS);
        f.greenMask = 0x07E0;
        f.blueMask = 0x001F;
        std::vector<BYTE> dst(4, kUnset);
        ASSERT_EQ(DecodeDibToRgb24(f, data, sizeof data, dst.data()), 1u);
        EXPECT_EQ(dst[0], ((v & 31) * 255 * 2 + 31) / 62) << v;
        EXPECT_EQ(dst[1], (v * 255 * 2 + 63) / 126) << v;
        EXPECT_EQ(dst[2], 0) << v;
    }
}

// The fast paths against a plain per-pixel reading, over many sizes and both row orders.
TEST(DecodeDirect, MatchesPlainReading) {
    std::uint32_t state = 12345;
    auto next = [&] {
        state = state * 1103515245u + 12345u;
        return BYTE(state >> 16);
    };
    for (WORD bits : {8, 24, 32})
        for (LONG width : {1, 2, 3, 4, 5, 7, 8, 13})
            for (LONG height : {1, 3, -1, -3}) {
                const UINT rows = UINT(height < 0 ? -height : height);
                const UINT srcStride = UINT(DibStride(bits, UINT(width)));
                std::vector<BYTE> data(size_t(srcStride) * rows);
                for (BYTE& b : data) b = next();
                std::vector<BYTE> expected(testpix::Stride(UINT(width)) * rows, kUnset);
                for (UINT r = 0; r < rows; ++r)
                    for (UINT x = 0; x < UINT(width); ++x) {
                        const BYTE* s = &data[size_t(r) * srcStride + x * (bits / 8)];
                        BYTE* d = &expected[size_t(height < 0 ? rows - 1 - r : r) * testpix::Stride(UINT(width)) + 3 * x];
                        if (bits == 8) {
                            const RGBQUAD q = s[0] < 4 ? kColors[s[0]] : RGBQUAD{0, 0, 0, 0};
                            d[0] = q.rgbBlue, d[1] = q.rgbGreen, d[2] = q.rgbRed;
                        } else {
                            d[0] = s[0], d[1] = s[1], d[2] = s[2];
                        }
                    }
                std::vector<BYTE> dst(expected.size(), kUnset);
                ASSERT_EQ(DecodeDibToRgb24(Format(width, height, bits), data.data(), data.size(), dst.data()), rows);
                EXPECT_TRUE(testpix::SameBlock(expected, dst, UINT(width)))
                    << bits << " bits, " << width << " x " << height;
            }
}

}  // namespace
