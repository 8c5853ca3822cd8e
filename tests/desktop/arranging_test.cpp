// Document windows placed and arranged on the real display: each inside the main window's area
// and of a useful size.
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollBar>

#include "desktop_app.h"

namespace desktop {
namespace {

using DesktopArrange = DesktopApp;

QRect Room(QMdiArea* area) { return QRect(QPoint(0, 0), area->maximumViewportSize()); }

bool ScrollBars(QMdiArea* area) { return area->horizontalScrollBar()->isVisible() || area->verticalScrollBar()->isVisible(); }

TEST_F(DesktopArrange, NewWindowsOpenInsideTheAreaAndCascadeKeepsThemUseful) {
    ASSERT_TRUE(StartShown());
    QMdiArea* area = Main()->MDIClient();
    ASSERT_TRUE(Type({"ctrl+n", "ctrl+n", "ctrl+n", "ctrl+n"}));
    ASSERT_TRUE(WaitUntil([this] { return ActiveTitle() == "Orvan4"; }));
    QList<QMdiSubWindow*> windows = area->subWindowList();
    ASSERT_EQ(windows.size(), 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(Room(area).contains(windows[i]->geometry())) << "new window " << i;
        if (i > 0) {
            EXPECT_GT(windows[i]->y(), windows[i - 1]->y()) << "new window " << i;
        }
    }
    EXPECT_FALSE(ScrollBars(area));

    ASSERT_TRUE(Type({"alt+w", "c"}));
    ASSERT_TRUE(WaitUntil([&] { return windows[0]->pos() == QPoint(0, 0); }));
    const QSize room = Room(area).size();
    for (QMdiSubWindow* window : area->subWindowList(QMdiArea::StackingOrder)) {
        EXPECT_TRUE(Room(area).contains(window->geometry())) << window->windowTitle().toStdString();
        EXPECT_GE(window->width(), room.width() * 2 / 3);
        EXPECT_GE(window->height(), room.height() * 2 / 3);
    }
    // The active window stays on top, at the last step.
    EXPECT_EQ(area->subWindowList(QMdiArea::StackingOrder).last(), area->activeSubWindow());
    EXPECT_FALSE(ScrollBars(area));
}

TEST_F(DesktopArrange, TilingFillsTheWholeAreaEvenWhileItScrolls) {
    ASSERT_TRUE(StartShown());
    QMdiArea* area = Main()->MDIClient();
    ASSERT_TRUE(Type({"ctrl+n", "ctrl+n"}));
    ASSERT_TRUE(WaitUntil([this] { return ActiveTitle() == "Orvan2"; }));
    // One window dragged half out of the area, so that it scrolls.
    QMdiSubWindow* window = area->activeSubWindow();
    const QPoint grip = window->mapToGlobal(QPoint(window->width() / 2, 8));
    ASSERT_EQ(RunProgram("xdotool", {"mousemove", "--sync", QString::number(grip.x()), QString::number(grip.y()), "mousedown", "1",
                              "mousemove", "--sync", QString::number(grip.x() + window->width()), QString::number(grip.y() + 40),
                              "mouseup", "1"}),
              0);
    ASSERT_TRUE(WaitUntil([area] { return ScrollBars(area); }));

    ASSERT_TRUE(Type({"alt+w", "t"}));
    ASSERT_TRUE(WaitUntil([area] { return !ScrollBars(area); }));
    // The whole width, and the height but for what does not divide among the rows.
    const QRect room = Room(area);
    QRect covered;
    for (QMdiSubWindow* tiled : area->subWindowList()) covered |= tiled->geometry();
    EXPECT_EQ(covered.topLeft(), room.topLeft());
    EXPECT_EQ(covered.width(), room.width());
    EXPECT_GE(covered.height(), room.height() - 1);
}

}  // namespace
}  // namespace desktop
