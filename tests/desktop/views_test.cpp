// Every window of a document shows its current pixels on the screen, whichever of them the
// command came from.
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPixmap>
#include <QScreen>

#include "desktop_app.h"

namespace desktop {
namespace {

using DesktopViews = DesktopApp;

// The colour on the screen at point (5, 5) of the document window's picture.
QRgb OnScreen(QMainWindow* main, QMdiSubWindow* window) {
    const QPoint at = window->widget()->mapTo(main, QPoint(5, 5));
    return QGuiApplication::primaryScreen()->grabWindow(main->winId(), at.x(), at.y(), 1, 1).toImage().pixel(0, 0);
}

TEST_F(DesktopViews, AnEffectAndAPasteShowInEveryWindowOfTheDocument) {
    ASSERT_TRUE(StartShown({WriteBmp("two.bmp", 120, 90, 0x40)}));
    // A second window on the document, then both side by side.
    ASSERT_TRUE(Type({"alt+w", "n"}));
    ASSERT_TRUE(WaitUntil([this] { return Main()->ChildFrames().size() == 2; }));
    ASSERT_TRUE(Type({"alt+w", "t"}));
    QList<QMdiSubWindow*> windows = Main()->MDIClient()->subWindowList();
    ASSERT_TRUE(WaitUntil([&] {
        return windows.size() == 2 && !windows[0]->geometry().intersects(windows[1]->geometry()) &&
               OnScreen(MainWidget(), windows[0]) == qRgb(0x40, 0x40, 0x40) &&
               OnScreen(MainWidget(), windows[1]) == qRgb(0x40, 0x40, 0x40);
    }));

    auto shows = [this, &windows](QRgb colour) {
        return WaitUntil([&] {
            return OnScreen(MainWidget(), windows[0]) == colour && OnScreen(MainWidget(), windows[1]) == colour;
        });
    };
    COrvanDoc* doc = ActiveDocument();
    for (QMdiSubWindow* from : {windows[0], windows[1]}) {
        Main()->MDIActivate(Main()->ChildFrames()[windows.indexOf(from)]);
        ASSERT_TRUE(Type({"Page_Up"}));
        const BYTE* pixel = doc->m_pBits;
        ASSERT_TRUE(WaitUntil([&] { return doc->m_pBits[0] != 0x40; }));
        EXPECT_TRUE(shows(qRgb(pixel[2], pixel[1], pixel[0]))) << "after brightening from window " << windows.indexOf(from);
    }

    // A paste of the image copied from another document, closed since, shows in both too.
    ASSERT_NE(App().OpenDocumentFile(WriteBmp("red.bmp", 50, 50, [](int, int) { return 0xC00000u; }).c_str()), nullptr);
    ASSERT_TRUE(Type({"ctrl+c", "ctrl+F4"}));
    ASSERT_TRUE(WaitUntil([this] { return Documents().size() == 1; }));
    ASSERT_TRUE(WaitUntil([this] { return Enabled(ID_EDIT_PASTE); }));
    ASSERT_TRUE(Type({"ctrl+v"}));
    ASSERT_TRUE(WaitUntil([doc] { return doc->m_nWidth == 50; }));
    EXPECT_TRUE(shows(qRgb(0xC0, 0, 0)));
}

}  // namespace
}  // namespace desktop
