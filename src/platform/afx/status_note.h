// A note in the GUI's status bar, which stays until the next prompt takes its place. Without a
// GUI it goes nowhere.
#pragma once

#include "platform/win/types.h"

void AfxShowStatusNote(LPCSTR text);

using StatusNoteHandler = void (*)(LPCSTR text);
void AfxSetStatusNoteHandler(StatusNoteHandler handler);
