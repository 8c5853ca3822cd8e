// Printing draws through the view onto a page: from the view's scroll position, one picture
// pixel per dot from the page's top-left corner, with the white fills sized by the window.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "platform/afx/qt/print_on.h"
#include "platform/win/seams.h"
#include "view_host.h"

namespace viewtest {
namespace {

constexpr QRgb kPaper = 0xFF808080u;

// The page after printing the host's view on it.
QImage PrintedPage(ViewHost& host, int pageW, int pageH) {
    QImage page(pageW, pageH, QImage::Format_RGB32);
    page.fill(kPaper);
    QPainter painter(&page);
    CPrintInfo info;
    PrintOn(*host.view, painter, info);
    return page;
}

// Checks the page: the picture from (px, py) over `drawn`, white over `white`, paper elsewhere.
testing::AssertionResult PageShows(const QImage& page, int width, int height, int px, int py, QRect drawn,
                                   QRegion white) {
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x) {
            QRgb expected = drawn.contains(x, y) ? PatternAt(x + px, y + py) : white.contains(QPoint(x, y)) ? 0xFFFFFFFFu : kPaper;
            if (page.pixel(x, y) != expected)
                return testing::AssertionFailure() << "first difference at (" << x << ", " << y << "): expected "
                                                   << std::hex << expected << ", got " << page.pixel(x, y) << " ("
                                                   << width << " x " << height << ")";
        }
    return testing::AssertionSuccess();
}

// Larger than the window: the whole picture reaches the page, not only the window's part.
TEST(PrintingTest, APictureLargerThanTheWindowIsPrintedWhole) {
    ViewHost host(500, 350, 300, 210);
    ASSERT_NE(host.view, nullptr);
    QImage page = PrintedPage(host, 640, 480);
    EXPECT_TRUE(PageShows(page, 500, 350, 0, 0, QRect(0, 0, 500, 350), QRegion()));
}

TEST(PrintingTest, PrintingStartsAtTheScrollPosition) {
    ViewHost host(500, 350, 300, 210);
    ASSERT_NE(host.view, nullptr);
    host.view->OnHScroll(SB_THUMBPOSITION, 40, nullptr);
    host.view->OnVScroll(SB_THUMBPOSITION, 30, nullptr);
    Settle();
    QImage page = PrintedPage(host, 640, 480);
    EXPECT_TRUE(PageShows(page, 500, 350, 40, 30, QRect(0, 0, 460, 320), QRegion()));
}

// Smaller than the window: the white bands reach as far as the window's client area.
TEST(PrintingTest, ASmallPictureIsBandedWhiteToTheWindowsSize) {
    ViewHost host(120, 80, 300, 210);
    ASSERT_NE(host.view, nullptr);
    QImage page = PrintedPage(host, 640, 480);
    QRegion white = QRegion(120, 0, 180, 80) + QRegion(0, 80, 300, 130);
    EXPECT_TRUE(PageShows(page, 120, 80, 0, 0, QRect(0, 0, 120, 80), white));
}

TEST(PrintingTest, AnEmptyDocumentPrintsTheWindowsSizeWhite) {
    ViewHost host(0, 0, 300, 210);
    ASSERT_NE(host.view, nullptr);
    const seams::Live before = seams::LiveObjects();
    QImage page = PrintedPage(host, 640, 480);
    EXPECT_TRUE(PageShows(page, 0, 0, 0, 0, QRect(), QRegion(0, 0, 300, 210)));
    EXPECT_EQ(seams::LiveObjects(), before);
}

}  // namespace
}  // namespace viewtest
