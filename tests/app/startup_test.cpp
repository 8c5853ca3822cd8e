// Start-up: the command line, the main window, and a file opened before the window shows.
#include <QApplication>
#include <QMdiSubWindow>
#include <QMenuBar>

#include <fstream>

#include "app_fixture.h"
#include "platform/win/seams.h"

namespace apptest {
namespace {

using StartUp = AppTest;

bool Logged(const std::string& part) {
    for (const seams::Message& message : seams::MessageLog())
        if (message.kind == seams::Message::Box && message.text.find(part) != std::string::npos) return true;
    return false;
}

const QStringList kMainMenu = {"ﾌｧｲﾙ(&F)", "表示(&V)", "ﾍﾙﾌﾟ(&H)"};
const QStringList kDocumentMenu = {"ﾌｧｲﾙ(&F)", "編集(&E)", "画像効果", "回転(&R)", "明るさ", "表示(&V)", "ｳｨﾝﾄﾞｳ(&W)", "ﾍﾙﾌﾟ(&H)"};

TEST_F(StartUp, WithoutArgumentsShowsTheEmptyMainWindow) {
    ASSERT_TRUE(Start({}));
    EXPECT_TRUE(MainWidget()->isVisible());
    EXPECT_EQ(MainWidget()->windowTitle(), "orvan");
    EXPECT_EQ(MenuTitles(), kMainMenu);
    EXPECT_TRUE(Documents().empty());
    EXPECT_TRUE(seams::MessageLog().empty());
}

// Counts the document windows at the moment the main window is first shown.
class FirstShow : public QObject {
public:
    int windowsAtShow = -1;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* window = qobject_cast<QMainWindow*>(watched);
        if (event->type() == QEvent::Show && window != nullptr && windowsAtShow < 0)
            windowsAtShow = int(window->findChildren<QMdiSubWindow*>().size());
        return false;
    }
};

TEST_F(StartUp, AFileNameIsOpenedBeforeTheWindowShows) {
    std::string file = WriteBmp("picture.bmp", 7, 5);
    FirstShow watch;
    qApp->installEventFilter(&watch);
    bool started = Start({file});
    qApp->removeEventFilter(&watch);
    ASSERT_TRUE(started);
    EXPECT_EQ(watch.windowsAtShow, 1);
    ASSERT_EQ(Documents().size(), 1u);
    auto* doc = ActiveDocument();
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->GetTitle(), "picture.bmp");
    EXPECT_EQ(doc->m_nWidth, 7);
    EXPECT_EQ(MainWidget()->windowTitle(), "orvan - picture.bmp");
    EXPECT_EQ(MenuTitles(), kDocumentMenu);
}

TEST_F(StartUp, PrintSwitchesOpenNothing) {
    std::string file = WriteBmp("print.bmp", 3, 3);
    for (std::vector<std::string> args : {std::vector<std::string>{"/p", file},
                                          std::vector<std::string>{"-p", file},
                                          std::vector<std::string>{"/pt", file, "printer", "driver", "port"}}) {
        ASSERT_TRUE(Start(args)) << args[0];
        EXPECT_TRUE(MainWidget()->isVisible()) << args[0];
        EXPECT_TRUE(Documents().empty()) << args[0];
        EXPECT_EQ(MenuTitles(), kMainMenu) << args[0];
        Stop();
    }
}

TEST_F(StartUp, AMissingFileEndsTheStartAfterTheFrameworksMessage) {
    std::string missing = PathIn("missing.bmp");
    EXPECT_FALSE(Start({missing}));
    EXPECT_TRUE(Logged("ファイルが見つかりません")) << "message log has " << seams::MessageLog().size() << " entries";
    EXPECT_TRUE(Documents().empty());
    ASSERT_NE(MainWidget(), nullptr);
    EXPECT_FALSE(MainWidget()->isVisible());
}

TEST_F(StartUp, TheMainRoutineEndsWithFailureForAMissingFile) {
    app_ = std::make_unique<COrvanApp>();
    std::string missing = PathIn("gone.bmp");
    std::string program = "orvan";
    char* argv[] = {program.data(), missing.data(), nullptr};
    EXPECT_EQ(AfxWinMain(2, argv), 1);
    EXPECT_EQ(app_->m_pMainWnd, nullptr);
    EXPECT_TRUE(Logged("ファイルが見つかりません"));
}

TEST_F(StartUp, ADamagedFileGivesTheLoadMessageAndAnEmptyWindowWithItsName) {
    std::string file = WriteBmp("damaged.bmp", 40, 40);
    std::vector<std::uint8_t> bytes = ReadFile(file);
    bytes[28] = 7;  // no such depth
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    ASSERT_TRUE(Start({file}));
    EXPECT_TRUE(Logged("ロードできませんでした"));
    EXPECT_TRUE(MainWidget()->isVisible());
    ASSERT_EQ(Documents().size(), 1u);
    auto* doc = ActiveDocument();
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->GetTitle(), "damaged.bmp");
    EXPECT_EQ(doc->m_nWidth, 0);
    EXPECT_EQ(doc->m_hBits, nullptr);
    // Nothing may overwrite the damaged file with an empty picture.
    EXPECT_FALSE(Enabled(ID_FILE_SAVE));
    EXPECT_FALSE(Enabled(ID_FILE_SAVE_AS));
}

}  // namespace
}  // namespace apptest
