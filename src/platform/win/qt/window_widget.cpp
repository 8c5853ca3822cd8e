#include "window_widget.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QWheelEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

#include "device_pixels.h"
#include "painter_surface.h"
#include "platform/win/gdi.h"

WindowWidget::WindowWidget(QWidget* parent, const Look& look) : QWidget(parent) {
    if (!look.eraseBackground) {
        setAttribute(Qt::WA_OpaquePaintEvent);
        setAttribute(Qt::WA_NoSystemBackground);
    } else {
        setAutoFillBackground(true);
    }
    setAttribute(Qt::WA_StaticContents, !look.redrawOnResize);
    if (look.arrowCursor) setCursor(Qt::ArrowCursor);
    bars_[SB_HORZ] = MakeBar(SB_HORZ);
    bars_[SB_VERT] = MakeBar(SB_VERT);
}

QScrollBar* WindowWidget::MakeBar(int bar) {
    auto* scrollBar = new QScrollBar(bar == SB_HORZ ? Qt::Horizontal : Qt::Vertical, this);
    scrollBar->hide();
    scrollBar->setRange(0, 0);
    // The thumb has the style's fixed size, and the bar never moves itself: its owner places it.
    scrollBar->setPageStep(0);
    scrollBar->setSingleStep(1);
    scrollBar->setTracking(false);
    scrollBar->setFocusPolicy(Qt::NoFocus);
    scrollBar->setContextMenuPolicy(Qt::NoContextMenu);
    connect(scrollBar, &QAbstractSlider::actionTriggered, this, [this, bar](int action) { Action(bar, action); });
    connect(scrollBar, &QAbstractSlider::sliderReleased, this, [this, bar] { Released(bar); });
    connect(scrollBar, &QAbstractSlider::sliderMoved, this, [this, bar](int pos) {
        if (owner_ != nullptr) owner_->Scroll(bar, SB_THUMBTRACK, pos);
    });
    return scrollBar;
}

// The bar has already moved its slider for the action; it goes back, and the owner decides.
void WindowWidget::Action(int bar, int action) {
    QScrollBar* scrollBar = bars_[bar];
    scrollBar->setSliderPosition(scrollBar->value());
    UINT code;
    switch (action) {
        case QAbstractSlider::SliderSingleStepSub: code = SB_LINEUP; break;
        case QAbstractSlider::SliderSingleStepAdd: code = SB_LINEDOWN; break;
        case QAbstractSlider::SliderPageStepSub: code = SB_PAGEUP; break;
        case QAbstractSlider::SliderPageStepAdd: code = SB_PAGEDOWN; break;
        case QAbstractSlider::SliderToMinimum: code = SB_TOP; break;
        case QAbstractSlider::SliderToMaximum: code = SB_BOTTOM; break;
        default: return;  // a drag is told by sliderMoved and sliderReleased
    }
    if (owner_ != nullptr) owner_->Scroll(bar, code, scrollBar->value());
}

void WindowWidget::Released(int bar) {
    QScrollBar* scrollBar = bars_[bar];
    int pos = scrollBar->sliderPosition();
    scrollBar->setSliderPosition(scrollBar->value());
    if (owner_ != nullptr) owner_->Scroll(bar, SB_THUMBPOSITION, pos);
}

QRect WindowWidget::Client() const {
    int w = width(), h = height();
    if (!bars_[SB_VERT]->isHidden()) w -= bars_[SB_VERT]->sizeHint().width();
    if (!bars_[SB_HORZ]->isHidden()) h -= bars_[SB_HORZ]->sizeHint().height();
    return QRect(0, 0, std::max(w, 0), std::max(h, 0));
}

QRect WindowWidget::DeviceClient() const { return DeviceRect(*this, Client()); }

void WindowWidget::SetScrollInfo(int bar, const SCROLLINFO& info) {
    if (bar != SB_HORZ && bar != SB_VERT) return;
    QScrollBar* scrollBar = bars_[bar];
    {
        QSignalBlocker quiet(scrollBar);
        if (info.fMask & SIF_RANGE) scrollBar->setRange(info.nMin, std::max(info.nMin, info.nMax));
        if (info.fMask & SIF_POS) scrollBar->setValue(info.nPos);
    }
    bool shown = scrollBar->maximum() != scrollBar->minimum();
    if (shown != scrollBar->isHidden()) return;
    scrollBar->setVisible(shown);
    LayOut();
}

bool WindowWidget::GetScrollInfo(int bar, SCROLLINFO& info) const {
    if (bar != SB_HORZ && bar != SB_VERT) return false;
    const QScrollBar* scrollBar = bars_[bar];
    if (info.fMask & SIF_RANGE) {
        info.nMin = scrollBar->minimum();
        info.nMax = scrollBar->maximum();
    }
    if (info.fMask & SIF_PAGE) info.nPage = 0;
    if (info.fMask & SIF_POS) info.nPos = scrollBar->value();
    if (info.fMask & SIF_TRACKPOS) info.nTrackPos = scrollBar->sliderPosition();
    return true;
}

// Places the bars and tells the owner when the client area changed size.
void WindowWidget::LayOut() {
    QRect client = Client();
    QScrollBar* horizontal = bars_[SB_HORZ];
    QScrollBar* vertical = bars_[SB_VERT];
    horizontal->setGeometry(0, client.height(), client.width(), height() - client.height());
    vertical->setGeometry(client.width(), 0, width() - client.width(), client.height());
    const QSize device = DeviceClient().size();
    if (device == client_) return;
    client_ = device;
    if (owner_ != nullptr) owner_->ClientResized(client_.width(), client_.height());
}

void WindowWidget::resizeEvent(QResizeEvent*) { LayOut(); }

// On a screen of another device-pixel ratio the client area has another size in device pixels;
// the toolkit repaints the whole window then.
bool WindowWidget::event(QEvent* event) {
    if (event->type() == QEvent::ScreenChangeInternal) LayOut();
    return QWidget::event(event);
}

UINT GetWheelScrollLines() { return UINT(std::max(QApplication::wheelScrollLines(), 0)); }

QPoint WindowWidget::DevicePoint(QPointF point) const {
    const qreal ratio = devicePixelRatioF();
    return QPoint(int(std::floor(point.x() * ratio)), int(std::floor(point.y() * ratio)));
}

namespace {

// The buttons whose presses the owner hears.
bool Heard(Qt::MouseButton button) { return button == Qt::LeftButton || button == Qt::MiddleButton; }

UINT KeysOf(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons) {
    UINT keys = 0;
    if (modifiers & Qt::ShiftModifier) keys |= MK_SHIFT;
    if (modifiers & Qt::ControlModifier) keys |= MK_CONTROL;
    if (buttons & Qt::LeftButton) keys |= MK_LBUTTON;
    if (buttons & Qt::RightButton) keys |= MK_RBUTTON;
    if (buttons & Qt::MiddleButton) keys |= MK_MBUTTON;
    return keys;
}

}  // namespace

// Some of the toolkit's platforms turn Shift+wheel into a horizontal turn and others do not;
// the owner hears it as the vertical turn that it was, with Shift, and decides.
void WindowWidget::wheelEvent(QWheelEvent* event) {
    if (owner_ == nullptr) return QWidget::wheelEvent(event);
    QPoint angle = event->angleDelta();
    if (event->inverted()) angle = -angle;
    const QPoint at = DevicePoint(event->position());
    const UINT keys = KeysOf(event->modifiers(), event->buttons());
    if ((keys & MK_SHIFT) && angle.y() == 0) angle = QPoint(0, angle.x());
    if (angle.y() != 0) owner_->Wheel(true, angle.y(), keys, at.x(), at.y());
    // The toolkit counts a turn to the left as positive, the owner a turn to the right.
    if (angle.x() != 0) owner_->Wheel(false, -angle.x(), keys, at.x(), at.y());
    event->accept();
}

void WindowWidget::mousePressEvent(QMouseEvent* event) {
    if (owner_ == nullptr || !Heard(event->button())) return QWidget::mousePressEvent(event);
    const QPoint at = DevicePoint(event->position());
    owner_->Button(event->button() == Qt::LeftButton, true, KeysOf(event->modifiers(), event->buttons()), at.x(),
                   at.y());
}

void WindowWidget::mouseReleaseEvent(QMouseEvent* event) {
    if (owner_ == nullptr || !Heard(event->button())) return QWidget::mouseReleaseEvent(event);
    const QPoint at = DevicePoint(event->position());
    owner_->Button(event->button() == Qt::LeftButton, false, KeysOf(event->modifiers(), event->buttons()), at.x(),
                   at.y());
}

// Moves are heard only while a button is held: the widget does not track the bare pointer.
void WindowWidget::mouseMoveEvent(QMouseEvent* event) {
    if (owner_ == nullptr) return QWidget::mouseMoveEvent(event);
    const QPoint at = DevicePoint(event->position());
    owner_->MouseMoved(KeysOf(event->modifiers(), event->buttons()), at.x(), at.y());
}

void WindowWidget::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    QRect client = Client();
    if (!bars_[SB_HORZ]->isHidden() && !bars_[SB_VERT]->isHidden())
        painter.fillRect(QRect(client.bottomRight() + QPoint(1, 1), rect().bottomRight()), palette().window());
    // The scroll bars' areas are painted beneath them too; those are no part of the client area.
    QRegion region = event->region() & client;
    if (owner_ == nullptr || region.isEmpty()) return;
    const QRect device = DeviceClient();
    QRegion clip;
    for (const QRect& part : region) clip += DeviceRect(*this, part).translated(-device.topLeft());
    PainterSurface surface(painter, device.topLeft(), clip & QRect(QPoint(0, 0), device.size()));
    HDC dc = CreateSurfaceDC(&surface);
    owner_->Paint(dc);
    DeleteDC(dc);
}
