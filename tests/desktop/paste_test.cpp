// Pasting what another program offers, through the keys on the real display: a picture replaces
// the image, and data that does not decode into one leaves the document as it was; a picture
// pasted as new gets a window of its own; files that a file manager copied open.
#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QUrl>

#include "desktop_app.h"
#include "platform/win/seams.h"
#include "support/pixels.h"

namespace desktop {
namespace {

using DesktopPaste = DesktopApp;

QByteArray Png(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Another program offers `bytes` as `type` on the clipboard and serves it from then on; true
// once the editor has heard of the change.
bool Offer(const QTemporaryDir& dir, const QString& type, const QByteArray& bytes) {
    QFile file(dir.filePath("offered"));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) return false;
    file.close();
    int changes = 0;
    QObject watch;
    QObject::connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, &watch, [&changes] { ++changes; });
    return RunProgram("xclip", {"-selection", "clipboard", "-t", type, "-i", file.fileName()}) == 0 &&
           WaitUntil([&changes] { return changes > 0; });
}

TEST_F(DesktopPaste, OnlyDataThatDecodesReplacesTheImage) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QImage picture(5, 3, QImage::Format_RGB32);
    picture.fill(qRgb(10, 200, 30));
    const QByteArray png = Png(picture);
    QByteArray noise(4000, '\0');
    QRandomGenerator(7).fillRange(reinterpret_cast<quint32*>(noise.data()), noise.size() / 4);
    QByteArray bogusBmp("BM\x36\0\0\0\0\0\0\0\x36\0\0\0\x28\0\0\0\xff\xff\xff\x7f\xff\xff\xff\x7f\x01\0\x18\0", 30);
    bogusBmp.append(64, '\x55');

    ASSERT_TRUE(StartShown({WriteBmp("kept.bmp", 4, 4, 0x33)}));
    COrvanDoc* doc = ActiveDocument();
    ASSERT_NE(doc, nullptr);
    const std::vector<std::uint8_t> before(doc->m_pBits, doc->m_pBits + testpix::Stride(4) * 4);
    struct Case {
        const char* name;
        const char* type;
        QByteArray bytes;
    };
    for (const Case& c : {Case{"a truncated PNG", "image/png", png.left(png.size() / 2)},
                          Case{"random bytes as PNG", "image/png", noise},
                          Case{"a bogus BMP header", "image/bmp", bogusBmp}}) {
        SCOPED_TRACE(c.name);
        seams::ClearMessageLog();
        const std::size_t documents = Documents().size();
        ASSERT_TRUE(Offer(dir, c.type, c.bytes));
        ASSERT_TRUE(WaitUntil([this] { return Enabled(ID_EDIT_PASTE); }));
        ASSERT_TRUE(Activate(MainWidget()));
        // The new document after the paste shows that the paste is over.
        ASSERT_TRUE(Type({"ctrl+v", "ctrl+n"}));
        ASSERT_TRUE(WaitUntil([&] { return Documents().size() == documents + 1; }));
        ASSERT_EQ(doc->m_nWidth, 4);
        ASSERT_EQ(doc->m_nHeight, 4);
        EXPECT_TRUE(testpix::SameBlock(before.data(), doc->m_pBits, 4, 4));
        EXPECT_EQ(doc->GetTitle(), "kept.bmp");
        EXPECT_TRUE(seams::MessageLog().empty());
        Main()->MDIActivate(Main()->ChildFrames().front());
    }

    // And a picture that decodes is pasted.
    ASSERT_TRUE(Offer(dir, "image/png", png));
    ASSERT_TRUE(WaitUntil([this] { return Enabled(ID_EDIT_PASTE); }));
    ASSERT_TRUE(Activate(MainWidget()));
    ASSERT_TRUE(Type({"ctrl+v"}));
    ASSERT_TRUE(WaitUntil([doc] { return doc->m_nWidth == 5; }));
    EXPECT_EQ(doc->GetTitle(), "ｸﾘｯﾌﾟﾎﾞｰﾄﾞからのｺﾋﾟｰ");
    EXPECT_EQ(doc->m_pBits[0], 30);
    EXPECT_EQ(doc->m_pBits[1], 200);
    EXPECT_EQ(doc->m_pBits[2], 10);
}

TEST_F(DesktopPaste, APictureAsNewGetsAWindowOfItsOwn) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QImage picture(6, 2, QImage::Format_RGB32);
    picture.fill(qRgb(1, 2, 3));
    ASSERT_TRUE(StartShown({WriteBmp("kept.bmp", 4, 4, 0x33)}));
    COrvanDoc* kept = ActiveDocument();
    ASSERT_TRUE(Offer(dir, "image/png", Png(picture)));
    ASSERT_TRUE(WaitUntil([this] { return Enabled(ID_EDIT_PASTE_NEW); }));
    ASSERT_TRUE(Activate(MainWidget()));
    ASSERT_TRUE(Type({"ctrl+shift+v"}));
    ASSERT_TRUE(WaitUntil([this] { return Documents().size() == 2 && ActiveDocument()->m_nWidth == 6; }));
    EXPECT_EQ(ActiveTitle(), "ｸﾘｯﾌﾟﾎﾞｰﾄﾞからのｺﾋﾟｰ");
    EXPECT_EQ(ActiveDocument()->m_pBits[0], 3);
    EXPECT_EQ(kept->m_nWidth, 4);
    EXPECT_EQ(kept->m_pBits[0], 0x33);
}

// What a file manager puts on the clipboard when files are copied: their addresses as
// text/uri-list. Paste opens the local ones, in order; the others are left out.
TEST_F(DesktopPaste, CopiedFilesOpen) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string a = WriteBmp("a.bmp", 2, 2, 0x11), b = WriteBmp("b.bmp", 3, 3, 0x22);
    const QByteArray list = QUrl::fromLocalFile(QString::fromStdString(a)).toEncoded() + "\r\n" +
                            "https://example.org/c.bmp\r\n" + QUrl::fromLocalFile(QString::fromStdString(b)).toEncoded() +
                            "\r\n";
    ASSERT_TRUE(StartShown({WriteBmp("kept.bmp", 4, 4, 0x33)}));
    ASSERT_TRUE(Offer(dir, "text/uri-list", list));
    ASSERT_TRUE(WaitUntil([this] { return Enabled(ID_EDIT_PASTE); }));
    ASSERT_TRUE(Activate(MainWidget()));
    ASSERT_TRUE(Type({"ctrl+v"}));
    ASSERT_TRUE(WaitUntil([this] { return Documents().size() == 3; }));
    EXPECT_EQ(Documents()[1]->GetTitle(), "a.bmp");
    EXPECT_EQ(Documents()[2]->GetTitle(), "b.bmp");
    EXPECT_EQ(ActiveTitle(), "b.bmp");
}

}  // namespace
}  // namespace desktop
