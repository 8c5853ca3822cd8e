// Pictures and files from elsewhere: paste as a new picture, files that a file manager copied,
// and files dropped on the main window.
#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

#include <algorithm>

#include "app_fixture.h"
#include "platform/afx/cstring.h"
#include "platform/afx/qt/view.h"
#include "platform/win/clipboard.h"
#include "platform/win/memory.h"
#include "platform/win/seams.h"
#include "support/pixels.h"

namespace apptest {
namespace {

class DesktopFiles : public AppTest {
protected:
    void TearDown() override {
        SetClipboardStore(nullptr);
        seams::ResetFaults();
        AppTest::TearDown();
    }

    std::vector<std::uint8_t> Bits(const COrvanDoc* doc) const {
        return {doc->m_pBits, doc->m_pBits + testpix::Stride(UINT(doc->m_nWidth)) * UINT(doc->m_nHeight)};
    }
    // The titles of the open documents, in the order they were made.
    std::vector<std::string> Titles() const {
        std::vector<std::string> titles;
        for (CDocument* document : Documents()) titles.push_back(document->GetTitle().str());
        return titles;
    }
};

std::string Text(UINT id) {
    CString text;
    text.LoadString(id);
    return text.str();
}

// A clipboard holding what a file manager copies: files, and a picture only when told.
class FilesStore final : public ClipboardStore {
public:
    explicit FilesStore(std::vector<std::string> files) : files_(std::move(files)) {}
    void Clear() override {}
    void Put(ClipboardImage image) override { ReleaseZeroed(image.rows, std::size_t(image.width) * image.height * 4); }
    bool HasImage() const override { return false; }
    HBITMAP Take() override { return nullptr; }
    bool HasFiles() const override { return true; }
    std::vector<std::string> Files() override { return files_; }

private:
    std::vector<std::string> files_;
};

// One that announces a picture and then gives none, as an owner whose data does not decode.
class BrokenPictureStore final : public ClipboardStore {
public:
    void Clear() override {}
    void Put(ClipboardImage image) override { ReleaseZeroed(image.rows, std::size_t(image.width) * image.height * 4); }
    bool HasImage() const override { return true; }
    HBITMAP Take() override { return nullptr; }
};

TEST_F(DesktopFiles, PasteAsNewMakesANewDocumentAndLeavesTheActiveOneAsItWas) {
    const std::string path = WriteBmp("seven.bmp", 7, 5, [](int x, int y) { return std::uint32_t(x * 30 + y * 0x1100); });
    ASSERT_TRUE(Start({path}));
    COrvanDoc* first = ActiveDocument();
    ASSERT_NE(first, nullptr);
    const auto before = Bits(first);
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    CloseClipboard();
    EXPECT_FALSE(Enabled(ID_EDIT_PASTE_NEW));
    ASSERT_TRUE(Main()->OnCommand(ID_EDIT_COPY));
    ASSERT_TRUE(Enabled(ID_EDIT_PASTE_NEW));
    // Ctrl+Shift+V in the document window.
    PressKey(first->Views().front()->Widget(), Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
    Settle();
    ASSERT_EQ(Documents().size(), 2u);
    COrvanDoc* pasted = ActiveDocument();
    ASSERT_NE(pasted, first);
    EXPECT_EQ(pasted->GetTitle().str(), Text(IDS_PASTED_TITLE));
    ASSERT_EQ(pasted->m_nWidth, 7);
    ASSERT_EQ(pasted->m_nHeight, 5);
    EXPECT_TRUE(testpix::SameBlock(before, Bits(pasted), 7));
    EXPECT_TRUE(testpix::SameBlock(before, Bits(first), 7));
    EXPECT_EQ(first->GetTitle().str(), "seven.bmp");
}

// With no document window, Paste and Paste as new both make one.
TEST_F(DesktopFiles, WithoutADocumentPasteMakesOne) {
    ASSERT_TRUE(Start({WriteBmp("one.bmp", 3, 2, 0x40)}));
    ASSERT_TRUE(Main()->OnCommand(ID_EDIT_COPY));
    ASSERT_TRUE(Main()->OnCommand(ID_FILE_CLOSE));
    Settle();
    ASSERT_TRUE(Documents().empty());
    for (UINT command : {ID_EDIT_PASTE, ID_EDIT_PASTE_NEW}) {
        const std::size_t documents = Documents().size();
        ASSERT_TRUE(Enabled(command));
        ASSERT_TRUE(Main()->OnCommand(command));
        Settle();
        ASSERT_EQ(Documents().size(), documents + 1);
        EXPECT_EQ(ActiveDocument()->m_nWidth, 3);
        EXPECT_EQ(ActiveDocument()->m_pBits[0], 0x40);
    }
}

// A paste that brings no picture leaves no empty window behind: data that does not decode says
// nothing, a picture without memory for it says so; the active document keeps its picture.
TEST_F(DesktopFiles, APasteAsNewThatFailsLeavesNoWindow) {
    ASSERT_TRUE(Start({WriteBmp("kept.bmp", 4, 4, 0x33)}));
    COrvanDoc* kept = ActiveDocument();
    const auto before = Bits(kept);
    ASSERT_TRUE(Main()->OnCommand(ID_EDIT_COPY));
    const seams::Live live = seams::LiveObjects();
    {
        seams::FailNth(seams::Site::GlobalAlloc, 1);
        seams::ClearMessageLog();
        Main()->OnCommand(ID_EDIT_PASTE_NEW);
        Settle();
        EXPECT_EQ(Titles(), std::vector<std::string>{"kept.bmp"});
        ASSERT_EQ(seams::MessageLog().size(), 2u);  // the report's beep and box
        EXPECT_EQ(seams::MessageLog()[1].text, Text(IDS_OUT_OF_MEMORY));
        seams::ResetFaults();
    }
    BrokenPictureStore broken;
    SetClipboardStore(&broken);
    seams::ClearMessageLog();
    Main()->OnCommand(ID_EDIT_PASTE_NEW);
    Settle();
    EXPECT_EQ(Titles(), std::vector<std::string>{"kept.bmp"});
    EXPECT_TRUE(seams::MessageLog().empty());
    EXPECT_EQ(ActiveDocument(), kept);
    EXPECT_TRUE(testpix::SameBlock(before, Bits(kept), 4));
    EXPECT_EQ(seams::LiveObjects(), live) << seams::Describe(seams::LiveObjects());
}

// Files copied in a file manager: Paste and Paste as new open each, as Open does; one that is
// open already comes to the front; one that cannot be opened is reported and the rest still open.
TEST_F(DesktopFiles, PastedFilesOpenAsOpenOpensThem) {
    const std::string a = WriteBmp("a.bmp", 2, 2, 0x11), b = WriteBmp("b.bmp", 3, 3, 0x22);
    ASSERT_TRUE(Start({a}));
    COrvanDoc* first = ActiveDocument();
    const auto before = Bits(first);
    FilesStore files({b, PathIn("missing.bmp"), a});
    SetClipboardStore(&files);
    for (UINT command : {ID_EDIT_PASTE, ID_EDIT_PASTE_NEW}) {
        SCOPED_TRACE(command);
        ASSERT_TRUE(Enabled(command));
        seams::ClearMessageLog();
        ASSERT_TRUE(Main()->OnCommand(command));
        Settle();
        EXPECT_EQ(Titles(), (std::vector<std::string>{"a.bmp", "b.bmp"}));
        EXPECT_EQ(std::count_if(seams::MessageLog().begin(), seams::MessageLog().end(),
                                [](const seams::Message& m) { return m.kind == seams::Message::Box; }),
                  1);  // the missing one
        EXPECT_EQ(ActiveDocument(), first);         // open already: brought to the front
        EXPECT_TRUE(testpix::SameBlock(before, Bits(first), 2));
    }
}

QMimeData* Urls(const QList<QUrl>& urls) {
    auto* data = new QMimeData;
    data->setUrls(urls);
    return data;
}

// Dropped on the main window, local files open each as Open opens them, once the drop is over;
// data naming no local file is refused as the drag enters.
TEST_F(DesktopFiles, DroppedFilesOpen) {
    const std::string a = WriteBmp("a.bmp", 2, 2, 0x11), b = WriteBmp("b.bmp", 3, 3, 0x22);
    ASSERT_TRUE(Start());
    QWidget* target = MainWidget();
    ASSERT_TRUE(target->acceptDrops());
    const QPoint at = target->rect().center();

    std::unique_ptr<QMimeData> remote(Urls({QUrl("https://example.org/picture.bmp")}));
    QDragEnterEvent refused(at, Qt::CopyAction, remote.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &refused);
    EXPECT_FALSE(refused.isAccepted());

    std::unique_ptr<QMimeData> local(Urls({QUrl::fromLocalFile(QString::fromStdString(a)),
                                           QUrl("https://example.org/picture.bmp"),
                                           QUrl::fromLocalFile(QString::fromStdString(b))}));
    QDragEnterEvent enter(at, Qt::CopyAction, local.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    ASSERT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(at), Qt::CopyAction, local.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    EXPECT_TRUE(drop.isAccepted());
    EXPECT_TRUE(Documents().empty());  // not yet: the drop is still going on
    Settle();
    EXPECT_EQ(Titles(), (std::vector<std::string>{"a.bmp", "b.bmp"}));
    EXPECT_EQ(ActiveDocument()->GetTitle().str(), "b.bmp");
}

}  // namespace
}  // namespace apptest
