// Where a widget's painting lands in the device pixels of its window's backing store, whatever
// the device-pixel ratio, and back.
#pragma once

#include <QRect>

class QWidget;

// The device pixels that a rectangle of `widget` covers, in its window's device coordinates. The
// corners are rounded one by one, as the toolkit rounds the clip of a widget's painting, so that
// neighbouring widgets share no pixel and leave none between them.
QRect DeviceRect(const QWidget& widget, const QRect& rect);
// The smallest rectangle of `widget` that covers `device`, given in its window's device pixels.
QRect CoveringRect(const QWidget& widget, const QRect& device);
