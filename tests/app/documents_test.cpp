// Documents through the framework: new, open, save, save as, close, the recent files, and a
// file that is open already.
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QStyle>
#include <QTest>
#include <QTreeView>

#include <algorithm>

#include "app_fixture.h"
#include "platform/afx/archive.h"
#include "platform/afx/file.h"
#include "platform/afx/qt/cmd_ui.h"
#include "platform/afx/qt/recent_file_list.h"
#include "platform/afx/qt/view.h"
#include "platform/win/seams.h"

namespace apptest {
namespace {

using DocumentFiles = AppTest;

int Boxes() {
    int boxes = 0;
    for (const seams::Message& message : seams::MessageLog()) boxes += message.kind == seams::Message::Box;
    return boxes;
}

// Answers a file dialog as a user does: a click into its file-name box, the whole text replaced
// by `path`, and Enter.
void TypeFileName(QFileDialog* dialog, const std::string& path) {
    auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
    ASSERT_NE(name, nullptr);
    QTest::mouseClick(name, Qt::LeftButton);
    ASSERT_TRUE(name->hasFocus());
    QTest::keyClick(name, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(name, QString::fromStdString(path));
    ASSERT_EQ(name->text().toStdString(), path);
    QTest::keyClick(name, Qt::Key_Return);
}

// Answers the next file dialog so, after noting what it offered.
struct FileDialogAnswer {
    QString proposed;
    QStringList filters;
    bool caseSensitive = true;

    void Answer(const std::string& path) {
        AnswerNextModal([this, path](QWidget* modal) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            ASSERT_NE(dialog, nullptr);
            auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
            ASSERT_NE(name, nullptr);
            proposed = name->text().isEmpty() ? QString() : dialog->directory().filePath(name->text());
            filters = dialog->nameFilters();
            caseSensitive = (dialog->filter() & QDir::CaseSensitive) != 0;
            TypeFileName(dialog, path);
        });
    }
};

TEST_F(DocumentFiles, NewDocumentsAreNumberedAndEmpty) {
    ASSERT_TRUE(Start());
    ASSERT_TRUE(Main()->OnCommand(ID_FILE_NEW));
    EXPECT_EQ(ActiveDocument()->GetTitle(), "Orvan1");
    ASSERT_TRUE(Main()->OnCommand(ID_FILE_NEW));
    EXPECT_EQ(ActiveDocument()->GetTitle(), "Orvan2");
    EXPECT_EQ(ActiveDocument()->m_nWidth, 0);
    EXPECT_EQ(ActiveDocument()->m_hBits, nullptr);
    EXPECT_EQ(Documents().size(), 2u);
    // An empty document has nothing to save.
    EXPECT_FALSE(Enabled(ID_FILE_SAVE));
}

TEST_F(DocumentFiles, SaveRewritesTheFileInPlace) {
    std::string file = WriteBmp("photo.bmp", 4, 3, 100);
    ASSERT_TRUE(Start({file}));
    ASSERT_TRUE(Main()->OnCommand(ID_BRIGHTER));
    const BYTE brighter = ActiveDocument()->m_pBits[0];
    ASSERT_NE(brighter, 100);
    PressKey(ActiveDocument()->Views().front()->Widget(), Qt::Key_S, Qt::ControlModifier);
    std::vector<std::uint8_t> saved = ReadFile(file);
    ASSERT_EQ(saved.size(), 54u + 4 * 3 * 3);
    EXPECT_EQ(saved[54], brighter);
    EXPECT_EQ(Boxes(), 0);
}

TEST_F(DocumentFiles, SaveAsProposesTheTitleAndAddsTheExtension) {
    ASSERT_TRUE(Start());
    ASSERT_TRUE(Main()->OnCommand(ID_FILE_NEW));
    // A picture that came from nowhere: the document has a title but no file.
    std::vector<std::uint8_t> bytes = ReadFile(WriteBmp("source.bmp", 4, 2, 7));
    CMemFile memory(bytes.data(), bytes.size());
    CArchive archive(&memory, CArchive::load);
    ActiveDocument()->Serialize(archive);
    ASSERT_TRUE(Enabled(ID_FILE_SAVE));
    FileDialogAnswer dialog;
    dialog.Answer(PathIn("saved"));
    ASSERT_TRUE(Main()->OnCommand(ID_FILE_SAVE));
    EXPECT_EQ(QFileInfo(dialog.proposed).fileName(), "Orvan1.BMP");
    EXPECT_EQ(dialog.filters, (QStringList{"ﾋﾞｯﾄﾏｯﾌﾟﾌｧｲﾙ(*.BMP)", "PNG ﾌｧｲﾙ(*.PNG)", "JPEG ﾌｧｲﾙ(*.JPG *.JPEG)",
                                           "WebP ﾌｧｲﾙ(*.WEBP)", "TIFF ﾌｧｲﾙ(*.TIF *.TIFF)"}));
    EXPECT_FALSE(dialog.caseSensitive);
    std::string written = PathIn("saved.BMP");
    std::vector<std::uint8_t> saved = ReadFile(written);
    ASSERT_EQ(saved.size(), bytes.size());
    EXPECT_TRUE(std::equal(saved.begin() + 54, saved.end(), bytes.begin() + 54));
    EXPECT_EQ(ActiveDocument()->GetTitle(), "saved.BMP");
    EXPECT_EQ(ActiveDocument()->GetPathName(), written.c_str());
    EXPECT_EQ(MainWidget()->windowTitle(), "orvan - saved.BMP");
    EXPECT_EQ(App().RecentFileList()->Entries().front(), written);
}

TEST_F(DocumentFiles, SaveAsOfAnOpenFileProposesItsPath) {
    std::string file = WriteBmp("named.bmp", 4, 2, 9);
    ASSERT_TRUE(Start({file}));
    FileDialogAnswer dialog;
    dialog.Answer(PathIn("other.bmp"));
    ASSERT_TRUE(Main()->OnCommand(ID_FILE_SAVE_AS));
    EXPECT_EQ(dialog.proposed.toStdString(), file);
    std::vector<std::uint8_t> copy = ReadFile(PathIn("other.bmp")), original = ReadFile(file);
    ASSERT_EQ(copy.size(), original.size());
    EXPECT_TRUE(std::equal(copy.begin() + 54, copy.end(), original.begin() + 54));
    EXPECT_EQ(ActiveDocument()->GetTitle(), "other.bmp");
}

TEST_F(DocumentFiles, AnInterruptedSaveLeavesTheOriginalWhole) {
    std::string file = WriteBmp("keep.bmp", 5, 4, 60);
    const std::vector<std::uint8_t> original = ReadFile(file);
    ASSERT_TRUE(Start({file}));
    ASSERT_TRUE(Main()->OnCommand(ID_DARKER));
    seams::FailNth(seams::Site::ArchiveWrite, 1);
    ASSERT_TRUE(Main()->OnCommand(ID_FILE_SAVE));
    EXPECT_EQ(Boxes(), 1);
    EXPECT_EQ(ReadFile(file), original);
    EXPECT_EQ(QDir(QString::fromStdString(PathIn(""))).entryList(QDir::Files | QDir::Hidden), QStringList{"keep.bmp"});
    // The document keeps its picture and its name.
    EXPECT_EQ(ActiveDocument()->GetTitle(), "keep.bmp");
    EXPECT_NE(ActiveDocument()->m_hBits, nullptr);
}

// A changed document asks before it closes; Yes saves it into its file, No lets the change
// go, Cancel keeps the document open and changed. An unchanged one, or one undone back to its
// file, closes without asking.
TEST_F(DocumentFiles, ClosingAChangedDocumentAsksWhetherToSaveIt) {
    struct Case {
        int answer;
        bool closes;
        bool saves;
    };
    for (const Case& c : {Case{IDYES, true, true}, Case{IDNO, true, false}, Case{IDCANCEL, false, false}}) {
        SCOPED_TRACE(c.answer);
        seams::ClearMessageLog();
        const std::string file = WriteBmp("a.bmp", 3, 3);
        const std::vector<std::uint8_t> original = ReadFile(file);
        ASSERT_TRUE(Start({file}));
        CMDIChildWnd* child = Main()->MDIGetActive();
        ASSERT_TRUE(Main()->OnCommand(ID_NEGATIVE));
        EXPECT_TRUE(ActiveDocument()->IsModified());
        EXPECT_EQ(child->GetWindowText(), "a.bmp*");
        seams::QueueBoxAnswer(c.answer);
        ASSERT_TRUE(Main()->OnCommand(ID_FILE_CLOSE));
        Settle();
        ASSERT_EQ(Boxes(), 1);
        EXPECT_EQ(seams::MessageLog()[0].flags & 0x0F, MB_YESNOCANCEL);
        EXPECT_NE(seams::MessageLog()[0].text.find("a.bmp"), std::string::npos);
        EXPECT_EQ(Documents().empty(), c.closes);
        EXPECT_EQ(ReadFile(file) != original, c.saves);
        if (!c.closes) {
            EXPECT_TRUE(ActiveDocument()->IsModified());
            ASSERT_TRUE(Main()->OnCommand(ID_EDIT_UNDO));
            EXPECT_FALSE(ActiveDocument()->IsModified());
            EXPECT_EQ(child->GetWindowText(), "a.bmp");
            ASSERT_TRUE(Main()->OnCommand(ID_FILE_CLOSE));
            Settle();
            EXPECT_TRUE(Documents().empty());
            EXPECT_EQ(Boxes(), 1);
        }
        Stop();
    }
}

// Ending the editor asks about each changed document in turn; a Cancel keeps them all open.
TEST_F(DocumentFiles, EndingWithTwoChangedDocumentsAsksForEach) {
    const std::string first = WriteBmp("a.bmp", 3, 3), second = WriteBmp("b.bmp", 3, 3);
    const std::vector<std::uint8_t> original = ReadFile(first);
    ASSERT_TRUE(Start({first}));
    ASSERT_TRUE(Main()->OnCommand(ID_MIRROR));
    ASSERT_NE(App().OpenDocumentFile(second.c_str()), nullptr);
    ASSERT_TRUE(Main()->OnCommand(ID_BLUR));
    ASSERT_TRUE(Main()->OnCommand(ID_FILE_NEW));

    seams::QueueBoxAnswer(IDNO);
    seams::QueueBoxAnswer(IDCANCEL);
    ASSERT_TRUE(Main()->OnCommand(ID_APP_EXIT));
    Settle();
    EXPECT_EQ(Boxes(), 2);
    ASSERT_NE(App().m_pMainWnd, nullptr);
    EXPECT_EQ(Documents().size(), 3u);

    seams::QueueBoxAnswer(IDYES);
    seams::QueueBoxAnswer(IDNO);
    ASSERT_TRUE(Main()->OnCommand(ID_APP_EXIT));
    Settle();
    EXPECT_EQ(Boxes(), 4);
    EXPECT_EQ(App().m_pMainWnd, nullptr);
    EXPECT_TRUE(Documents().empty());
    EXPECT_NE(ReadFile(first), original);
    EXPECT_EQ(ReadFile(second), original);
}

TEST_F(DocumentFiles, AFailedOpenLeavesNoDocumentOrWindow) {
    ASSERT_TRUE(Start());
    const seams::Live before = seams::LiveObjects();
    EXPECT_EQ(App().OpenDocumentFile(PathIn("nowhere.bmp").c_str()), nullptr);
    Settle();
    EXPECT_EQ(Boxes(), 1);
    EXPECT_TRUE(Documents().empty());
    EXPECT_TRUE(MainWidget()->findChild<QMdiArea*>()->subWindowList().isEmpty());
    EXPECT_EQ(seams::LiveObjects(), before);
    EXPECT_TRUE(App().RecentFileList()->Entries().empty());
}

TEST_F(DocumentFiles, AFileAlreadyOpenActivatesItsWindow) {
    std::string first = WriteBmp("first.bmp", 3, 3);
    ASSERT_TRUE(Start({first}));
    CDocument* opened = ActiveDocument();
    ASSERT_NE(App().OpenDocumentFile(WriteBmp("second.bmp", 3, 3).c_str()), nullptr);
    ASSERT_NE(ActiveDocument(), opened);
    // The same file by another spelling of its path.
    std::string again = PathIn("./first.bmp");
    EXPECT_EQ(App().OpenDocumentFile(again.c_str()), opened);
    EXPECT_EQ(ActiveDocument(), opened);
    EXPECT_EQ(Documents().size(), 2u);
}

TEST_F(DocumentFiles, OpenThroughTheDialogFindsLowerCaseNames) {
    std::string file = WriteBmp("lower.bmp", 2, 2);
    ASSERT_TRUE(Start());
    FileDialogAnswer dialog;
    dialog.Answer(file);
    ASSERT_TRUE(Main()->OnCommand(ID_FILE_OPEN));
    EXPECT_EQ(dialog.filters.mid(0, 2), (QStringList{"すべての画像 (*.bmp *.png *.jpg *.jpeg *.webp *.gif *.tif *.tiff)",
                                                     "ﾋﾞｯﾄﾏｯﾌﾟﾌｧｲﾙ(*.BMP)"}));
    EXPECT_EQ(dialog.filters.back(), "すべてのﾌｧｲﾙ (*)");
    EXPECT_FALSE(dialog.caseSensitive);
    ASSERT_NE(ActiveDocument(), nullptr);
    EXPECT_EQ(ActiveDocument()->GetTitle(), "lower.bmp");
}

// What a user reads in the dialog's detail view: each column whole, the type in Japanese; and
// the dialog's history stays out of the user's settings, which hold the editor's profile alone.
TEST_F(DocumentFiles, TheFileDialogShowsWholeJapaneseColumnsAndKeepsNoProfileOfItsOwn) {
    std::string file = WriteBmp("photo.bmp", 2, 2);
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(PathIn("scans"))));
    ASSERT_TRUE(Start());
    QStringList types;
    bool whole = false;
    AnswerNextModal([&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        auto* details = dialog->findChild<QTreeView*>("treeView");
        auto* model = dialog->findChild<QFileSystemModel*>();
        ASSERT_NE(details, nullptr);
        ASSERT_NE(model, nullptr);
        const QPersistentModelIndex photo = model->index(QString::fromStdString(file), 2);
        const QPersistentModelIndex scans = model->index(QString::fromStdString(PathIn("scans")), 2);
        // A column is whole when its text and the item's margins on both sides fit the section.
        const int margins = 2 * (details->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, details) + 1);
        auto columnsWhole = [&] {
            for (int column = 1; column < 4; ++column) {
                const QString text = photo.sibling(photo.row(), column).data().toString();
                if (text.isEmpty() || details->header()->sectionSize(column) < details->fontMetrics().horizontalAdvance(text) + margins)
                    return false;
            }
            return true;
        };
        // The toolkit reads a folder's entries on a thread of its own and lays the view out after.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !photo.data().toString().isEmpty() && !scans.data().toString().isEmpty(); }));
        types << photo.data().toString() << scans.data().toString();
        whole = QTest::qWaitFor(columnsWhole);
        TypeFileName(dialog, file);
    });
    ASSERT_TRUE(Main()->OnCommand(ID_FILE_OPEN));
    ASSERT_NE(ActiveDocument(), nullptr);
    EXPECT_EQ(types, (QStringList{"BMP ファイル", "ファイル フォルダー"}));
    EXPECT_TRUE(whole);
    Main()->OnCommand(ID_APP_EXIT);
    Stop();
    const QDir profile(profile_->path());
    EXPECT_FALSE(profile.exists("QtProject.conf"));
    // The editor's own profile is written where it always was.
    EXPECT_TRUE(profile.exists("Vix SoftWare/orvan.conf"));
}

QStringList RecentItems(QMenu* file) {
    emit file->aboutToShow();
    QStringList items;
    for (QAction* action : file->actions()) {
        UINT id = CommandOf(action);
        if (id >= ID_FILE_MRU_FILE1 && id <= ID_FILE_MRU_FILE16) items << action->text() + (action->isEnabled() ? "" : " (off)");
    }
    return items;
}

TEST_F(DocumentFiles, TheRecentFilesAreCappedAtFourAndKeptAcrossARestart) {
    ASSERT_TRUE(Start());
    QMenu* file = Popup(QStringLiteral("ﾌｧｲﾙ(&F)"));
    EXPECT_EQ(RecentItems(file), QStringList{"最近使ったﾌｧｲﾙ (off)"});
    std::vector<std::string> files;
    for (int i = 1; i <= 5; ++i) {
        files.push_back(WriteBmp("r" + std::to_string(i) + ".bmp", 2, 2));
        ASSERT_NE(App().OpenDocumentFile(files.back().c_str()), nullptr);
    }
    auto expected = [&files](std::initializer_list<int> order) {
        QStringList items;
        int n = 1;
        for (int i : order) items << QStringLiteral("&%1 %2").arg(n++).arg(QString::fromStdString(files[std::size_t(i)]));
        return items;
    };
    EXPECT_EQ(RecentItems(Popup(QStringLiteral("ﾌｧｲﾙ(&F)"))), expected({4, 3, 2, 1}));
    Main()->OnCommand(ID_APP_EXIT);
    Stop();

    ASSERT_TRUE(Start());
    file = Popup(QStringLiteral("ﾌｧｲﾙ(&F)"));
    EXPECT_EQ(RecentItems(file), expected({4, 3, 2, 1}));
    // Opening an entry moves it to the top.
    ASSERT_TRUE(Main()->OnCommand(ID_FILE_MRU_FILE1 + 2));
    EXPECT_EQ(ActiveDocument()->GetTitle(), "r3.bmp");
    EXPECT_EQ(RecentItems(Popup(QStringLiteral("ﾌｧｲﾙ(&F)"))), expected({2, 4, 3, 1}));
    // An entry whose file is gone reports it and leaves the list.
    QFile::remove(QString::fromStdString(files[3]));
    ASSERT_TRUE(Main()->OnCommand(ID_FILE_MRU_FILE1 + 2));
    EXPECT_EQ(Boxes(), 1);
    EXPECT_EQ(RecentItems(Popup(QStringLiteral("ﾌｧｲﾙ(&F)"))), expected({2, 4, 1}));
    // The profile has the change already: a run that is killed now keeps the entry dropped.
    std::vector<std::string> profile;
    for (int i = 1; i <= 4; ++i) profile.push_back(App().GetProfileString("Recent File List", ("File" + std::to_string(i)).c_str()).str());
    EXPECT_EQ(profile, (std::vector<std::string>{files[2], files[4], files[1], ""}));
}

}  // namespace
}  // namespace apptest
