// Another program takes the clipboard and then stops answering, as one that hangs or is stopped
// does: the editor goes on at once, and only a paste waits, for a while, before giving up.
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include <QToolBar>

#include "desktop_app.h"
#include "platform/win/seams.h"

namespace desktop {
namespace {

// A client of its own on the display that owns the clipboard and reads the requests that reach
// it, answering only when told.
class SilentOwner {
public:
    SilentOwner() : connection_(xcb_connect(nullptr, nullptr)) {
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data;
        window_ = xcb_generate_id(connection_);
        xcb_create_window(connection_, XCB_COPY_FROM_PARENT, window_, screen->root, 0, 0, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
        clipboard_ = Intern("CLIPBOARD");
        targets_ = Intern("TARGETS");
        png_ = Intern("image/png");
        xcb_set_selection_owner(connection_, window_, clipboard_, XCB_CURRENT_TIME);
        xcb_flush(connection_);
    }
    ~SilentOwner() { xcb_disconnect(connection_); }

    // The requests that have reached it so far.
    int Requests() {
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
            if ((event->response_type & 0x7F) == XCB_SELECTION_REQUEST)
                waiting_.push_back(*reinterpret_cast<xcb_selection_request_event_t*>(event));
            if ((event->response_type & 0x7F) == XCB_SELECTION_REQUEST) ++requests_;
            std::free(event);
        }
        return requests_;
    }

    // Answers the questions for its formats that wait: it offers a PNG picture.
    void AnswerFormats() {
        Requests();
        for (const xcb_selection_request_event_t& request : waiting_) {
            if (request.target != targets_) continue;
            const xcb_atom_t offered[] = {targets_, png_};
            xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, request.requestor, request.property, XCB_ATOM_ATOM,
                                32, 2, offered);
            xcb_selection_notify_event_t notify{};
            notify.response_type = XCB_SELECTION_NOTIFY;
            notify.time = request.time;
            notify.requestor = request.requestor;
            notify.selection = request.selection;
            notify.target = request.target;
            notify.property = request.property;
            xcb_send_event(connection_, 0, request.requestor, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&notify));
        }
        waiting_.clear();
        xcb_flush(connection_);
    }

private:
    xcb_atom_t Intern(const char* name) {
        xcb_intern_atom_reply_t* reply =
            xcb_intern_atom_reply(connection_, xcb_intern_atom(connection_, 0, std::uint16_t(std::strlen(name)), name), nullptr);
        xcb_atom_t atom = reply->atom;
        std::free(reply);
        return atom;
    }

    xcb_connection_t* connection_;
    xcb_window_t window_ = 0;
    xcb_atom_t clipboard_ = 0, targets_ = 0, png_ = 0;
    std::vector<xcb_selection_request_event_t> waiting_;
    int requests_ = 0;
};

using SilentClipboardOwner = DesktopApp;

TEST_F(SilentClipboardOwner, KeysActAtOnceAndOnlyAPasteWaitsOnIt) {
    ASSERT_TRUE(StartShown());
    ASSERT_TRUE(Type({"ctrl+n"}));
    ASSERT_TRUE(WaitUntil([this] { return Documents().size() == 1; }));

    SilentOwner owner;
    // The editor asks what it offers, once, and goes on without the answer.
    ASSERT_TRUE(WaitUntil([&owner] { return owner.Requests() >= 1; }));
    EXPECT_FALSE(Enabled(ID_EDIT_PASTE));
    ASSERT_TRUE(Type({"ctrl+n"}));
    ASSERT_TRUE(WaitUntil([this] { return Documents().size() == 2; }));
    EXPECT_FALSE(Button(ID_EDIT_PASTE)->isEnabled());
    // Nothing that only looks at the clipboard has asked the owner again.
    EXPECT_EQ(owner.Requests(), 1);

    // Once it answers, pasting is offered.
    owner.AnswerFormats();
    ASSERT_TRUE(WaitUntil([this] { return Button(ID_EDIT_PASTE)->isEnabled(); }));
    EXPECT_TRUE(Enabled(ID_EDIT_PASTE));

    // A paste asks for the picture, which never comes: after a while it gives up, and the
    // document stays as it was.
    COrvanDoc* doc = ActiveDocument();
    ASSERT_TRUE(Type({"ctrl+v", "ctrl+n"}));
    ASSERT_TRUE(WaitUntil([this] { return Documents().size() == 3; }, 60000));
    EXPECT_GT(owner.Requests(), 1);
    EXPECT_EQ(doc->m_hBits, nullptr);
    EXPECT_EQ(doc->GetTitle(), "Orvan2");
    EXPECT_TRUE(seams::MessageLog().empty());
}

}  // namespace
}  // namespace desktop
