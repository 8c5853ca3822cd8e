#include "selection_holder.h"

#include <poll.h>

#include <chrono>
#include <cstdlib>
#include <cstring>

SelectionHolder::SelectionHolder() : connection_(xcb_connect(nullptr, nullptr)) {
    if (xcb_connection_has_error(connection_)) return;
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data;
    window_ = xcb_generate_id(connection_);
    xcb_create_window(connection_, XCB_COPY_FROM_PARENT, window_, screen->root, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                      XCB_COPY_FROM_PARENT, 0, nullptr);
    const char name[] = "CLIPBOARD";
    if (xcb_intern_atom_reply_t* reply =
            xcb_intern_atom_reply(connection_, xcb_intern_atom(connection_, 0, std::strlen(name), name), nullptr)) {
        clipboard_ = reply->atom;
        std::free(reply);
    }
}

SelectionHolder::~SelectionHolder() { xcb_disconnect(connection_); }

bool SelectionHolder::Take() {
    if (clipboard_ == XCB_ATOM_NONE) return false;
    xcb_set_selection_owner(connection_, window_, clipboard_, XCB_CURRENT_TIME);
    xcb_get_selection_owner_reply_t* reply =
        xcb_get_selection_owner_reply(connection_, xcb_get_selection_owner(connection_, clipboard_), nullptr);
    const bool owned = reply != nullptr && reply->owner == window_;
    std::free(reply);
    return owned;
}

std::string SelectionHolder::WaitUntilTaken(int deadlineMs) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(deadlineMs);
    for (;;) {
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
            const bool cleared = (event->response_type & 0x7f) == XCB_SELECTION_CLEAR &&
                                 reinterpret_cast<xcb_selection_clear_event_t*>(event)->selection == clipboard_;
            std::free(event);
            if (cleared) return "";
        }
        if (xcb_connection_has_error(connection_)) return "the connection to the X server failed";
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return "nobody took the clipboard within " + std::to_string(deadlineMs) + " ms";
        pollfd wait{xcb_get_file_descriptor(connection_), POLLIN, 0};
        ::poll(&wait, 1, int(left.count()));
    }
}
