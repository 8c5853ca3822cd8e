// The clipboard against another program on a real X display: xclip reads what orvan copies
// and offers what orvan pastes.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QEventLoop>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include "document/orvan_doc.h"
#include "platform/win/qt/system_clipboard.h"
#include "platform/win/seams.h"
#include "support/bmp_bytes.h"
#include "support/pixels.h"

namespace {

// Runs a program while the event loop goes on, so that orvan can answer its clipboard requests.
int RunServing(const QString& program, const QStringList& args, const QString& outputFile = {}) {
    QProcess process;
    if (!outputFile.isEmpty()) process.setStandardOutputFile(outputFile);
    QEventLoop loop;
    QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
    QObject::connect(&process, &QProcess::errorOccurred, &loop, &QEventLoop::quit);
    QTimer::singleShot(120000, &loop, &QEventLoop::quit);
    process.start(program, args);
    loop.exec();
    return process.state() == QProcess::NotRunning && process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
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
    QTemporaryDir dir_;
};

TEST_F(DesktopClipboard, AnotherProgramReadsTheCopiedImage) {
    COrvanDoc doc;
    testbmp::Fill(doc, 37, 21, testpix::RandomBlock(37, 21, 6, 0));
    doc.OnEditCopy();
    const QString png = dir_.filePath("copied.png");
    ASSERT_EQ(RunServing("xclip", {"-selection", "clipboard", "-t", "image/png", "-o"}, png), 0);
    EXPECT_EQ(Differs(doc, QImage(png)), "");
}

TEST_F(DesktopClipboard, AnImageOfferedByAnotherProgramIsPastedOverWhite) {
    QImage offered(19, 7, QImage::Format_ARGB32);
    for (int y = 0; y < offered.height(); ++y)
        for (int x = 0; x < offered.width(); ++x) offered.setPixel(x, y, qRgba(x * 13, y * 30, (x * y) % 256, 255));
    offered.setPixel(3, 2, qRgba(0, 0, 0, 0));  // transparent
    const QString png = dir_.filePath("offered.png");
    ASSERT_TRUE(offered.save(png));
    ASSERT_EQ(RunServing("xclip", {"-selection", "clipboard", "-t", "image/png", "-i", png}), 0);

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
    doc.OnEditCopy();
    const qint64 copyMs = timer.elapsed();
    const QString png = dir_.filePath("large.png");
    timer.restart();
    ASSERT_EQ(RunServing("xclip", {"-selection", "clipboard", "-t", "image/png", "-o"}, png), 0);
    const qint64 readMs = timer.elapsed();
    EXPECT_EQ(Differs(doc, QImage(png)), "");

    ASSERT_EQ(RunServing("xclip", {"-selection", "clipboard", "-t", "image/png", "-i", png}), 0);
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
