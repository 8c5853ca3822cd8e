// Block transfers and white fills onto a painter: what lands inside the clip box, converted
// from a bitmap's own rows or from the 24-bit rows it borrows.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <algorithm>

#include "platform/win/gdi.h"
#include "platform/win/memory.h"
#include "platform/win/qt/painter_surface.h"
#include "platform/win/seams.h"
#include "platform/win/surface.h"
#include "support/pixels.h"

namespace {

constexpr QRgb kBackground = 0xFF123456u;
constexpr int kW = 7, kH = 5;  // an odd width, so the 24-bit rows are padded

// Picture pixel (x, y), y from the top.
QRgb Colour(int x, int y) { return 0xFF000000u | QRgb(x * 30) << 16 | QRgb(y * 40) << 8 | QRgb(x + y); }

struct Source {
    HDC dc = nullptr;
    HBITMAP bitmap = nullptr;
    HGDIOBJ previous = nullptr;
    HGLOBAL block = nullptr;  // holds the borrowed 24-bit rows, bottom row first, locked as a document keeps its own
};

// A memory context holding a kW x kH bitmap of Colour, with its own rows or borrowing 24-bit ones.
Source MakeSource(bool borrowed) {
    Source s;
    HDC screen = CreateScreenDC();
    s.dc = CreateCompatibleDC(screen);
    DeleteDC(screen);
    if (borrowed) {
        const std::size_t stride = testpix::Stride(kW);
        s.block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, stride * kH);
        auto* rows = static_cast<BYTE*>(GlobalLock(s.block));
        std::fill_n(rows, stride * kH, BYTE(0xEE));
        for (int row = 0; row < kH; ++row)
            for (int x = 0; x < kW; ++x) {
                QRgb c = Colour(x, kH - 1 - row);
                BYTE* p = &rows[std::size_t(row) * stride + std::size_t(x) * 3];
                p[0] = BYTE(qBlue(c));
                p[1] = BYTE(qGreen(c));
                p[2] = BYTE(qRed(c));
            }
        s.bitmap = CreateCompatibleBitmap(s.dc, kW, kH);
        BITMAPINFO info{};
        info.bmiHeader = {sizeof(BITMAPINFOHEADER), kW, kH, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
        EXPECT_EQ(SetDIBits(s.dc, s.bitmap, 0, kH, rows, &info, DIB_RGB_COLORS), kH);
        EXPECT_EQ(PixelsOfBitmap(s.bitmap)->Rows(), nullptr);
    } else {
        std::uint32_t* rows = nullptr;
        s.bitmap = CreateBitmapWithRows(kW, kH, &rows);
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) rows[y * kW + x] = Colour(x, y);
        EXPECT_NE(PixelsOfBitmap(s.bitmap)->Rows(), nullptr);
    }
    s.previous = SelectObject(s.dc, s.bitmap);
    return s;
}

void Free(Source& s) {
    SelectObject(s.dc, s.previous);
    DeleteObject(s.bitmap);
    DeleteDC(s.dc);
    GlobalUnlock(s.block);
    GlobalFree(s.block);
}

class PainterSurfaceTest : public testing::TestWithParam<bool> {};

TEST_P(PainterSurfaceTest, ABlockTransferReachesOnlyTheClipBox) {
    const seams::Live before = seams::LiveObjects();
    Source source = MakeSource(GetParam());
    QImage target(20, 16, QImage::Format_RGB32);
    target.fill(kBackground);
    const QRect clip(3, 2, 6, 4);
    {
        QPainter painter(&target);
        PainterSurface surface(painter, QPoint(0, 0), clip);
        HDC dc = CreateSurfaceDC(&surface);
        // From source (1, 1), the whole bitmap's extent, to (2, 1): clipped by the bitmap and the box.
        EXPECT_TRUE(BitBlt(dc, 2, 1, kW, kH, source.dc, 1, 1, SRCCOPY));
        DeleteDC(dc);
    }
    for (int y = 0; y < target.height(); ++y)
        for (int x = 0; x < target.width(); ++x) {
            const int sx = x - 2 + 1, sy = y - 1 + 1;
            const bool drawn = clip.contains(x, y) && sx < kW && sy < kH;
            ASSERT_EQ(target.pixel(x, y), drawn ? Colour(sx, sy) : kBackground) << "at (" << x << ", " << y << ")";
        }
    Free(source);
    EXPECT_EQ(seams::LiveObjects(), before);
}

INSTANTIATE_TEST_SUITE_P(Rows, PainterSurfaceTest, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "Borrowed" : "Own"; });

// A painter whose device has more than one pixel per unit still copies pixel for pixel, from
// the origin given in device pixels.
class PainterSurfaceRatioTest : public testing::TestWithParam<qreal> {};

TEST_P(PainterSurfaceRatioTest, DrawsOneBitmapPixelPerDevicePixel) {
    Source source = MakeSource(true);
    QImage target(24, 20, QImage::Format_RGB32);
    target.fill(kBackground);
    target.setDevicePixelRatio(GetParam());
    const QPoint origin(3, 2);
    {
        QPainter painter(&target);
        // A widget's painter stands at its place in the window, in logical units.
        painter.translate(1.5, 0.5);
        {
            PainterSurface surface(painter, origin, QRect(0, 0, 12, 9));
            HDC dc = CreateSurfaceDC(&surface);
            EXPECT_TRUE(BitBlt(dc, 1, 1, kW, kH, source.dc, 0, 0, SRCCOPY));
            EXPECT_TRUE(PatBlt(dc, 0, 0, 1, 9, WHITENESS));
            DeleteDC(dc);
        }
        EXPECT_EQ(painter.worldTransform(), QTransform::fromTranslate(1.5, 0.5));
        EXPECT_FALSE(painter.hasClipping());
    }
    for (int y = 0; y < target.height(); ++y)
        for (int x = 0; x < target.width(); ++x) {
            const int cx = x - origin.x(), cy = y - origin.y();
            QRgb expected = kBackground;
            if (cx == 0 && cy >= 0 && cy < 9)
                expected = 0xFFFFFFFFu;
            else if (cx >= 1 && cx <= kW && cy >= 1 && cy <= kH)
                expected = Colour(cx - 1, cy - 1);
            ASSERT_EQ(target.pixel(x, y), expected) << "at (" << x << ", " << y << ")";
        }
    Free(source);
}

INSTANTIATE_TEST_SUITE_P(Ratios, PainterSurfaceRatioTest, testing::Values(1.0, 1.25, 1.5, 2.0, 3.0),
                         [](const testing::TestParamInfo<qreal>& info) {
                             return "Ratio" + std::to_string(int(info.param * 100));
                         });

TEST(PainterSurfaceFillTest, AWhiteFillReachesOnlyTheClipBoxAndANegativeOneNothing) {
    QImage target(10, 8, QImage::Format_RGB32);
    target.fill(kBackground);
    const QRect clip(2, 2, 5, 4);
    {
        QPainter painter(&target);
        PainterSurface surface(painter, QPoint(0, 0), clip);
        HDC dc = CreateSurfaceDC(&surface);
        EXPECT_TRUE(PatBlt(dc, 0, 0, 4, 100, WHITENESS));
        EXPECT_TRUE(PatBlt(dc, 9, 0, -5, 8, WHITENESS));
        DeleteDC(dc);
    }
    for (int y = 0; y < target.height(); ++y)
        for (int x = 0; x < target.width(); ++x) {
            const bool white = clip.contains(x, y) && x < 4;
            ASSERT_EQ(target.pixel(x, y), white ? 0xFFFFFFFFu : kBackground) << "at (" << x << ", " << y << ")";
        }
}

}  // namespace
