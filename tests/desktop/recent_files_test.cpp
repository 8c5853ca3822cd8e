// The recent files in the file menu on the real display: long paths shortened as the platform
// does, the file's name whole.
#include <QAction>
#include <QDir>
#include <QMenu>

#include "desktop_app.h"
#include "platform/afx/qt/cmd_ui.h"

namespace desktop {
namespace {

using DesktopRecentFiles = DesktopApp;

TEST_F(DesktopRecentFiles, LongPathsAreShortenedAndNamesKeptWhole) {
    ASSERT_TRUE(QDir(folder_->path()).mkpath("aaaaaaaaaa/bbbbbbbbbb/cccccccccc"));
    const std::string shortPath = WriteBmp("s.bmp", 2, 2);
    const std::string deep = WriteBmp("aaaaaaaaaa/bbbbbbbbbb/cccccccccc/d.bmp", 2, 2);
    const std::string longName = WriteBmp(std::string(45, 'n') + ".bmp", 2, 2);
    ASSERT_LE(shortPath.size(), 40u);
    ASSERT_TRUE(StartShown());
    for (const std::string& path : {longName, deep, shortPath}) ASSERT_NE(App().OpenDocumentFile(path.c_str()), nullptr);

    ASSERT_TRUE(Type({"alt+f"}));
    QMenu* file = Popup(QStringLiteral("ﾌｧｲﾙ(&F)"));
    ASSERT_TRUE(WaitUntil([file] { return file->isVisible(); }));
    QStringList items;
    for (QAction* action : file->actions())
        if (CommandOf(action) >= ID_FILE_MRU_FILE1 && CommandOf(action) <= ID_FILE_MRU_FILE16) items << action->text();
    ASSERT_EQ(items.size(), 3);
    EXPECT_EQ(items[0], "&1 " + QString::fromStdString(shortPath));
    EXPECT_TRUE(items[1].startsWith("&2 /.../")) << items[1].toStdString();
    EXPECT_TRUE(items[1].endsWith("/cccccccccc/d.bmp")) << items[1].toStdString();
    EXPECT_LE(items[1].size() - 3, 40);
    EXPECT_EQ(items[2], "&3 " + QString(45, 'n') + ".bmp");
    ASSERT_TRUE(Type({"Escape", "Escape"}));
}

}  // namespace
}  // namespace desktop
