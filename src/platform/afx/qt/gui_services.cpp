#include <QApplication>
#include <QFont>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QTranslator>
#include <csignal>

#include "platform/afx/framework_ids.h"
#include "platform/win/messages.h"
#include "platform/win/qt/system_clipboard.h"
#include "wait_display.h"
#include "winapp.h"

namespace {

QMessageBox::Icon IconOf(UINT type) {
    switch (type & 0xF0) {
        case MB_ICONERROR: return QMessageBox::Critical;
        case MB_ICONEXCLAMATION: return QMessageBox::Warning;
        case MB_ICONQUESTION: return QMessageBox::Question;
        case 0x40: return QMessageBox::Information;
        default: return QMessageBox::NoIcon;
    }
}

int ShowMessageBox(HWND, LPCSTR text, LPCSTR caption, UINT type) {
    QMessageBox box(IconOf(type), QString::fromUtf8(caption), QString::fromUtf8(text), QMessageBox::NoButton);
    // Closing the box (Esc, the window's button) answers Cancel where there is one.
    if ((type & 0x0F) == MB_YESNOCANCEL) {
        box.setDefaultButton(box.addButton(QStringLiteral("はい(&Y)"), QMessageBox::YesRole));
        box.addButton(QStringLiteral("いいえ(&N)"), QMessageBox::NoRole);
        box.setEscapeButton(box.addButton(QStringLiteral("ｷｬﾝｾﾙ"), QMessageBox::RejectRole));
    } else {
        box.addButton(QMessageBox::Ok);
    }
    // The texts name files, and a file's name is never markup.
    box.setTextFormat(Qt::PlainText);
    // A box in the middle of long work waits for the user, who answers it with the usual pointer.
    const bool waiting = AfxWaiting();
    if (waiting) QGuiApplication::setOverrideCursor(QCursor(Qt::ArrowCursor));
    box.exec();
    if (waiting) QGuiApplication::restoreOverrideCursor();
    if ((type & 0x0F) != MB_YESNOCANCEL) return IDOK;
    switch (box.buttonRole(box.clickedButton())) {
        case QMessageBox::YesRole: return IDYES;
        case QMessageBox::NoRole: return IDNO;
        default: return IDCANCEL;
    }
}

}  // namespace

void AfxInitGuiServices() {
    static bool done = false;
    if (done || qApp == nullptr) return;
    done = true;
    // The dialog templates name the Windows Japanese gothic, which fontconfig does not know.
    QFont::insertSubstitutions(QStringLiteral("ＭＳ Ｐゴシック"),
                               {QStringLiteral("IPAPGothic"), QStringLiteral("VL PGothic"),
                                QStringLiteral("Noto Sans CJK JP"), QStringLiteral("TakaoPGothic")});
    // The toolkit's own dialogs speak Japanese like the rest of the program.
    auto* translator = new QTranslator(qApp);
    if (translator->load(QLocale(QLocale::Japanese, QLocale::Japan), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
    else
        delete translator;
    // The run ends when the main window goes, not when the last window closes.
    QApplication::setQuitOnLastWindowClosed(false);
    // A save written through to a pipe whose reader has gone fails with a message; it does not
    // end the editor.
    std::signal(SIGPIPE, SIG_IGN);
    SetMessageBoxHandler(ShowMessageBox);
    AfxShowWaits();
    SetBeepHandler([](UINT) { QApplication::beep(); });
    UseSystemClipboard();
}

int AfxWinMain(int argc, char** argv) {
    std::unique_ptr<QApplication> toolkit;
    if (QCoreApplication::instance() == nullptr) toolkit = std::make_unique<QApplication>(argc, argv);
    AfxInitGuiServices();
    CWinApp* app = AfxGetApp();
    if (app == nullptr) return 1;
    app->SetCommandLine(std::vector<std::string>(argv + std::min(argc, 1), argv + argc));
    int code;
    if (app->InitInstance()) {
        code = app->Run();
    } else {
        app->DestroyMainWindow();
        app->ExitInstance();
        code = 1;
    }
    app->DestroyMainWindow();
    // The windows' widgets go before the toolkit does.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return code;
}
