#include "device_pixels.h"

#include <QWidget>

namespace {

QPoint InWindow(const QWidget& widget) { return widget.mapTo(widget.window(), QPoint(0, 0)); }

}  // namespace

QRect DeviceRect(const QWidget& widget, const QRect& rect) {
    const qreal ratio = widget.devicePixelRatioF();
    const QPoint offset = InWindow(widget);
    const QPoint topLeft = (rect.topLeft() + offset) * ratio;
    const QPoint end = (rect.topLeft() + QPoint(rect.width(), rect.height()) + offset) * ratio;
    return QRect(topLeft, end - QPoint(1, 1));
}

QRect CoveringRect(const QWidget& widget, const QRect& device) {
    const qreal ratio = widget.devicePixelRatioF();
    const QRectF logical(QPointF(device.topLeft()) / ratio, QSizeF(device.size()) / ratio);
    return logical.toAlignedRect().translated(-InWindow(widget));
}
