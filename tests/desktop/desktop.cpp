#include "desktop.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QProcess>
#include <QSettings>
#include <QTimer>
#include <QWidget>
#include <QApplication>

namespace desktop {

int RunProgram(const QString& program, const QStringList& args, QByteArray* output) {
    QProcess process;
    QEventLoop loop;
    QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
    QObject::connect(&process, &QProcess::errorOccurred, &loop, &QEventLoop::quit);
    QTimer::singleShot(60000, &loop, &QEventLoop::quit);
    process.start(program, args);
    loop.exec();
    if (process.state() != QProcess::NotRunning) {
        process.kill();
        process.waitForFinished();
        return -1;
    }
    if (output != nullptr) *output = process.readAllStandardOutput();
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

bool WaitUntil(const std::function<bool()>& done, int limitMs) {
    QDeadlineTimer deadline(limitMs);
    while (!done()) {
        if (deadline.hasExpired()) return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return true;
}

bool Activate(QWidget* window) {
    if (RunProgram("xdotool", {"windowactivate", "--sync", QString::number(window->winId())}) != 0) return false;
    return WaitUntil([window] { return QApplication::activeWindow() == window; });
}

bool Type(const QStringList& keys) {
    return RunProgram("xdotool", QStringList{"key"} + keys) == 0;
}

struct Editor::Process {
    QProcess process;
};

Editor::Editor(const QString& home) : process_(new Process), home_(home) {}

Editor::~Editor() {
    if (process_->process.state() != QProcess::NotRunning) {
        process_->process.kill();
        process_->process.waitForFinished();
    }
    delete process_;
}

bool Editor::Start(const QStringList& args) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_CONFIG_HOME", home_ + "/config");
    env.insert("HOME", home_);
    env.insert("QT_QPA_PLATFORM", "xcb");
    process_->process.setProcessEnvironment(env);
    process_->process.setProcessChannelMode(QProcess::ForwardedChannels);
    process_->process.start(ORVAN_EDITOR, args);
    return process_->process.waitForStarted();
}

QString Editor::WaitForWindow(const QString& title) {
    QByteArray found;
    QStringList args{"search", "--sync", "--onlyvisible", "--pid", QString::number(process_->process.processId()),
                     "--name", title};
    if (RunProgram("xdotool", args, &found) != 0) return {};
    return QString::fromLatin1(found).split('\n', Qt::SkipEmptyParts).value(0);
}

void Editor::Terminate() { process_->process.terminate(); }
void Editor::Kill() { process_->process.kill(); }

bool Editor::WaitForEnd(int limitMs) {
    return WaitUntil([this] { return process_->process.state() == QProcess::NotRunning; }, limitMs);
}

int Editor::ExitCode() const {
    return process_->process.exitStatus() == QProcess::NormalExit ? process_->process.exitCode() : -1;
}

QString Editor::Profile(const QString& key) const {
    QSettings profile(home_ + "/config/Vix SoftWare/orvan.conf", QSettings::IniFormat);
    return profile.value(key).toString();
}

}  // namespace desktop
