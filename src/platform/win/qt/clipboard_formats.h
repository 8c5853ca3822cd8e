// What the desktop's clipboard announced when it last changed: whether it offers a picture, and
// whether files (text/uri-list, as file managers copy them).
// Answered without asking the clipboard's owner, so that nothing that merely looks (the paste
// command's update) ever waits on another program.
#pragma once

#include <functional>

class QObject;

// Needs a QGuiApplication; starts listening at the first call.
bool ClipboardAnnouncesImage();
bool ClipboardAnnouncesFiles();
// Calls `changed` whenever the answer may have changed, for as long as `receiver` lives.
void WatchClipboardAnnouncements(QObject* receiver, std::function<void()> changed);
