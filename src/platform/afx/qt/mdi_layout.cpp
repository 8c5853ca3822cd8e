#include "mdi_layout.h"

#include <QMdiArea>
#include <QStyle>

#include <algorithm>

QSize MdiRoom(const QMdiArea& area) {
    if (!area.isVisible() && area.window() != nullptr) return area.window()->size();
    return area.maximumViewportSize();
}

int CascadeStep(const QMdiArea& area) {
    const QStyle* style = area.style();
    return style->pixelMetric(QStyle::PM_TitleBarHeight) + style->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth);
}

QPoint CascadePosition(int index, QSize size, QSize room, int step) {
    const int fit = std::max(1, std::min((room.width() - size.width()) / step, (room.height() - size.height()) / step) + 1);
    const int at = (index % fit) * step;
    return {at, at};
}
