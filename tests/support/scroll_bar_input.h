// Mouse input on a scroll bar, as a user gives it, for tests of windows.
#pragma once

#include <QPoint>
#include <QRect>
#include <QStyle>

class QScrollBar;

namespace testgui {

// Where a part of the bar (an arrow, a page area, the thumb) is now, in the bar's coordinates.
QRect PartRect(QScrollBar* bar, QStyle::SubControl part);
// A press and a release of the left button in the middle of that part.
void ClickPart(QScrollBar* bar, QStyle::SubControl part);
void Press(QScrollBar* bar, QPoint at);
// Moves the mouse with the left button held.
void Drag(QScrollBar* bar, QPoint to);
void Release(QScrollBar* bar, QPoint at);

}  // namespace testgui
