#include "app_fixture.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QSettings>
#include <QToolBar>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "platform/afx/qt/cmd_ui.h"
#include "platform/afx/qt/doc_template.h"
#include "platform/win/seams.h"
#include "support/pixels.h"

namespace apptest {

QTemporaryDir* AppTest::profile_ = nullptr;

void AppTest::SetUpTestSuite() {
    AfxInitGuiServices();
    if (profile_ == nullptr) {
        profile_ = new QTemporaryDir;
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, profile_->path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, profile_->path());
    }
}

void AppTest::SetUp() {
    folder_ = std::make_unique<QTemporaryDir>();
    QDir(profile_->path()).removeRecursively();
    QDir().mkpath(profile_->path());
    seams::ResetFaults();
    seams::ClearMessageLog();
}

void AppTest::TearDown() {
    app_.reset();
    Settle();
    seams::ResetFaults();
}

bool AppTest::Start(std::vector<std::string> args) {
    app_ = std::make_unique<COrvanApp>();
    app_->SetCommandLine(std::move(args));
    started_ = app_->InitInstance() != FALSE;
    Settle();
    return started_;
}

void AppTest::Stop() {
    app_->ExitInstance();
    app_.reset();
    Settle();
}

CMDIFrameWnd* AppTest::Main() const { return app_ == nullptr ? nullptr : dynamic_cast<CMDIFrameWnd*>(app_->m_pMainWnd); }

QMainWindow* AppTest::MainWidget() const { return Main() == nullptr ? nullptr : qobject_cast<QMainWindow*>(Main()->Widget()); }

std::vector<CDocument*> AppTest::Documents() const {
    if (app_ == nullptr || app_->DocTemplates().empty()) return {};
    return app_->DocTemplates().front()->Documents();
}

COrvanDoc* AppTest::ActiveDocument() const { return dynamic_cast<COrvanDoc*>(Main()->GetActiveDocument()); }

QStringList AppTest::MenuTitles() const {
    QStringList titles;
    for (QAction* item : MainWidget()->menuBar()->actions()) titles << item->text();
    return titles;
}

QMenu* AppTest::Popup(const QString& title) const {
    for (QAction* item : MainWidget()->menuBar()->actions())
        if (item->text() == title) return item->menu();
    return nullptr;
}

QAction* AppTest::MenuItem(UINT id) const {
    for (QAction* item : MainWidget()->menuBar()->actions()) {
        QMenu* popup = item->menu();
        if (popup == nullptr) continue;
        emit popup->aboutToShow();
        for (QAction* action : popup->actions())
            if (CommandOf(action) == id) return action;
    }
    return nullptr;
}

QAction* AppTest::Button(UINT id) const {
    for (QToolBar* bar : MainWidget()->findChildren<QToolBar*>())
        for (QAction* action : bar->actions())
            if (CommandOf(action) == id) return action;
    return nullptr;
}

bool AppTest::Enabled(UINT id) const {
    CCmdUI ui;
    ui.m_nID = id;
    ui.DoUpdate(Main(), TRUE);
    return ui.m_bEnabled != FALSE;
}

std::string AppTest::PathIn(const std::string& name) const { return folder_->filePath(QString::fromStdString(name)).toStdString(); }

std::string AppTest::WriteBmp(const std::string& name, int width, int height, std::uint8_t value) const {
    std::string path = WriteBmp(name, width, height, [value](int, int) { return value * 0x010101u; });
    // The row padding too.
    std::vector<std::uint8_t> bytes = ReadFile(path);
    std::fill(bytes.begin() + 54, bytes.end(), value);
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return path;
}

std::string AppTest::WriteBmp(const std::string& name, int width, int height, const Colour& colour) const {
    const std::uint32_t stride = std::uint32_t(testpix::Stride(std::uint32_t(width)));
    const std::uint32_t pixels = stride * std::uint32_t(height);
    std::vector<std::uint8_t> bytes;
    auto put = [&bytes](std::uint32_t v, int size) {
        for (int i = 0; i < size; ++i) bytes.push_back(std::uint8_t(v >> (8 * i)));
    };
    put(0x4D42, 2), put(54 + pixels, 4), put(0, 4), put(54, 4);
    put(40, 4), put(std::uint32_t(width), 4), put(std::uint32_t(height), 4), put(1, 2), put(24, 2);
    put(0, 4), put(pixels, 4), put(0, 4), put(0, 4), put(0, 4), put(0, 4);
    for (int row = 0; row < height; ++row) {
        for (int x = 0; x < width; ++x) put(colour(x, height - 1 - row), 3);
        for (std::uint32_t pad = std::uint32_t(width) * 3; pad < stride; ++pad) put(0, 1);
    }
    std::string path = PathIn(name);
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return path;
}

std::vector<std::uint8_t> AppTest::ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Settle() {
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

}  // namespace apptest

namespace apptest {

testing::AssertionResult SharpAtWholeRatios(const QIcon& icon, QSize size) {
    const QImage one = icon.pixmap(size, 1.0).toImage().convertToFormat(QImage::Format_ARGB32);
    if (one.size() != size) return testing::AssertionFailure() << "the picture at ratio 1 is not of its size";
    for (int ratio : {2, 3}) {
        const QImage many = icon.pixmap(size, ratio).toImage().convertToFormat(QImage::Format_ARGB32);
        if (many.size() != size * ratio) return testing::AssertionFailure() << "no picture of its size at ratio " << ratio;
        for (int y = 0; y < many.height(); ++y)
            for (int x = 0; x < many.width(); ++x)
                if (many.pixel(x, y) != one.pixel(x / ratio, y / ratio))
                    return testing::AssertionFailure() << "at ratio " << ratio << ", device pixel (" << x << ", " << y
                                                       << ") is " << std::hex << many.pixel(x, y) << ", not "
                                                       << one.pixel(x / ratio, y / ratio);
    }
    return testing::AssertionSuccess();
}

void PressKey(QWidget* widget, int key, Qt::KeyboardModifiers modifiers) {
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    QApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers);
    QApplication::sendEvent(widget, &release);
}

}  // namespace apptest
