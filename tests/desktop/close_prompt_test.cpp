// The editor ended with changed pictures on the real display: through the window manager it asks
// about each in turn, answered with the keys a user presses, and Cancel keeps it running; a
// session that sends SIGTERM twice is not kept waiting by the question.
#include <QMessageBox>
#include <QMdiSubWindow>
#include <QTemporaryDir>

#include <fstream>
#include <iterator>

#include "desktop_app.h"
#include "platform/win/seams.h"
#include "support/bmp_bytes.h"

namespace desktop {
namespace {

using DesktopClosePrompt = DesktopApp;

std::vector<std::uint8_t> Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST_F(DesktopClosePrompt, EndingWithTwoChangedPicturesAsksForEachAndDoesWhatIsAnswered) {
    const std::string first = WriteBmp("a.bmp", 3, 2, 0x40), second = WriteBmp("b.bmp", 3, 2, 0x40);
    const std::vector<std::uint8_t> original = ReadFile(first);
    ASSERT_TRUE(StartShown({first}));
    ASSERT_NE(App().OpenDocumentFile(second.c_str()), nullptr);
    // b brighter, then a, each from its key.
    ASSERT_TRUE(Type({"Prior", "ctrl+F6", "Prior"}));
    ASSERT_TRUE(WaitUntil([this] {
        const std::vector<CDocument*> documents = Documents();
        return documents.size() == 2 && documents[0]->IsModified() && documents[1]->IsModified();
    }));

    QStringList asked;
    auto answerWith = [&asked](const QString& key) {
        apptest::AnswerNextModal([&asked, key](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            ASSERT_NE(box, nullptr);
            asked << box->text();
            ASSERT_TRUE(Type({key}));
            EXPECT_TRUE(WaitUntil([box] { return !box->isVisible(); }));
        });
    };
    seams::RecordMessages(false);
    answerWith("Escape");
    ASSERT_TRUE(Activate(MainWidget()));
    ASSERT_TRUE(Type({"alt+F4"}));
    ASSERT_TRUE(WaitUntil([&asked] { return asked.size() == 1; }));
    apptest::Settle();
    EXPECT_NE(App().m_pMainWnd, nullptr);
    EXPECT_EQ(Documents().size(), 2u);

    answerWith("alt+y");
    answerWith("alt+n");
    ASSERT_TRUE(Activate(MainWidget()));
    ASSERT_TRUE(Type({"alt+F4"}));
    EXPECT_TRUE(WaitUntil([this] { return App().m_pMainWnd == nullptr; }));
    seams::RecordMessages(true);
    ASSERT_EQ(asked.size(), 3);
    EXPECT_TRUE(asked[0].contains("a.bmp")) << asked[0].toStdString();
    EXPECT_TRUE(asked[1].contains("a.bmp"));
    EXPECT_TRUE(asked[2].contains("b.bmp"));
    // Yes saved a brighter: 0x40 x 141 / 100 in every byte; No left b as it was.
    const std::vector<std::uint8_t> saved = ReadFile(first);
    ASSERT_EQ(saved.size(), original.size());
    EXPECT_EQ(saved[54], 0x5A);
    EXPECT_EQ(ReadFile(second), original);
}

// A SIGTERM asks as Exit does; a second one while the question waits ends the run without it, so
// that a session's end is not held up, and the file keeps what it had.
TEST(ClosePromptOnTerminate, ASecondSigtermEndsTheRunWithoutTheAnswer) {
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const std::string file = home.filePath("a.bmp").toStdString();
    {
        testbmp::Header header;
        header.width = 3;
        header.height = 2;
        const std::vector<std::uint8_t> bytes = testbmp::File(header, {}, std::vector<std::uint8_t>(2 * 12, 0x40));
        std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    const std::vector<std::uint8_t> original = Read(file);
    Editor editor(home.path());
    ASSERT_TRUE(editor.Start({QString::fromStdString(file)}));
    ASSERT_NE(editor.WaitForWindow("^orvan - "), "");
    ASSERT_TRUE(Type({"Prior"}));
    ASSERT_NE(editor.WaitForWindow("a\\.bmp\\*"), "");
    editor.Terminate();
    ASSERT_NE(editor.WaitForWindow("^orvan$"), "") << "no question";
    editor.Terminate();
    ASSERT_TRUE(editor.WaitForEnd()) << "the editor still runs";
    EXPECT_EQ(editor.ExitCode(), 0);
    EXPECT_EQ(Read(file), original);
}

}  // namespace
}  // namespace desktop
