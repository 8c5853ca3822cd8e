// The clipboard against other programs on a real X display: xclip reads what orvan copies and
// offers what orvan pastes. Each step waits until the clipboard is where the next one needs it.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include "document/orvan_doc.h"
#include "platform/win/qt/clipboard_formats.h"
#include "platform/win/qt/system_clipboard.h"
#include "platform/win/qt/x11_time.h"
#include "selection_holder.h"
#include "support/bmp_bytes.h"
#include "support/pixels.h"

namespace {

// Only a failing step waits this long. A transfer moves a 24 MP image through a sanitised
// build, maybe on a busy machine; a change of owner is one request of the server's.
constexpr int kTransferDeadlineMs = 120000;
constexpr int kOwnerDeadlineMs = 30000;

// Runs xclip while orvan's events go on, so that orvan can answer its clipboard requests.
testing::AssertionResult RunServing(const QStringList& args, const QString& outputFile = {}) {
    QProcess process;
    if (!outputFile.isEmpty()) process.setStandardOutputFile(outputFile);
    QEventLoop loop;
    QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
    QObject::connect(&process, &QProcess::errorOccurred, &loop, &QEventLoop::quit);
    QTimer::singleShot(kTransferDeadlineMs, &loop, &QEventLoop::quit);
    process.start("xclip", args);
    loop.exec();
    if (process.state() != QProcess::NotRunning) return testing::AssertionFailure() << "xclip " << args.join(' ').toStdString() << " did not end";
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return testing::AssertionFailure() << "xclip " << args.join(' ').toStdString() << " failed: "
                                           << process.readAllStandardError().toStdString();
    return testing::AssertionSuccess();
}

// xclip offers the PNG file as the clipboard's image. Returns once xclip holds the clipboard
// (its first process ends before the one that stays has taken it), with none of orvan's
// events run since, as when another program takes the clipboard while orvan sits idle.
testing::AssertionResult OfferedByXclip(SelectionHolder& holder, const QString& png) {
    if (!holder.Take()) return testing::AssertionFailure() << "the test could not take the clipboard";
    QProcess xclip;
    xclip.start("xclip", {"-selection", "clipboard", "-t", "image/png", "-i", png});
    if (!xclip.waitForFinished(kOwnerDeadlineMs) || xclip.exitCode() != 0)
        return testing::AssertionFailure() << "xclip -i failed: " << xclip.readAllStandardError().toStdString();
    const std::string taken = holder.WaitUntilTaken(kOwnerDeadlineMs);
    if (!taken.empty()) return testing::AssertionFailure() << "xclip did not take the clipboard: " << taken;
    return testing::AssertionSuccess();
}

// Copies the document and returns once orvan holds the clipboard.
testing::AssertionResult CopiedByOrvan(SelectionHolder& holder, COrvanDoc& doc) {
    if (!holder.Take()) return testing::AssertionFailure() << "the test could not take the clipboard";
    doc.OnEditCopy();
    const std::string taken = holder.WaitUntilTaken(kOwnerDeadlineMs);
    if (!taken.empty()) return testing::AssertionFailure() << "orvan did not take the clipboard: " << taken;
    return testing::AssertionSuccess();
}

// The editor takes a picture from the clipboard only once the owner has told it one is there.
bool PictureAnnounced() {
    QDeadlineTimer deadline(60000);
    while (!ClipboardAnnouncesImage() && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    return ClipboardAnnouncesImage();
}

// Empty when the document's pixels are the image's, else the first difference.
std::string Differs(const COrvanDoc& doc, const QImage& image) {
    if (image.width() != doc.m_nWidth || image.height() != doc.m_nHeight)
        return "size " + std::to_string(image.width()) + "x" + std::to_string(image.height());
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    const auto stride = testpix::Stride(doc.m_nWidth);
    for (int t = 0; t < doc.m_nHeight; ++t) {
        const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(t));
        const BYTE* row = doc.m_pBits + std::size_t(doc.m_nHeight - 1 - t) * stride;
        for (int x = 0; x < doc.m_nWidth; ++x)
            if (qBlue(line[x]) != row[3 * x] || qGreen(line[x]) != row[3 * x + 1] || qRed(line[x]) != row[3 * x + 2])
                return "pixel (" + std::to_string(x) + ", " + std::to_string(t) + ")";
    }
    return "";
}

class DesktopClipboard : public testing::Test {
protected:
    static void SetUpTestSuite() { UseSystemClipboard(); }
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }
    QString Saved(const QImage& image, const QString& name) const {
        const QString png = dir_.filePath(name);
        return image.save(png) ? png : QString();
    }
    QTemporaryDir dir_;
    SelectionHolder holder_;
};

TEST_F(DesktopClipboard, AnotherProgramReadsAnImageCopiedRightAfterItTookTheClipboard) {
    QImage theirs(5, 3, QImage::Format_RGB32);
    theirs.fill(Qt::green);
    ASSERT_TRUE(OfferedByXclip(holder_, Saved(theirs, "theirs.png")));

    COrvanDoc doc;
    testbmp::Fill(doc, 37, 21, testpix::RandomBlock(37, 21, 6, 0));
    doc.OnEditCopy();
    const QString png = dir_.filePath("copied.png");
    ASSERT_TRUE(RunServing({"-selection", "clipboard", "-t", "image/png", "-o"}, png));
    EXPECT_EQ(Differs(doc, QImage(png)), "");
}

TEST_F(DesktopClipboard, AnotherProgramReadsTheCopiedImageAsBmpToo) {
    COrvanDoc doc;
    testbmp::Fill(doc, 37, 21, testpix::RandomBlock(37, 21, 8, 0));
    ASSERT_TRUE(CopiedByOrvan(holder_, doc));
    const QString bmp = dir_.filePath("copied.bmp");
    ASSERT_TRUE(RunServing({"-selection", "clipboard", "-t", "image/bmp", "-o"}, bmp));
    EXPECT_EQ(Differs(doc, QImage(bmp, "BMP")), "");
}

TEST_F(DesktopClipboard, AnImageOfferedByAnotherProgramIsPastedOverWhite) {
    // Orvan's own image is on the clipboard first, so a paste that missed the offer would show.
    COrvanDoc before;
    testbmp::Fill(before, 37, 21, testpix::RandomBlock(37, 21, 7, 0));
    ASSERT_TRUE(CopiedByOrvan(holder_, before));

    QImage offered(19, 7, QImage::Format_ARGB32);
    for (int y = 0; y < offered.height(); ++y)
        for (int x = 0; x < offered.width(); ++x) offered.setPixel(x, y, qRgba(x * 13, y * 30, (x * y) % 256, 255));
    offered.setPixel(3, 2, qRgba(0, 0, 0, 0));  // transparent
    ASSERT_TRUE(OfferedByXclip(holder_, Saved(offered, "offered.png")));
    // By the time a user picks Paste, orvan has heard of the change.
    CatchUpWithServerTime();
    ASSERT_TRUE(PictureAnnounced());

    COrvanDoc doc;
    doc.OnEditPaste();
    ASSERT_NE(doc.m_hBits, nullptr);
    QImage expected = offered.convertToFormat(QImage::Format_RGB32);
    expected.setPixel(3, 2, qRgb(255, 255, 255));
    EXPECT_EQ(Differs(doc, expected), "");
    EXPECT_EQ(doc.GetTitle(), "ｸﾘｯﾌﾟﾎﾞｰﾄﾞからのｺﾋﾟｰ");
}

TEST_F(DesktopClipboard, ALargeImageIsReadWhole) {
    COrvanDoc doc;
    testbmp::Fill(doc, 6000, 4000, testpix::RandomBlock(6000, 4000, 2, 0));
    QElapsedTimer timer;
    timer.start();
    ASSERT_TRUE(CopiedByOrvan(holder_, doc));
    const qint64 copyMs = timer.elapsed();
    const QString png = dir_.filePath("large.png");
    timer.restart();
    ASSERT_TRUE(RunServing({"-selection", "clipboard", "-t", "image/png", "-o"}, png));
    const qint64 readMs = timer.elapsed();
    EXPECT_EQ(Differs(doc, QImage(png)), "");

    ASSERT_TRUE(OfferedByXclip(holder_, png));
    CatchUpWithServerTime();
    ASSERT_TRUE(PictureAnnounced());
    COrvanDoc pasted;
    timer.restart();
    pasted.OnEditPaste();
    const qint64 pasteMs = timer.elapsed();
    ASSERT_NE(pasted.m_hBits, nullptr);
    EXPECT_TRUE(testpix::SameBlock(doc.m_pBits, pasted.m_pBits, 6000, 4000));
    std::printf("24 MP: copy %lld ms, read by xclip %lld ms, paste from xclip %lld ms\n", (long long)copyMs,
                (long long)readMs, (long long)pasteMs);
}

}  // namespace
