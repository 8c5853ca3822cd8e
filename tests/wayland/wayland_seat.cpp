#include "wayland_seat.h"

#include <fcntl.h>
#include <linux/input-event-codes.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QProcess>
#include <QTemporaryFile>
#include <QTimer>

#include <cstdlib>
#include <optional>

namespace wayland {

namespace {

constexpr int kLimitMs = 60000;

struct Named {
    const char* name;
    int code;
};

constexpr Named kKeys[] = {
    {"Return", KEY_ENTER}, {"Escape", KEY_ESC},    {"Tab", KEY_TAB},         {"Left", KEY_LEFT},
    {"Right", KEY_RIGHT},  {"Up", KEY_UP},         {"Down", KEY_DOWN},       {"Page_Up", KEY_PAGEUP},
    {"Page_Down", KEY_PAGEDOWN}, {"space", KEY_SPACE},
    {"Alt_L", KEY_LEFTALT},
};
constexpr Named kModifiers[] = {{"ctrl", KEY_LEFTCTRL}, {"alt", KEY_LEFTALT}, {"shift", KEY_LEFTSHIFT}};
// The keys of the US layout, which the compositor's keyboard has, by the character they type.
constexpr int kLetters[] = {KEY_A, KEY_B, KEY_C, KEY_D, KEY_E, KEY_F, KEY_G, KEY_H, KEY_I, KEY_J, KEY_K, KEY_L, KEY_M,
                            KEY_N, KEY_O, KEY_P, KEY_Q, KEY_R, KEY_S, KEY_T, KEY_U, KEY_V, KEY_W, KEY_X, KEY_Y, KEY_Z};
constexpr int kDigits[] = {KEY_0, KEY_1, KEY_2, KEY_3, KEY_4, KEY_5, KEY_6, KEY_7, KEY_8, KEY_9};

std::optional<int> CodeOf(const QString& name) {
    for (const Named& key : kKeys)
        if (name == QLatin1String(key.name)) return key.code;
    if (name.size() != 1) return std::nullopt;
    const QChar c = name[0];
    if (c >= 'a' && c <= 'z') return kLetters[c.unicode() - 'a'];
    if (c >= '0' && c <= '9') return kDigits[c.unicode() - '0'];
    if (c == '/') return KEY_SLASH;
    if (c == '.') return KEY_DOT;
    if (c == '-') return KEY_MINUS;
    if (c == '=') return KEY_EQUAL;
    return std::nullopt;
}

void Press(QByteArray& lines, int code, bool down) { lines += "key " + QByteArray::number(code) + (down ? " 1\n" : " 0\n"); }

// One chord: its modifiers held around its key.
bool AddChord(QByteArray& lines, const QString& chord) {
    QStringList parts = chord.split('+');
    const std::optional<int> key = CodeOf(parts.takeLast());
    if (!key) return false;
    QList<int> held;
    for (const QString& part : parts) {
        std::optional<int> modifier;
        for (const Named& m : kModifiers)
            if (part == QLatin1String(m.name)) modifier = m.code;
        if (!modifier) return false;
        held << *modifier;
    }
    for (int m : held) Press(lines, m, true);
    Press(lines, *key, true);
    Press(lines, *key, false);
    for (auto m = held.rbegin(); m != held.rend(); ++m) Press(lines, *m, false);
    return true;
}

// One write, so that the compositor reads the presses and releases together.
bool Send(const QByteArray& lines) {
    const char* path = std::getenv("ORVAN_TEST_SEAT");
    if (path == nullptr || lines.size() > 4096) return false;
    const int fd = ::open(path, O_WRONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool whole = ::write(fd, lines.constData(), std::size_t(lines.size())) == lines.size();
    ::close(fd);
    return whole;
}

}  // namespace

bool WaitUntil(const std::function<bool()>& done) {
    QDeadlineTimer deadline(kLimitMs);
    QTimer tick;
    tick.start(10);
    while (!done()) {
        if (deadline.hasExpired()) return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return true;
}

int Run(const QString& program, const QStringList& args, QByteArray* output, const QString& input) {
    QProcess process;
    if (!input.isEmpty()) process.setStandardInputFile(input);
    // Into a file, not a pipe: the program may be reading what this process serves from inside
    // an event handler that writes it whole before it returns, and a pipe that nobody empties
    // meanwhile would stop both.
    QTemporaryFile out;
    if (output != nullptr) {
        if (!out.open()) return -1;
        process.setStandardOutputFile(out.fileName());
    }
    process.start(program, args);
    if (!WaitUntil([&] { return process.state() == QProcess::NotRunning; })) {
        process.kill();
        process.waitForFinished();
        return -1;
    }
    if (output != nullptr) *output = out.readAll();
    return process.exitStatus() == QProcess::NormalExit && process.error() != QProcess::FailedToStart ? process.exitCode()
                                                                                                     : -1;
}

bool Type(std::initializer_list<const char*> chords) {
    QByteArray lines;
    for (const char* chord : chords)
        if (!AddChord(lines, QString::fromLatin1(chord))) return false;
    return Send(lines);
}

bool TypeText(const QString& text) {
    QByteArray lines;
    for (const QChar c : text) {
        const bool shifted = c.isUpper() || c == '_';
        const QString key = c == '_' ? QStringLiteral("-") : c == ' ' ? QStringLiteral("space") : QString(c.toLower());
        if (!AddChord(lines, shifted ? "shift+" + key : key)) return false;
    }
    return Send(lines);
}

}  // namespace wayland
