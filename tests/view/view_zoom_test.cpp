// The view at each zoom: the screen's pixels against a model of the picture, the zoom commands,
// the fit, the wheel, the middle button's drag, the thumb at the far end of a very wide picture,
// and printing, which stays at one image pixel per dot.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>
#include <QWidget>

#include <cmath>

#include "platform/afx/qt/print_on.h"
#include "platform/win/window.h"
#include "resources/resource_ids.h"
#include "support/scroll_bar_input.h"
#include "support/zoom_model.h"
#include "view/zoom.h"
#include "view_host.h"

namespace viewtest {
namespace {

std::uint32_t ZoomedPatternAt(int step, int width, int height, std::int64_t sx, std::int64_t sy) {
    return testzoom::ZoomedColour(step, width, height, sx, sy, PatternAt);
}

testing::AssertionResult ShowsZoomed(const QImage& shown, int step, int width, int height, int px, int py) {
    if (shown.isNull()) return testing::AssertionFailure() << "nothing was shown";
    const std::int64_t zw = ZoomedExtent(width, step), zh = ZoomedExtent(height, step);
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x) {
            const bool inside = x + px < zw && y + py < zh;
            const std::uint32_t expected = inside ? ZoomedPatternAt(step, width, height, x + px, y + py) : 0xFFFFFFFFu;
            if (shown.pixel(x, y) != expected)
                return testing::AssertionFailure() << "step " << step << ": first difference at (" << x << ", " << y
                                                   << "): expected " << std::hex << expected << ", got "
                                                   << shown.pixel(x, y);
        }
    return testing::AssertionSuccess();
}

void Command(ViewHost& host, UINT id, int times = 1) {
    for (int i = 0; i < times; ++i) EXPECT_TRUE(host.view->OnCmdMsg(id, nullptr));
    Settle();
}

// From 1:1 down to 1/16 and up to 16 a step at a time, each step scrolled off its corner so that
// partial pixels at both ends of the window show.
TEST(ZoomViewTest, EveryStepShowsTheModelsPixels) {
    ViewHost host(500, 350, 300, 210);
    ASSERT_NE(host.view, nullptr);
    for (UINT id : {ID_VIEW_ZOOM_OUT, ID_VIEW_ZOOM_IN}) {
        Command(host, ID_VIEW_ZOOM_ACTUAL);
        for (;;) {
            const int before = host.view->Mapping().step;
            Command(host, id);
            const int step = host.view->Mapping().step;
            if (step == before) break;
            host.view->OnHScroll(SB_THUMBPOSITION, UINT(host.view->m_hsi.nMax / 3 + 1), nullptr);
            host.view->OnVScroll(SB_THUMBPOSITION, UINT(host.view->m_vsi.nMax / 2 + 1), nullptr);
            Settle();
            EXPECT_TRUE(ShowsZoomed(host.Shown(), step, 500, 350, host.view->m_hsi.nPos, host.view->m_vsi.nPos));
            EXPECT_EQ(host.view->m_hsi.nMax, std::max<std::int64_t>(ZoomedExtent(500, step) - host.Client().width(), 0));
        }
        EXPECT_EQ(host.view->Mapping().step, id == ID_VIEW_ZOOM_OUT ? 0 : kZoomStepCount - 1);
    }
}

// After an effect the reduced copy is made again: the window shows the new pixels.
TEST(ZoomViewTest, AReducedViewShowsAChangeOfThePicture) {
    ViewHost host(500, 350, 300, 210);
    ASSERT_NE(host.view, nullptr);
    Command(host, ID_VIEW_ZOOM_OUT, 2);  // 1/2, from the copy
    ASSERT_TRUE(ShowsZoomed(host.Shown(), 4, 500, 350, 0, 0));
    EXPECT_TRUE(host.doc.OnCmdMsg(ID_FLIP, nullptr));
    EXPECT_TRUE(host.doc.OnCmdMsg(ID_FLIP, nullptr));
    EXPECT_TRUE(host.doc.OnCmdMsg(ID_NEGATIVE, nullptr));
    Settle();
    const QImage shown = host.Shown();
    // The negative of the mean is the mean of the negatives, to within the rounding.
    for (int y = 0; y < 175; y += 7)
        for (int x = 0; x < 250; x += 7) {
            const std::uint32_t want = ZoomedPatternAt(4, 500, 350, x, y), got = shown.pixel(x, y);
            for (int k = 0; k < 3; ++k) {
                const int diff = int((got >> (8 * k)) & 255) - (255 - int((want >> (8 * k)) & 255));
                ASSERT_LE(std::abs(diff), 1) << x << ", " << y;
            }
        }
}

// The point at the window's centre stays there, and 1:1 comes back to one image pixel per
// device pixel.
TEST(ZoomViewTest, StepsKeepTheCentreAndOneToOneComesBack) {
    ViewHost host(900, 600, 300, 210);
    ASSERT_NE(host.view, nullptr);
    host.view->OnHScroll(SB_THUMBPOSITION, 200, nullptr);
    host.view->OnVScroll(SB_THUMBPOSITION, 100, nullptr);
    Settle();
    std::int64_t ix, iy;
    const int cx = host.view->m_cxClient / 2, cy = host.view->m_cyClient / 2;
    host.view->Mapping().ImageFromWindow(cx, cy, &ix, &iy);
    Command(host, ID_VIEW_ZOOM_IN, 2);
    std::int64_t zx, zy;
    host.view->Mapping().ImageFromWindow(cx, cy, &zx, &zy);
    EXPECT_NEAR(double(zx), double(ix), 1.0);
    EXPECT_NEAR(double(zy), double(iy), 1.0);
    Command(host, ID_VIEW_ZOOM_ACTUAL);
    EXPECT_EQ(host.view->Mapping().step, kActualSize);
    EXPECT_TRUE(ShowsPicture(host.Shown(), 900, 600, host.view->m_hsi.nPos, host.view->m_vsi.nPos));
}

TEST(ZoomViewTest, FitShowsTheWholePictureAndFollowsTheWindowsSize) {
    ViewHost host(1200, 800, 300, 210);
    ASSERT_NE(host.view, nullptr);
    Command(host, ID_VIEW_ZOOM_FIT);
    WaitFor([&] { return !host.BarShown(SB_HORZ) && !host.BarShown(SB_VERT); });
    Settle();
    const int step = host.view->Mapping().step;
    EXPECT_EQ(step, FitStep(1200, 800, host.Client().width(), host.Client().height()));
    EXPECT_LT(step, kActualSize);
    EXPECT_TRUE(ShowsZoomed(host.Shown(), step, 1200, 800, 0, 0));

    host.Resize(600, 420);
    Settle();
    EXPECT_GT(host.view->Mapping().step, step);
    EXPECT_EQ(host.view->Mapping().step, FitStep(1200, 800, host.Client().width(), host.Client().height()));
    EXPECT_TRUE(ShowsZoomed(host.Shown(), host.view->Mapping().step, 1200, 800, 0, 0));
}

void Wheel(QWidget* widget, QPoint at, QPoint angle, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWheelEvent event(QPointF(at), QPointF(widget->mapToGlobal(at)), QPoint(), angle, Qt::NoButton, modifiers,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(widget, &event);
    Settle();
}

// A notch scrolls the desktop's lines; Shift and a sideways wheel scroll across; a touchpad's
// small turns add up to the same distance.
TEST(ZoomViewTest, TheWheelScrollsByTheDesktopsLines) {
    ViewHost host(3000, 3000, 300, 210);
    ASSERT_NE(host.view, nullptr);
    QWidget* widget = host.view->Widget();
    const int notch = int(GetWheelScrollLines()) * 20;
    ASSERT_GT(notch, 0);
    Wheel(widget, QPoint(50, 50), QPoint(0, -120));
    EXPECT_EQ(host.view->m_vsi.nPos, notch);
    Wheel(widget, QPoint(50, 50), QPoint(0, -120), Qt::ShiftModifier);
    EXPECT_EQ(host.view->m_hsi.nPos, notch);
    Wheel(widget, QPoint(50, 50), QPoint(-120, 0));
    EXPECT_EQ(host.view->m_hsi.nPos, 2 * notch);
    for (int i = 0; i < 8; ++i) Wheel(widget, QPoint(50, 50), QPoint(0, 15));
    EXPECT_EQ(host.view->m_vsi.nPos, 0);
    Wheel(widget, QPoint(50, 50), QPoint(0, 120));
    EXPECT_EQ(host.view->m_vsi.nPos, 0);
    EXPECT_TRUE(ShowsPicture(host.Shown(), 3000, 3000, host.view->m_hsi.nPos, 0));
}

// Ctrl+wheel zooms a step a notch, keeping the image pixel under the pointer under it.
TEST(ZoomViewTest, CtrlWheelZoomsAboutThePointer) {
    ViewHost host(900, 600, 300, 210);
    ASSERT_NE(host.view, nullptr);
    QWidget* widget = host.view->Widget();
    const QPoint at(40, 30);
    const qreal ratio = host.Ratio();
    const std::int64_t dx = std::int64_t(at.x() * ratio), dy = std::int64_t(at.y() * ratio);
    std::int64_t ix, iy, zx, zy;
    host.view->Mapping().ImageFromWindow(dx, dy, &ix, &iy);
    Wheel(widget, at, QPoint(0, 120), Qt::ControlModifier);
    EXPECT_EQ(host.view->Mapping().step, kActualSize + 1);
    host.view->Mapping().ImageFromWindow(dx, dy, &zx, &zy);
    EXPECT_EQ(zx, ix);
    EXPECT_EQ(zy, iy);
    Wheel(widget, at, QPoint(0, -240), Qt::ControlModifier);
    EXPECT_EQ(host.view->Mapping().step, kActualSize - 1);
    EXPECT_TRUE(ShowsZoomed(host.Shown(), kActualSize - 1, 900, 600, host.view->m_hsi.nPos, host.view->m_vsi.nPos));
}

void Mouse(QWidget* widget, QEvent::Type type, QPoint at, Qt::MouseButtons held) {
    QMouseEvent event(type, QPointF(at), QPointF(widget->mapToGlobal(at)), Qt::MiddleButton, held, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
    Settle();
}

// The picture follows the pointer while the middle button is held, and stops at the range's ends.
TEST(ZoomViewTest, TheMiddleButtonDragsThePicture) {
    ViewHost host(900, 600, 300, 210);
    ASSERT_NE(host.view, nullptr);
    host.view->OnHScroll(SB_THUMBPOSITION, 100, nullptr);
    host.view->OnVScroll(SB_THUMBPOSITION, 100, nullptr);
    Settle();
    QWidget* widget = host.view->Widget();
    const qreal ratio = host.Ratio();
    Mouse(widget, QEvent::MouseButtonPress, QPoint(150, 100), Qt::MiddleButton);
    Mouse(widget, QEvent::MouseMove, QPoint(130, 90), Qt::MiddleButton);
    // The pointer's places in device pixels, as the view is told them.
    const auto device = [ratio](int logical) { return int(std::floor(logical * ratio)); };
    EXPECT_EQ(host.view->m_hsi.nPos, 100 + device(150) - device(130));
    EXPECT_EQ(host.view->m_vsi.nPos, 100 + device(100) - device(90));
    Mouse(widget, QEvent::MouseMove, QPoint(150 + 200, 100 + 200), Qt::MiddleButton);
    EXPECT_EQ(host.view->m_hsi.nPos, 0);
    EXPECT_EQ(host.view->m_vsi.nPos, 0);
    Mouse(widget, QEvent::MouseButtonRelease, QPoint(0, 0), Qt::NoButton);
    Mouse(widget, QEvent::MouseMove, QPoint(100, 100), Qt::NoButton);
    EXPECT_EQ(host.view->m_hsi.nPos, 0);
    EXPECT_TRUE(ShowsPicture(host.Shown(), 900, 600, 0, 0));
}

// The thumb's range is not cut to 16 bits at any zoom: dragged to the right end, it shows the
// picture's last column at the window's right edge.
TEST(ZoomViewTest, TheThumbReachesTheRightEndOfAVeryWidePicture) {
    ViewHost host(70000, 30, 300, 210);
    ASSERT_NE(host.view, nullptr);
    for (int zoomIn : {0, 1, 2}) {
        Command(host, ID_VIEW_ZOOM_ACTUAL);
        Command(host, ID_VIEW_ZOOM_IN, zoomIn);
        Settle();
        QScrollBar* bar = host.Bar(SB_HORZ);
        ASSERT_TRUE(host.BarShown(SB_HORZ));
        const QRect thumb = testgui::PartRect(bar, QStyle::SC_ScrollBarSlider);
        testgui::Press(bar, thumb.center());
        testgui::Drag(bar, QPoint(bar->width() + 50, thumb.center().y()));
        testgui::Release(bar, QPoint(bar->width() + 50, thumb.center().y()));
        Settle();
        const int step = host.view->Mapping().step;
        EXPECT_EQ(host.view->m_hsi.nMax, ZoomedExtent(70000, step) - host.Client().width());
        EXPECT_EQ(host.view->m_hsi.nPos, host.view->m_hsi.nMax);
        std::int64_t last, row;
        host.view->Mapping().ImageFromWindow(host.Client().width() - 1, 0, &last, &row);
        EXPECT_EQ(last, 69999);
        EXPECT_TRUE(ShowsZoomed(host.Shown(), step, 70000, 30, host.view->m_hsi.nPos, 0));
    }
}

// The page takes one image pixel per dot whatever the zoom, from the image point at the
// window's corner, and the window keeps its zoom and scroll position.
TEST(ZoomViewTest, PrintingIgnoresTheZoom) {
    ViewHost host(500, 350, 300, 210);
    ASSERT_NE(host.view, nullptr);
    for (UINT id : {ID_VIEW_ZOOM_IN, ID_VIEW_ZOOM_OUT}) {
        Command(host, ID_VIEW_ZOOM_ACTUAL);
        host.view->OnHScroll(SB_THUMBPOSITION, 60, nullptr);
        host.view->OnVScroll(SB_THUMBPOSITION, 40, nullptr);
        Settle();
        Command(host, id);
        const ViewMapping before = host.view->Mapping();
        std::int64_t ix, iy;
        before.ImageFromWindow(0, 0, &ix, &iy);
        QImage page(640, 480, QImage::Format_RGB32);
        page.fill(0xFF808080u);
        {
            QPainter painter(&page);
            CPrintInfo info;
            PrintOn(*host.view, painter, info);
        }
        for (int y = 0; y < 350 - iy; y += 5)
            for (int x = 0; x < 500 - ix; x += 5)
                ASSERT_EQ(page.pixel(x, y), PatternAt(int(x + ix), int(y + iy))) << x << ", " << y;
        EXPECT_EQ(host.view->Mapping().step, before.step);
        EXPECT_EQ(host.view->m_hsi.nPos, before.scrollX);
        EXPECT_EQ(host.view->m_vsi.nPos, before.scrollY);
    }
}

}  // namespace
}  // namespace viewtest
