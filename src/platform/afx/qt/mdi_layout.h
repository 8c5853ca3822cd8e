// Where document windows go in the main window's area: the room they have and the cascade of
// positions, each window wholly inside the room.
#pragma once

#include <QPoint>
#include <QSize>

class QMdiArea;

// The area's room without scroll bars, which only show while a window reaches outside it;
// before the area is first laid out, that of the window it is in.
QSize MdiRoom(const QMdiArea& area);
// One step of the cascade: a title bar and a frame.
int CascadeStep(const QMdiArea& area);
// Position `index` of the cascade of windows of `size`; it starts again at the top left before
// a window would reach past the room.
QPoint CascadePosition(int index, QSize size, QSize room, int step);
