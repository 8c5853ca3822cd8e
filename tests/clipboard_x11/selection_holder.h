// A client of the X display besides orvan and xclip: it takes the clipboard and hears, as the
// owner does, the moment another client takes it away, so a test knows who holds it.
#pragma once

#include <xcb/xcb.h>

#include <string>

class SelectionHolder {
public:
    SelectionHolder();
    ~SelectionHolder();
    SelectionHolder(const SelectionHolder&) = delete;
    SelectionHolder& operator=(const SelectionHolder&) = delete;

    // Takes the clipboard at the server's present time; false when the server did not give it.
    bool Take();
    // Waits until another client takes the clipboard from this one, without running orvan's
    // events meanwhile; empty when it was taken, else what went wrong.
    std::string WaitUntilTaken(int deadlineMs);

private:
    xcb_connection_t* connection_;
    xcb_window_t window_ = XCB_WINDOW_NONE;
    xcb_atom_t clipboard_ = XCB_ATOM_NONE;
};
