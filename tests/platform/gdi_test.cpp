#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/win/clipboard.h"
#include "platform/win/gdi.h"
#include "platform/win/memory.h"
#include "platform/win/seams.h"
#include "platform/win/surface.h"
#include "support/pixels.h"

namespace {

BITMAPINFO Header24(LONG w, LONG h) {
    BITMAPINFO info{};
    info.bmiHeader = {40, w, h, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
    return info;
}

class Gdi : public testing::Test {
protected:
    void SetUp() override { before_ = seams::LiveObjects(); }
    void TearDown() override { EXPECT_EQ(seams::LiveObjects(), before_) << seams::Describe(seams::LiveObjects()); }
    seams::Live before_;
};

TEST_F(Gdi, RowsSurviveTheTripThroughAScreenBitmapExactly) {
    for (auto [w, h] : {std::pair{1, 1}, {5, 3}, {8, 2}, {13, 7}}) {
        const auto block = testpix::RandomBlock(w, h, w * h, 0);
        HDC dc = CreateCompatibleDC(nullptr);
        HBITMAP bitmap = CreateCompatibleBitmap(dc, w, h);
        BITMAPINFO info = Header24(w, h);
        EXPECT_EQ(SetDIBits(dc, bitmap, 0, h, block.data(), &info, DIB_RGB_COLORS), h);
        std::vector<std::uint8_t> back(block.size(), 0);
        EXPECT_EQ(GetDIBits(dc, bitmap, 0, h, back.data(), &info, DIB_RGB_COLORS), h);
        EXPECT_TRUE(testpix::SameBlock(block, back, w));
        // Its top row, as the screen holds it, is the block's last row.
        const BitmapPixels* pixels = PixelsOfBitmap(bitmap);
        std::uint32_t first = 0;
        pixels->ReadRow(0, 0, 1, &first);
        const std::uint8_t* top = block.data() + std::size_t(h - 1) * testpix::Stride(w);
        EXPECT_EQ(first, 0xFF000000u | top[2] << 16 | top[1] << 8 | top[0]);
        DeleteObject(bitmap);
        DeleteDC(dc);
    }
}

TEST_F(Gdi, ABitmapTakesItsOwnCopyBeforeTheBlockItBorrowsIsFreed) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, 12);
    auto* bits = static_cast<BYTE*>(GlobalLock(block));
    bits[0] = 10, bits[1] = 20, bits[2] = 30;
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(dc, 1, 3);
    BITMAPINFO info = Header24(1, 3);
    ASSERT_EQ(SetDIBits(dc, bitmap, 0, 3, bits, &info, DIB_RGB_COLORS), 3);
    GlobalUnlock(block);
    GlobalFree(block);
    std::uint32_t bottom = 0;
    PixelsOfBitmap(bitmap)->ReadRow(0, 2, 1, &bottom);
    EXPECT_EQ(bottom, 0xFF1E140Au);
    DeleteObject(bitmap);
    DeleteDC(dc);
}

// Only rows that a locked block holds are borrowed; rows anywhere else may be gone as soon as
// SetDIBits returns (under AddressSanitizer a later read through a kept pointer stops the test).
TEST_F(Gdi, RowsOutsideALockedBlockAreCopiedBeforeSetDIBitsReturns) {
    constexpr int w = 5, h = 3;
    const auto expected = testpix::RandomBlock(w, h, 9, 0);
    enum class Home { Vector, UnlockedBlock, LockedBlock };
    for (Home home : {Home::Vector, Home::UnlockedBlock, Home::LockedBlock}) {
        HDC dc = CreateCompatibleDC(nullptr);
        HBITMAP bitmap = CreateCompatibleBitmap(dc, w, h);
        BITMAPINFO info = Header24(w, h);
        HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, expected.size());
        auto* inBlock = static_cast<BYTE*>(GlobalLock(block));
        std::memcpy(inBlock, expected.data(), expected.size());
        if (home == Home::UnlockedBlock) GlobalUnlock(block);
        if (home == Home::Vector) {
            auto rows = std::make_unique<std::vector<std::uint8_t>>(expected);
            ASSERT_EQ(SetDIBits(dc, bitmap, 0, h, rows->data(), &info, DIB_RGB_COLORS), h);
            std::fill(rows->begin(), rows->end(), 0x55);
        } else {
            ASSERT_EQ(SetDIBits(dc, bitmap, 0, h, inBlock, &info, DIB_RGB_COLORS), h);
        }
        EXPECT_EQ(PixelsOfBitmap(bitmap)->Rows() == nullptr, home == Home::LockedBlock) << int(home);
        if (home == Home::LockedBlock) GlobalUnlock(block);
        GlobalFree(block);
        std::vector<std::uint8_t> back(expected.size(), 0);
        EXPECT_EQ(GetDIBits(dc, bitmap, 0, h, back.data(), &info, DIB_RGB_COLORS), h);
        EXPECT_TRUE(testpix::SameBlock(expected, back, w)) << int(home);
        DeleteObject(bitmap);
        DeleteDC(dc);
    }
}

TEST_F(Gdi, SetDIBitsTakesOnlyBottomUpTwentyFourBitRows) {
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(dc, 2, 2);
    std::vector<std::uint8_t> rows(64, 0x40);
    for (auto [bits, height] : {std::pair<WORD, LONG>{8, 2}, {16, 2}, {32, 2}, {24, -2}}) {
        BITMAPINFO info = Header24(2, height);
        info.bmiHeader.biBitCount = bits;
        EXPECT_EQ(SetDIBits(dc, bitmap, 0, 2, rows.data(), &info, DIB_RGB_COLORS), 0) << bits << " bits, " << height;
    }
    std::uint32_t row[2] = {1, 1};
    PixelsOfBitmap(bitmap)->ReadRow(0, 0, 2, row);
    EXPECT_EQ(row[0], 0u);
    EXPECT_EQ(row[1], 0u);
    DeleteObject(bitmap);
    DeleteDC(dc);
}

TEST_F(Gdi, SelectedBitmapsCannotBeDeletedAndStaleHandlesDoNoHarm) {
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(dc, 2, 2);
    HGDIOBJ stock = SelectObject(dc, bitmap);
    ASSERT_NE(stock, nullptr);
    EXPECT_FALSE(DeleteObject(bitmap));
    EXPECT_EQ(SelectObject(dc, stock), bitmap);
    EXPECT_TRUE(DeleteObject(bitmap));
    EXPECT_FALSE(DeleteObject(bitmap));
    BITMAP record{};
    EXPECT_EQ(GetObject(bitmap, sizeof record, &record), 0);
    EXPECT_TRUE(DeleteDC(dc));
    EXPECT_FALSE(DeleteDC(dc));
    EXPECT_EQ(SelectObject(dc, stock), nullptr);
}

TEST_F(Gdi, BitmapsOfNoSizeOrBeyondTheBlockArithmeticAreRefused) {
    EXPECT_EQ(CreateCompatibleBitmap(nullptr, 0, 5), nullptr);
    EXPECT_EQ(CreateCompatibleBitmap(nullptr, -3, 5), nullptr);
    EXPECT_EQ(CreateCompatibleBitmap(nullptr, 40000, 40000), nullptr);
    // A row's bytes must fit the record's 32-bit width in bytes.
    EXPECT_EQ(CreateCompatibleBitmap(nullptr, INT32_MAX / 4 + 1, 1), nullptr);
    HBITMAP widest = CreateCompatibleBitmap(nullptr, INT32_MAX / 4, 1);
    ASSERT_NE(widest, nullptr);
    BITMAP record{};
    ASSERT_NE(GetObject(widest, sizeof record, &record), 0);
    EXPECT_EQ(record.bmWidthBytes, INT32_MAX / 4 * 4);
    DeleteObject(widest);
}

TEST_F(Gdi, FillsAndTransfersBetweenBitmapsStayInside) {
    HDC a = CreateCompatibleDC(nullptr), b = CreateCompatibleDC(nullptr);
    HBITMAP from = CreateCompatibleBitmap(a, 4, 4), to = CreateCompatibleBitmap(b, 3, 3);
    HGDIOBJ oldA = SelectObject(a, from), oldB = SelectObject(b, to);
    EXPECT_TRUE(PatBlt(a, 1, 1, 1, 1, WHITENESS));
    EXPECT_TRUE(PatBlt(a, 3, 3, 10, 10, WHITENESS));  // cut at the bitmap's edge
    EXPECT_TRUE(PatBlt(b, 2, 0, -2, 3, WHITENESS));   // a negative extent paints nothing
    EXPECT_TRUE(BitBlt(b, -1, -1, 5, 5, a, 0, 0, SRCCOPY));
    constexpr std::uint32_t W = 0xFFFFFFFFu, K = 0;  // a new bitmap is zero
    const std::uint32_t expected[3][3] = {{W, K, K}, {K, K, K}, {K, K, W}};
    for (int y = 0; y < 3; ++y) {
        std::uint32_t row[3];
        PixelsOfBitmap(to)->ReadRow(0, y, 3, row);
        for (int x = 0; x < 3; ++x) EXPECT_EQ(row[x], expected[y][x]) << x << ", " << y;
    }
    SelectObject(a, oldA);
    SelectObject(b, oldB);
    DeleteObject(from);
    DeleteObject(to);
    DeleteDC(a);
    DeleteDC(b);
}

TEST_F(Gdi, ADeferredBitmapIsMadeOnFirstUseAndOnlyThen) {
    int made = 0;
    HBITMAP deferred = CreateDeferredBitmap([&] {
        ++made;
        std::uint32_t* rows = nullptr;
        HBITMAP b = CreateBitmapWithRows(2, 1, &rows);
        rows[0] = 0xFF112233u;
        return b;
    });
    EXPECT_EQ(made, 0);
    BITMAP record{};
    ASSERT_EQ(GetObject(deferred, sizeof record, &record), int(sizeof record));
    EXPECT_EQ(record.bmWidth, 2);
    GetObject(deferred, sizeof record, &record);
    EXPECT_EQ(made, 1);
    DeleteObject(deferred);

    HBITMAP failing = CreateDeferredBitmap([] { return HBITMAP(nullptr); });
    EXPECT_EQ(GetObject(failing, sizeof record, &record), 0);
    EXPECT_FALSE(DeleteObject(failing));
    HBITMAP unused = CreateDeferredBitmap([&] { return ++made, HBITMAP(nullptr); });
    EXPECT_TRUE(DeleteObject(unused));
    EXPECT_EQ(made, 1);
}

TEST_F(Gdi, ABitmapHandedToTheClipboardIsTheClipboardsFromThenOn) {
    HBITMAP bitmap = CreateCompatibleBitmap(nullptr, 3, 2);
    ASSERT_TRUE(OpenClipboard(nullptr));
    EXPECT_FALSE(OpenClipboard(nullptr));  // already open
    EmptyClipboard();
    EXPECT_EQ(SetClipboardData(CF_BITMAP, bitmap), bitmap);
    EXPECT_EQ(seams::LiveObjects().bitmaps, before_.bitmaps);
    EXPECT_FALSE(DeleteObject(bitmap));
    CloseClipboard();
    ASSERT_TRUE(OpenClipboard(nullptr));
    auto got = static_cast<HBITMAP>(GetClipboardData(CF_BITMAP));
    BITMAP record{};
    ASSERT_EQ(GetObject(got, sizeof record, &record), int(sizeof record));
    EXPECT_EQ(record.bmWidth, 3);
    EXPECT_EQ(record.bmHeight, 2);
    EmptyClipboard();
    CloseClipboard();
    EXPECT_EQ(GetObject(got, sizeof record, &record), 0);
}

}  // namespace
