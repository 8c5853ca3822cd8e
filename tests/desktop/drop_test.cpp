// Files dragged from another program and dropped on the main window open, as Open opens them;
// the mouse goes through the server, and the drag speaks the desktop's own protocol.
#include <QProcess>
#include <QWidget>

#include "desktop_app.h"

namespace desktop {
namespace {

using DesktopDrop = DesktopApp;

TEST_F(DesktopDrop, DroppedFilesOpen) {
    const std::string a = WriteBmp("a.bmp", 2, 2, 0x11), b = WriteBmp("b.bmp", 3, 3, 0x22);
    ASSERT_TRUE(StartShown());
    QProcess source;
    source.start(ORVAN_DRAG_SOURCE, {QString::fromStdString(a), QString::fromStdString(b)});
    QByteArray window;
    ASSERT_EQ(RunProgram("xdotool", {"search", "--sync", "--onlyvisible", "--name", "^orvan drag source$"}, &window), 0);
    window = window.split('\n').front();
    const QPoint target = MainWidget()->mapToGlobal(MainWidget()->rect().center());
    // Down on the source, then, once its drag has begun, over the editor in a few steps: the
    // editor hears of the drag as the pointer moves over it.
    ASSERT_EQ(RunProgram("xdotool", {"mousemove", "--sync", "--window", window, "60", "60", "mousedown", "1"}), 0);
    ASSERT_TRUE(WaitUntil([&source] { return source.canReadLine() || source.state() == QProcess::NotRunning; }));
    ASSERT_EQ(source.readLine().trimmed(), "dragging");
    for (int step = 1; step <= 4; ++step) {
        const QPoint at = QPoint(60, 60) + (target - QPoint(60, 60)) * step / 4;
        ASSERT_EQ(RunProgram("xdotool", {"mousemove", "--sync", QString::number(at.x()), QString::number(at.y())}), 0);
    }
    ASSERT_EQ(RunProgram("xdotool", {"mouseup", "1"}), 0);
    ASSERT_TRUE(WaitUntil([this] { return Documents().size() == 2; }))
        << Documents().size() << " documents; the source said: " << source.readAllStandardOutput().toStdString()
        << source.readAllStandardError().toStdString();
    EXPECT_EQ(Documents()[0]->GetTitle(), "a.bmp");
    EXPECT_EQ(Documents()[1]->GetTitle(), "b.bmp");
    ASSERT_TRUE(source.waitForFinished(30000));
    EXPECT_EQ(source.readAllStandardOutput().trimmed(), "dropped");
}

}  // namespace
}  // namespace desktop
