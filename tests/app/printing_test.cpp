// Printing and print preview of a document window: one page, the picture at one pixel per dot
// from the view's scroll position.
#include <QFile>
#include <QImage>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>

#include "app_fixture.h"
#include "platform/afx/qt/print_on.h"
#include "platform/afx/qt/printer.h"
#include "platform/afx/qt/view.h"

namespace apptest {
namespace {

using Printing = AppTest;

// Blue counts the columns, green the rows, red the hundreds of columns.
std::uint32_t Pattern(int x, int y) { return std::uint32_t(x % 256) | std::uint32_t(y % 256) << 8 | std::uint32_t(x / 100) << 16; }
QRgb PatternRgb(int x, int y) { return qRgb(x / 100, y % 256, x % 256); }

class PrintingTest : public AppTest {
protected:
    // A document window scrolled 12 pixels to the right.
    CView* ScrolledView() {
        if (!Start({WriteBmp("wide.bmp", 2000, 40, Pattern)})) return nullptr;
        CView* view = ActiveDocument()->Views().front();
        Settle();
        for (int i = 0; i < 2; ++i) PressKey(view->Widget(), Qt::Key_Right, Qt::ControlModifier);
        PressKey(view->Widget(), Qt::Key_Right);
        PressKey(view->Widget(), Qt::Key_Right);
        return view;
    }
};

// Prints `view` into the PDF file `pdf` at `dpi` dots per inch, without margins.
bool PrintToPdf(CView& view, const QString& pdf, int dpi) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    printer.setResolution(dpi);
    printer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter;
    if (!painter.begin(&printer)) return false;
    CPrintInfo info;
    info.m_pPrinter = &printer;
    PrintOn(view, painter, info);
    return painter.end();
}

bool ShowsPictureFrom(const QImage& page, int scrollX, int width, int height, int tolerance) {
    for (int y = 0; y < height; y += 7)
        for (int x = 0; x < width; x += 13) {
            QRgb want = PatternRgb(x + scrollX, y), got = page.pixel(x, y);
            if (std::abs(qRed(want) - qRed(got)) > tolerance || std::abs(qGreen(want) - qGreen(got)) > tolerance ||
                std::abs(qBlue(want) - qBlue(got)) > tolerance) {
                ADD_FAILURE() << "page pixel (" << x << ", " << y << ") is " << std::hex << got << ", not " << want;
                return false;
            }
        }
    return true;
}

TEST_F(PrintingTest, APageShowsThePictureFromTheScrollPosition) {
    CView* view = ScrolledView();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(Enabled(ID_FILE_PRINT));
    EXPECT_TRUE(Enabled(ID_FILE_PRINT_PREVIEW));
    QImage page(300, 120, QImage::Format_RGB32);
    page.fill(Qt::black);
    QPainter painter(&page);
    CPrintInfo info;
    PrintOn(*view, painter, info);
    painter.end();
    EXPECT_TRUE(ShowsPictureFrom(page, 12, 300, 40, 0));
    // Below the picture the page is white.
    EXPECT_EQ(page.pixel(10, 60), qRgb(255, 255, 255));
}

TEST_F(PrintingTest, APdfFileGetsOnePageWithThePicture) {
    CView* view = ScrolledView();
    ASSERT_NE(view, nullptr);
    const QString pdf = QString::fromStdString(PathIn("page.pdf"));
    ASSERT_TRUE(PrintToPdf(*view, pdf, 72));
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF"));
    EXPECT_EQ(bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r") + bytes.count("/Type /Page "), 1);

    const QString renderer = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    if (renderer.isEmpty()) GTEST_SKIP() << "pdftoppm is not installed; the page's pixels were checked on an image";
    const QString prefix = QString::fromStdString(PathIn("page"));
    ASSERT_EQ(QProcess::execute(renderer, {"-r", "72", "-png", "-singlefile", pdf, prefix}), 0);
    QImage rendered(prefix + ".png");
    ASSERT_FALSE(rendered.isNull());
    EXPECT_TRUE(ShowsPictureFrom(rendered.convertToFormat(QImage::Format_RGB32), 12, 300, 40, 12));
}

// Noise that any lossy compression would change everywhere.
std::uint32_t Noise(int x, int y) {
    std::uint32_t v = std::uint32_t(x) * 0x9E3779B1u ^ std::uint32_t(y) * 0x85EBCA77u;
    v ^= v >> 15;
    v *= 0x2C1B3C6Du;
    return (v ^ v >> 12) & 0xFFFFFF;
}

// On a PDF printer at 1200 dots per inch the picture goes in as itself: compressed without loss,
// each of its pixels kept, as pdfimages takes it out again.
TEST_F(PrintingTest, APdfKeepsThePicturesOwnPixels) {
    const QString extractor = QStandardPaths::findExecutable(QStringLiteral("pdfimages"));
    if (extractor.isEmpty()) GTEST_SKIP() << "pdfimages (poppler-utils) is not installed";
    ASSERT_TRUE(Start({WriteBmp("noise.bmp", 61, 37, Noise)}));
    CView* view = ActiveDocument()->Views().front();
    Settle();
    const QString pdf = QString::fromStdString(PathIn("noise.pdf"));
    ASSERT_TRUE(PrintToPdf(*view, pdf, 1200));
    QProcess list;
    list.start(extractor, {"-list", pdf});
    ASSERT_TRUE(list.waitForFinished(60000));
    const QString listing = QString::fromUtf8(list.readAllStandardOutput());
    EXPECT_FALSE(listing.contains(QStringLiteral("jpeg"))) << listing.toStdString();
    const QString prefix = QString::fromStdString(PathIn("image"));
    ASSERT_EQ(QProcess::execute(extractor, {"-png", pdf, prefix}), 0);
    const QImage image = QImage(prefix + "-000.png").convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(image.size(), QSize(61, 37)) << listing.toStdString();
    int differing = 0;
    for (int y = 0; y < 37; ++y)
        for (int x = 0; x < 61; ++x) {
            const std::uint32_t want = Noise(x, y);
            differing += image.pixel(x, y) != qRgb(int(want >> 16 & 0xFF), int(want >> 8 & 0xFF), int(want & 0xFF));
        }
    EXPECT_EQ(differing, 0);
}

TEST_F(PrintingTest, PreviewOpensAndDrawsThePage) {
    CView* view = ScrolledView();
    ASSERT_NE(view, nullptr);
    bool drawn = false;
    AnswerNextModal([&drawn](QWidget* modal) {
        auto* dialog = qobject_cast<QPrintPreviewDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        auto* preview = dialog->findChild<QPrintPreviewWidget*>();
        ASSERT_NE(preview, nullptr);
        EXPECT_EQ(preview->pageCount(), 1);
        // The page, shrunk to fit, holds the picture's colours among its white.
        QImage shown = preview->grab().toImage();
        for (int y = 0; y < shown.height() && !drawn; ++y)
            for (int x = 0; x < shown.width() && !drawn; ++x) drawn = qGreen(shown.pixel(x, y)) < 40 && qBlue(shown.pixel(x, y)) > 10;
        dialog->close();
    });
    ASSERT_TRUE(Main()->OnCommand(ID_FILE_PRINT_PREVIEW));
    EXPECT_TRUE(drawn);
}

TEST_F(Printing, PrinterSetUpWorksOnTheSharedPrinter) {
    ASSERT_TRUE(Start());
    AfxPrinter().setPageOrientation(QPageLayout::Portrait);
    bool shown = false;
    AnswerNextModal([&shown](QWidget* modal) {
        auto* dialog = qobject_cast<QPageSetupDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        shown = true;
        EXPECT_EQ(dialog->printer(), &AfxPrinter());
        dialog->printer()->setPageOrientation(QPageLayout::Landscape);
        dialog->reject();
    });
    ASSERT_TRUE(Main()->OnCommand(ID_FILE_PRINT_SETUP));
    EXPECT_TRUE(shown);
    EXPECT_EQ(AfxPrinter().pageLayout().orientation(), QPageLayout::Landscape);
}

TEST_F(Printing, WithoutADocumentThereIsNothingToPrint) {
    ASSERT_TRUE(Start());
    EXPECT_FALSE(Enabled(ID_FILE_PRINT));
    EXPECT_FALSE(Enabled(ID_FILE_PRINT_PREVIEW));
    EXPECT_TRUE(Enabled(ID_FILE_PRINT_SETUP));
}

}  // namespace
}  // namespace apptest
