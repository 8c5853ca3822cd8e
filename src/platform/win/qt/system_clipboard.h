// Makes the clipboard functions work on the desktop's clipboard.
#pragma once

// Needs a QGuiApplication; lasts as long as it does.
void UseSystemClipboard();
