#include "view_host.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <cstring>

#include "document/image_bytes.h"
#include "platform/win/memory.h"
#include "platform/win/window.h"

namespace viewtest {

namespace {

constexpr int kFrameW = 1280, kFrameH = 1024;

// The logical size that is `device` in device pixels at `ratio`.
QSize LogicalSize(int deviceW, int deviceH, qreal ratio) {
    const QSize logical(qRound(deviceW / ratio), qRound(deviceH / ratio));
    if (qRound(logical.width() * ratio) != deviceW || qRound(logical.height() * ratio) != deviceH)
        ADD_FAILURE() << deviceW << " x " << deviceH << " is no whole number of logical pixels at ratio " << ratio;
    return logical;
}

}  // namespace

std::uint32_t PatternAt(int x, int y) {
    std::uint32_t red = std::uint32_t(((x >> 8) & 15) << 4 | ((y >> 8) & 15));
    return 0xFF000000u | red << 16 | std::uint32_t(y & 255) << 8 | std::uint32_t(x & 255);
}

void SetPicture(COrvanDoc& doc, int width, int height) {
    GlobalUnlock(doc.m_hBits);
    GlobalFree(doc.m_hBits);
    doc.m_hBits = nullptr;
    doc.m_pBits = nullptr;
    doc.m_nWidth = doc.m_nHeight = 0;
    if (width == 0) return;
    const std::size_t stride = std::size_t(ImageBytes(width, 1));
    doc.m_hBits = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, SIZE_T(ImageBytes(width, height)));
    doc.m_pBits = static_cast<BYTE*>(GlobalLock(doc.m_hBits));
    ASSERT_NE(doc.m_pBits, nullptr);
    for (int row = 0; row < height; ++row) {
        BYTE* p = doc.m_pBits + std::size_t(row) * stride;
        for (int x = 0; x < width; ++x, p += 3) {
            std::uint32_t c = PatternAt(x, height - 1 - row);
            p[0] = BYTE(c);
            p[1] = BYTE(c >> 8);
            p[2] = BYTE(c >> 16);
        }
    }
    doc.m_nWidth = width;
    doc.m_nHeight = height;
    std::memset(&doc.m_bmi, 0, sizeof doc.m_bmi);
    doc.m_bmi.bmiHeader = ImageHeader(width, height);
}

void Settle() {
    for (int i = 0; i < 4; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

void WaitFor(const std::function<bool()>& done) {
    QTimer tick;
    tick.start(5);
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.hasExpired(60000)) {
            ADD_FAILURE() << "what the test waits for did not come in a minute";
            return;
        }
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
}

ViewHost::ViewHost(int imageW, int imageH, int clientW, int clientH) {
    SetPicture(doc, imageW, imageH);
    frame.Create(nullptr, "", WS_OVERLAPPEDWINDOW, RECT{0, 0, kFrameW, kFrameH}, nullptr, 0);
    CCreateContext context;
    context.m_pCurrentDoc = &doc;
    view = new TestView;
    const QSize logical = LogicalSize(clientW, clientH, Ratio());
    if (!view->Create(nullptr, "", WS_CHILD | WS_VISIBLE, RECT{0, 0, logical.width(), logical.height()}, &frame,
                      AFX_IDW_PANE_FIRST, &context)) {
        delete view;
        view = nullptr;
        ADD_FAILURE() << "the view was not created";
        return;
    }
    frame.ShowWindow(SW_SHOW);
    // A display server on a busy machine may take its time to show the window.
    QWindow* window = frame.Widget()->windowHandle();
    WaitFor([&] { return window != nullptr && window->isExposed() && view->draws > 0; });
    Settle();
}

ViewHost::~ViewHost() {
    frame.DestroyWindow();
    Settle();
}

void ViewHost::Resize(int clientW, int clientH) {
    view->Widget()->resize(LogicalSize(clientW, clientH, Ratio()));
    Settle();
}

qreal ViewHost::Ratio() const { return frame.Widget()->devicePixelRatioF(); }

QSize ViewHost::Client() const {
    RECT client;
    view->GetClientRect(&client);
    return QSize(client.right, client.bottom);
}

QScrollBar* ViewHost::Bar(int which) const {
    for (QScrollBar* bar : view->Widget()->findChildren<QScrollBar*>())
        if (bar->orientation() == (which == SB_HORZ ? Qt::Horizontal : Qt::Vertical)) return bar;
    return nullptr;
}

bool ViewHost::BarShown(int which) const { return !Bar(which)->isHidden(); }

// The client area's first device pixel is where the view's logical place in the window rounds
// to. The grab is asked for in logical pixels and comes in device pixels.
QImage ViewHost::Shown() const {
    QWidget* top = frame.Widget();
    const QPoint origin = view->Widget()->mapTo(top, QPoint(0, 0)) * Ratio();
    const QRect client(origin, Client());
    const QRect cover = QRectF(QPointF(0, 0), QSizeF(client.right() + 1, client.bottom() + 1) / Ratio()).toAlignedRect();
    QPixmap shot = top->screen()->grabWindow(top->winId(), 0, 0, cover.width(), cover.height());
    return shot.toImage().convertToFormat(QImage::Format_RGB32).copy(client);
}

testing::AssertionResult ShowsPicture(const QImage& shown, int width, int height, int px, int py) {
    if (shown.isNull()) return testing::AssertionFailure() << "nothing was shown";
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x) {
            bool inside = x + px < width && y + py < height;
            std::uint32_t expected = inside ? PatternAt(x + px, y + py) : 0xFFFFFFFFu;
            std::uint32_t got = shown.pixel(x, y);
            if (got != expected)
                return testing::AssertionFailure()
                       << "first difference at (" << x << ", " << y << ") of " << shown.width() << " x "
                       << shown.height() << ": expected " << std::hex << expected << (inside ? " (picture)" : " (white)")
                       << ", got " << got;
        }
    return testing::AssertionSuccess();
}

}  // namespace viewtest
