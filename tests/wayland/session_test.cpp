// A whole session of the editor on a Wayland compositor, with no X display: input comes through
// the compositor's seat and other programs (wl-copy, wl-paste) share its clipboard. Open, every
// effect, the scroll keys, copy and paste, save, print preview, the about box, and the end from
// the menu, each as a keyboard user does it.
#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QGuiApplication>
#include <QImage>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMimeData>
#include <QPointer>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QProcess>
#include <QScrollBar>
#include <QSettings>
#include <QWindow>

#include "app_fixture.h"
#include "platform/afx/qt/view.h"
#include "platform/win/qt/png_encoder.h"
#include "platform/win/seams.h"
#include "support/pixels.h"
#include "wayland_seat.h"

namespace {

using wayland::Type;
using wayland::TypeText;
using wayland::WaitUntil;

// Blue counts the columns, green the rows, red the hundreds of both.
std::uint32_t Pattern(int x, int y) {
    return std::uint32_t(x % 256) | std::uint32_t(y % 256) << 8 | std::uint32_t(x / 100 * 16 + y / 100) << 16;
}

// The document's picture, top row first.
QImage PictureOf(const COrvanDoc& doc) {
    QImage picture(doc.m_nWidth, doc.m_nHeight, QImage::Format_RGB32);
    const std::size_t stride = testpix::Stride(std::uint32_t(doc.m_nWidth));
    for (int y = 0; y < doc.m_nHeight; ++y) {
        const BYTE* p = doc.m_pBits + std::size_t(doc.m_nHeight - 1 - y) * stride;
        for (int x = 0; x < doc.m_nWidth; ++x, p += 3) picture.setPixel(x, y, qRgb(p[2], p[1], p[0]));
    }
    return picture;
}

class WaylandSession : public apptest::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        if (QGuiApplication::platformName() != QLatin1String("wayland"))
            GTEST_SKIP() << "runs on a Wayland compositor (tests/support/run_on_weston)";
    }

    // Whether `widget`'s window has the keyboard, which the compositor gives.
    static bool HasKeyboard(QWidget* widget) {
        return widget != nullptr && widget->windowHandle() != nullptr &&
               QGuiApplication::focusWindow() == widget->windowHandle();
    }
    bool MainHasKeyboard() const { return HasKeyboard(MainWidget()) && QApplication::activeModalWidget() == nullptr; }
    QString ActiveTitle() const {
        CDocument* document = Main()->GetActiveDocument();
        return document == nullptr ? QString() : QString::fromStdString(document->GetTitle().str());
    }
    QScrollBar* Bar(Qt::Orientation orientation) const {
        for (QScrollBar* bar : ActiveDocument()->Views().front()->Widget()->findChildren<QScrollBar*>())
            if (bar->orientation() == orientation) return bar;
        return nullptr;
    }
    bool ScrolledTo(int h, int v) const { return Bar(Qt::Horizontal)->value() == h && Bar(Qt::Vertical)->value() == v; }
    // Answers the next modal dialog by the keys that `keys` types once the dialog has the
    // keyboard, false when it is not the one expected; the answer waits in the dialog's own loop
    // until the keys have closed it.
    static void AnswerByKeys(std::function<bool(QWidget*)> keys, bool* answered) {
        *answered = false;
        apptest::AnswerNextModal([keys, answered](QWidget* modal) {
            QPointer<QWidget> dialog(modal);
            *answered = HasKeyboard(modal) && keys(modal) && WaitUntil([&] { return dialog == nullptr || !dialog->isVisible(); });
        });
    }
};

TEST_F(WaylandSession, AWholeSessionByKeyboardWithOtherProgramsOnTheClipboard) {
    const std::string file = WriteBmp("wide.bmp", 900, 700, Pattern);
    const std::string original = WriteBmp("original.bmp", 900, 700, Pattern);
    ASSERT_TRUE(Start());
    ASSERT_TRUE(WaitUntil([this] { return MainHasKeyboard(); })) << "the main window never had the keyboard";

    // Open, through the file dialog.
    bool answered;
    AnswerByKeys([&](QWidget* modal) {
        return qobject_cast<QFileDialog*>(modal) != nullptr && TypeText(QString::fromStdString(file)) && Type({"Return"});
    }, &answered);
    ASSERT_TRUE(Type({"ctrl+o"}));
    ASSERT_TRUE(WaitUntil([this] { return ActiveDocument() != nullptr && ActiveTitle() == "wide.bmp" && MainHasKeyboard(); }));
    EXPECT_TRUE(answered);
    EXPECT_EQ(MainWidget()->windowTitle(), "orvan - wide.bmp");

    // The scroll keys, one and five device pixels at a time.
    ASSERT_TRUE(Type({"Right", "ctrl+Right", "Down", "ctrl+Down", "ctrl+Down"}));
    ASSERT_TRUE(WaitUntil([this] { return ScrolledTo(6, 11); })) << Bar(Qt::Horizontal)->value() << ", " << Bar(Qt::Vertical)->value();
    ASSERT_TRUE(Type({"Left", "Up"}));
    ASSERT_TRUE(WaitUntil([this] { return ScrolledTo(5, 10); }));

    // Every effect from the menus, and the brightness keys; each changes the picture.
    const std::vector<std::vector<const char*>> effects = {
        // 画像効果 has no letter of its own: it is the popup right of 編集(&E).
        {"alt+e", "Right", "m"}, {"alt+e", "Right", "r"}, {"alt+e", "Right", "n"}, {"alt+e", "Right", "s"},
        {"alt+e", "Right", "e"}, {"alt+e", "Right", "g"}, {"alt+e", "Right", "h"}, {"alt+e", "Right", "d"},
        {"alt+e", "Right", "4"}, {"alt+r", "v"}, {"alt+r", "h"}, {"alt+r", "r"}, {"Page_Up"}, {"Page_Down"},
    };
    for (const std::vector<const char*>& keys : effects) {
        const QImage before = PictureOf(*ActiveDocument());
        bool typed = true;
        for (const char* key : keys) typed = typed && Type({key});
        ASSERT_TRUE(typed);
        ASSERT_TRUE(WaitUntil([&] { return PictureOf(*ActiveDocument()) != before && MainHasKeyboard(); }))
            << keys.front() << " " << keys.back() << " changed nothing";
    }

    // Save, and the file is what the command-line tool makes of the same file with the same effects.
    ASSERT_TRUE(Type({"ctrl+s"}));
    const std::vector<std::uint8_t> saved = [&] {
        std::vector<std::uint8_t> bytes;
        WaitUntil([&] {
            bytes = ReadFile(file);
            return bytes != ReadFile(original) && !bytes.empty();
        });
        return bytes;
    }();
    const std::string expected = PathIn("expected.bmp");
    ASSERT_EQ(wayland::Run(ORVAN_FX,
                           {QString::fromStdString(original), QString::fromStdString(expected), "mosaic", "negative", "blur",
                            "sharpen", "emboss", "grayscale", "threshold", "dither", "fourway", "mirror", "flip",
                            "rotate180", "brighter", "darker"}),
              0);
    EXPECT_EQ(saved, ReadFile(expected));

    // Copy, and another program reads the picture as PNG.
    ASSERT_TRUE(Type({"ctrl+c"}));
    ASSERT_TRUE(WaitUntil([] { return QGuiApplication::clipboard()->ownsClipboard(); }));
    QByteArray png;
    ASSERT_EQ(wayland::Run("wl-paste", {"--no-newline", "--type", "image/png"}, &png), 0);
    EXPECT_EQ(QImage::fromData(png, "PNG").convertToFormat(QImage::Format_RGB32), PictureOf(*ActiveDocument()));
    // The fast encoder's bytes, not the toolkit's slow writer's.
    EXPECT_TRUE(png == EncodePng(PictureOf(*ActiveDocument())));
    ASSERT_TRUE(WaitUntil([this] { return MainHasKeyboard(); }));

    // Paste what another program copied.
    QImage copied(64, 48, QImage::Format_RGB32);
    for (int y = 0; y < copied.height(); ++y)
        for (int x = 0; x < copied.width(); ++x) copied.setPixel(x, y, qRgb(x * 4, y * 5, 200 - x));
    const QString copiedFile = QString::fromStdString(PathIn("copied.png"));
    ASSERT_TRUE(copied.save(copiedFile, "PNG"));
    // Weston has no clipboard protocol for tools, so wl-copy shows a surface of its own for a
    // moment and has the keyboard meanwhile; keys typed before it gives the keyboard back are
    // wl-copy's. The offer of an earlier program may still be in sight until then.
    bool keyboardLent = false;
    const QMetaObject::Connection lending = QObject::connect(qApp, &QGuiApplication::focusWindowChanged, [&](QWindow* focus) {
        if (focus != MainWidget()->windowHandle()) keyboardLent = true;
    });
    QProcess copier;
    copier.setStandardInputFile(copiedFile);
    copier.start("wl-copy", {"--foreground", "--type", "image/png"});
    const bool offered = WaitUntil([&] {
        const QMimeData* offer = QGuiApplication::clipboard()->mimeData();
        return keyboardLent && !QGuiApplication::clipboard()->ownsClipboard() && offer != nullptr && offer->hasImage() &&
               MainHasKeyboard();
    });
    QObject::disconnect(lending);
    ASSERT_TRUE(offered) << "the editor never saw the other program's picture";
    EXPECT_TRUE(Enabled(ID_EDIT_PASTE));
    ASSERT_TRUE(Type({"ctrl+v"}));
    ASSERT_TRUE(WaitUntil([this] { return ActiveTitle() == "ｸﾘｯﾌﾟﾎﾞｰﾄﾞからのｺﾋﾟｰ"; }));
    EXPECT_EQ(PictureOf(*ActiveDocument()), copied);
    copier.kill();
    copier.waitForFinished();

    // Print preview: one page, closed with Escape.
    AnswerByKeys([](QWidget* modal) {
        auto* preview = qobject_cast<QPrintPreviewDialog*>(modal);
        return preview != nullptr && preview->findChild<QPrintPreviewWidget*>()->pageCount() == 1 && Type({"Escape"});
    }, &answered);
    ASSERT_TRUE(Type({"alt+f", "v"}));
    ASSERT_TRUE(WaitUntil([&] { return answered && MainHasKeyboard(); })) << "no print preview of one page";

    // The about box, closed with its default button.
    AnswerByKeys([](QWidget* modal) { return modal->windowTitle() == "orvanのﾊﾞｰｼﾞｮﾝ情報" && Type({"Return"}); }, &answered);
    ASSERT_TRUE(Type({"alt+h", "a"}));
    ASSERT_TRUE(WaitUntil([&] { return answered && MainHasKeyboard(); })) << "no about box";

    // The end, from the menu: the pasted picture is let go when asked, the run ends and the recent
    // files are kept.
    seams::QueueBoxAnswer(IDNO);
    ASSERT_TRUE(Type({"alt+f", "x"}));
    App().Run();
    EXPECT_EQ(App().m_pMainWnd, nullptr);
    EXPECT_EQ(QSettings("Vix SoftWare", "orvan").value("Recent File List/File1").toString(), QString::fromStdString(file));
}

// The zoom keys, and Alt alone into the menu bar, through the compositor's keyboard.
TEST_F(WaylandSession, ZoomKeysAndTheMenuBarByAlt) {
    const std::string file = WriteBmp("zoom.bmp", 300, 200, Pattern);
    ASSERT_TRUE(Start({file}));
    ASSERT_TRUE(WaitUntil([this] { return ActiveDocument() != nullptr && MainHasKeyboard(); }));
    QMdiSubWindow* window = Main()->MDIClient()->activeSubWindow();
    ASSERT_NE(window, nullptr);
    const struct {
        const char* chord;
        const char* title;
    } steps[] = {
        {"ctrl+=", "zoom.bmp (200%)"}, {"ctrl+shift+=", "zoom.bmp (300%)"}, {"ctrl+0", "zoom.bmp"},
        {"ctrl+-", "zoom.bmp (66.7%)"}, {"ctrl+-", "zoom.bmp (50%)"},
    };
    for (const auto& step : steps) {
        ASSERT_TRUE(Type({step.chord}));
        EXPECT_TRUE(WaitUntil([&] { return window->windowTitle() == step.title; }))
            << step.chord << ": " << window->windowTitle().toStdString();
    }
    ASSERT_TRUE(Type({"f"}));
    EXPECT_TRUE(WaitUntil([&] { return window->windowTitle() != "zoom.bmp (50%)"; }));

    QMenuBar* bar = MainWidget()->menuBar();
    ASSERT_TRUE(Type({"Alt_L"}));
    ASSERT_TRUE(WaitUntil([bar] { return QApplication::focusWidget() == bar && bar->activeAction() == bar->actions().front(); }));
    ASSERT_TRUE(Type({"Escape"}));
}

}  // namespace
