// The framework's wait cursor: while one of these lives, work is going on that may take longer
// than a moment, and the GUI shows that it is busy. Without a GUI it does nothing.
#pragma once

class CWaitCursor {
public:
    CWaitCursor();
    ~CWaitCursor();
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;
};

// The GUI's way of showing the wait: called with 1 as a wait begins and with -1 as it ends;
// waits may nest.
using WaitCursorHandler = void (*)(int code);
void AfxSetWaitCursorHandler(WaitCursorHandler handler);
