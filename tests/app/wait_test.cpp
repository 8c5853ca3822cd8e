// Long work shows itself: while a load, an effect, a save, a copy or a paste is at work, every
// window has the wait cursor and the status bar the command's prompt; both go when it ends. The
// commands come from keys and menu items through the editor's own event loop, and the program is
// looked at from inside the work through the testing seam.
#include <QFileDialog>
#include <QLabel>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>

#include <optional>

#include "app_fixture.h"
#include "platform/afx/qt/cmd_ui.h"
#include "platform/afx/qt/view.h"
#include "platform/win/seams.h"

namespace apptest {
namespace {

using LongWork = AppTest;

// What the user sees: the cursor over the windows and the status bar's message pane, its first
// and widest.
struct Sight {
    Qt::CursorShape cursor = Qt::ArrowCursor;
    QString status;
};

Sight SightNow(QMainWindow* main) {
    const QCursor* cursor = QGuiApplication::overrideCursor();
    QLabel* pane = main->statusBar()->findChild<QLabel*>();
    return {cursor == nullptr ? Qt::ArrowCursor : cursor->shape(), pane == nullptr ? QString() : pane->text()};
}

// A key pressed and released, as the window system queues them for the event loop.
void PostKey(QWidget* widget, int key, Qt::KeyboardModifiers modifiers) {
    QCoreApplication::postEvent(widget, new QKeyEvent(QEvent::KeyPress, key, modifiers));
    QCoreApplication::postEvent(widget, new QKeyEvent(QEvent::KeyRelease, key, modifiers));
}

// Answers the open dialog with `path`, typed into its file-name box.
void AnswerOpen(const std::string& path) {
    AnswerNextModal([path](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
        ASSERT_NE(name, nullptr);
        name->setText(QString::fromStdString(path));
        QTest::keyClick(name, Qt::Key_Return);
    });
}

TEST_F(LongWork, ShowsTheWaitCursorAndTheCommandsPromptUntilItEnds) {
    const std::string file = WriteBmp("photo.bmp", 64, 48, [](int x, int y) { return std::uint32_t(x * 3 + y * 700); });
    const std::vector<std::uint8_t> original = ReadFile(file);
    ASSERT_TRUE(Start());
    QMainWindow* main = MainWidget();
    auto view = [this] { return ActiveDocument()->Views().front()->Widget(); };
    struct Case {
        const char* what;
        UINT command;
        // A call that the command's work makes, and no update of it, nor a paint.
        seams::Site inside;
        std::function<void()> give;
    } cases[] = {
        {"open", ID_FILE_OPEN, seams::Site::ArchiveRead,
         [&] {
             AnswerOpen(file);
             PostKey(main, Qt::Key_O, Qt::ControlModifier);
         }},
        {"an effect", ID_BLUR, seams::Site::GlobalAlloc,
         [&] { QMetaObject::invokeMethod(MenuItem(ID_BLUR), &QAction::trigger, Qt::QueuedConnection); }},
        {"save", ID_FILE_SAVE, seams::Site::ArchiveWrite, [&] { PostKey(view(), Qt::Key_S, Qt::ControlModifier); }},
        {"copy", ID_EDIT_COPY, seams::Site::CreateCompatibleDC, [&] { PostKey(view(), Qt::Key_C, Qt::ControlModifier); }},
        {"paste", ID_EDIT_PASTE, seams::Site::GlobalAlloc, [&] { PostKey(view(), Qt::Key_V, Qt::ControlModifier); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Settle();
        std::optional<Sight> during;
        seams::ObserveCalls([&](seams::Site site) {
            if (site == c.inside && !during) during = SightNow(main);
        });
        const unsigned before = seams::Calls(c.inside);
        c.give();
        Settle();
        seams::ObserveCalls(nullptr);
        ASSERT_GT(seams::Calls(c.inside), before) << "the command did not run";
        ASSERT_TRUE(during.has_value());
        EXPECT_EQ(during->cursor, Qt::WaitCursor);
        EXPECT_EQ(during->status, PromptLine(c.command, 0));
        const Sight after = SightNow(main);
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
        EXPECT_EQ(after.status, QStringLiteral("ﾚﾃﾞｨ"));
    }
    // The commands did their work: the picture came, was blurred and saved, and came back pasted.
    EXPECT_NE(ReadFile(file), original);
    ASSERT_NE(ActiveDocument(), nullptr);
    EXPECT_EQ(ActiveDocument()->m_nWidth, 64);
    EXPECT_EQ(ActiveDocument()->GetTitle(), "ｸﾘｯﾌﾟﾎﾞｰﾄﾞからのｺﾋﾟｰ");
}

// A message box that the work has to show is answered with the usual pointer, and the wait goes
// with the work.
TEST_F(LongWork, AMessageBoxInTheMiddleHasTheUsualPointer) {
    ASSERT_TRUE(Start({WriteBmp("photo.bmp", 8, 8)}));
    seams::RecordMessages(false);
    std::optional<Qt::CursorShape> overBox;
    AnswerNextModal([&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr);
        const QCursor* cursor = QGuiApplication::overrideCursor();
        overBox = cursor == nullptr ? Qt::ArrowCursor : cursor->shape();
        box->button(QMessageBox::Ok)->click();
    });
    seams::FailNth(seams::Site::GlobalAlloc, 1);
    QMetaObject::invokeMethod(MenuItem(ID_BLUR), &QAction::trigger, Qt::QueuedConnection);
    Settle();
    seams::RecordMessages(true);
    ASSERT_TRUE(overBox.has_value()) << "no message box";
    EXPECT_EQ(*overBox, Qt::ArrowCursor);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

}  // namespace
}  // namespace apptest
