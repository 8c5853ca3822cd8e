// Helpers for tests on a real X display with a window manager: other programs run while this
// process goes on answering its events, input comes through the server (xdotool), and waits
// end on the event they wait for.
#pragma once

#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

namespace desktop {

// Runs `program` to its end while this process handles its events; its exit code, or -1 when it
// did not run or end normally within the limit. Its standard output goes to `output` if given.
int RunProgram(const QString& program, const QStringList& args, QByteArray* output = nullptr);
// Handles events until `done` holds or `limitMs` passes; returns whether it holds.
bool WaitUntil(const std::function<bool()>& done, int limitMs = 30000);
// Makes `window` the window manager's active window, with the keyboard focus.
bool Activate(QWidget* window);
// Keys typed through the server (xdotool key names, such as "ctrl+w"), each pressed and released,
// to whichever window has the focus.
bool Type(const QStringList& keys);

// The editor's own program, started in a folder of its own: its profile lives there.
class Editor {
public:
    explicit Editor(const QString& home);
    ~Editor();
    Editor(const Editor&) = delete;
    Editor& operator=(const Editor&) = delete;

    bool Start(const QStringList& args = {});
    // The X window id of the editor's main window, once it is mapped with a title that matches
    // `title` (a regular expression); 0 when it did not show.
    QString WaitForWindow(const QString& title);
    // Sends the program SIGTERM, as a session that ends does, or SIGKILL.
    void Terminate();
    void Kill();
    // Waits for the program to end; false when it still runs after the limit.
    bool WaitForEnd(int limitMs = 30000);
    int ExitCode() const;
    // The profile's value of `key` ("section/entry"), empty when it has none.
    QString Profile(const QString& key) const;

private:
    struct Process;
    Process* process_;
    QString home_;
};

}  // namespace desktop
