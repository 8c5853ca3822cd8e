// A window moved to a screen of another device-pixel ratio: its client area has another size in
// device pixels, and its next draw refits the ranges to it.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include "view_host.h"

namespace viewtest {
namespace {

QScreen* ScreenOfAnotherRatio(qreal ratio) {
    for (QScreen* screen : QGuiApplication::screens())
        if (screen->devicePixelRatio() != ratio) return screen;
    return nullptr;
}

// Moves the host's window to `screen` and waits until its view has drawn there.
void MoveTo(ViewHost& host, QScreen* screen) {
    QWidget* top = host.frame.Widget();
    host.view->draws = 0;
    top->windowHandle()->setScreen(screen);
    top->move(screen->geometry().topLeft());
    WaitFor([&] { return host.Ratio() == screen->devicePixelRatio() && host.view->draws > 0; });
}

TEST(ScreenMoveTest, AMoveToAScreenOfAnotherRatioRefitsTheRanges) {
    const qreal first = QGuiApplication::primaryScreen()->devicePixelRatio();
    QScreen* other = ScreenOfAnotherRatio(first);
    if (other == nullptr) GTEST_SKIP() << "needs two screens of different device-pixel ratios, as view_two_screens has";
    ViewHost host(1200, 900, 300, 210);
    ASSERT_NE(host.view, nullptr);
    const QSize logical = host.view->Widget()->size();
    host.view->OnHScroll(SB_THUMBPOSITION, UINT(host.view->m_hsi.nMax), nullptr);
    host.view->OnVScroll(SB_THUMBPOSITION, UINT(host.view->m_vsi.nMax), nullptr);
    Settle();

    MoveTo(host, other);
    ASSERT_EQ(host.Ratio(), other->devicePixelRatio());
    EXPECT_EQ(host.view->Widget()->size(), logical);
    EXPECT_EQ(host.Client().width(), host.view->m_cxClient);
    EXPECT_EQ(host.view->sized, host.Client());
    EXPECT_GT(host.Client().width(), 300);
    EXPECT_EQ(host.view->m_hsi.nMax, 1200 - host.Client().width());
    EXPECT_EQ(host.view->m_vsi.nMax, 900 - host.Client().height());
    EXPECT_EQ(host.view->m_hsi.nPos, host.view->m_hsi.nMax);
    EXPECT_EQ(host.view->m_vsi.nPos, host.view->m_vsi.nMax);
    EXPECT_TRUE(ShowsPicture(host.Shown(), 1200, 900, host.view->m_hsi.nPos, host.view->m_vsi.nPos));

    MoveTo(host, QGuiApplication::primaryScreen());
    EXPECT_EQ(host.view->m_hsi.nMax, 1200 - host.Client().width());
    EXPECT_EQ(host.view->m_vsi.nMax, 900 - host.Client().height());
    EXPECT_TRUE(ShowsPicture(host.Shown(), 1200, 900, host.view->m_hsi.nPos, host.view->m_vsi.nPos));
}

}  // namespace
}  // namespace viewtest
