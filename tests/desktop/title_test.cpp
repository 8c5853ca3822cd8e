// The main window's title on the real display as document windows are maximised.
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStyle>

#include "desktop_app.h"

namespace desktop {
namespace {

using DesktopTitle = DesktopApp;

TEST_F(DesktopTitle, AMaximisedDocumentWindowIsNamedOnceInBrackets) {
    ASSERT_TRUE(StartShown({WriteBmp("a.bmp", 8, 8)}));
    EXPECT_EQ(MainWidget()->windowTitle(), "orvan - a.bmp");
    QMdiSubWindow* window = Main()->MDIClient()->activeSubWindow();
    ASSERT_NE(window, nullptr);
    // A double click on the document window's title bar maximises it.
    const QPoint bar = window->mapToGlobal(QPoint(window->width() / 2, window->style()->pixelMetric(QStyle::PM_TitleBarHeight) / 2));
    ASSERT_EQ(RunProgram("xdotool", {"mousemove", "--sync", QString::number(bar.x()), QString::number(bar.y()), "click", "--repeat", "2", "1"}), 0);
    ASSERT_TRUE(WaitUntil([window] { return window->isMaximized(); }));
    // The key after shows that every event of the change has been handled.
    ASSERT_TRUE(Type({"ctrl+n"}));
    ASSERT_TRUE(WaitUntil([this] { return Documents().size() == 2; }));
    EXPECT_EQ(MainWidget()->windowTitle(), "orvan - [Orvan1]");
    ASSERT_TRUE(Type({"ctrl+F4"}));
    ASSERT_TRUE(WaitUntil([this] { return Documents().size() == 1; }));
    EXPECT_TRUE(window->isMaximized());
    EXPECT_EQ(MainWidget()->windowTitle(), "orvan - [a.bmp]");
}

}  // namespace
}  // namespace desktop
