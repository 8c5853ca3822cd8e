// Input through the compositor's seat, as a user's keyboard gives it, and helpers for tests that
// share the display with other programs: they run while this process goes on answering its own
// events, and waits end on the event they wait for.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <initializer_list>

namespace wayland {

// Handles events until `done` holds or a minute passes; returns whether it holds.
bool WaitUntil(const std::function<bool()>& done);
// Runs `program` to its end, its standard input from `input` if given, while this process handles
// its events; its exit code, or -1 when it did not run or end within a minute. Its standard
// output goes to `output` if given.
int Run(const QString& program, const QStringList& args, QByteArray* output = nullptr, const QString& input = {});

// Keys pressed and released through the seat of the compositor that the test runs on, to
// whichever window has the keyboard: each chord ("ctrl+o", "alt+f", "Right", "Page_Up", "x")
// is pressed and let go at once, so that no key repeats however busy the machine.
bool Type(std::initializer_list<const char*> chords);
// Text typed key by key (letters, digits, space and / . - _).
bool TypeText(const QString& text);

}  // namespace wayland
