#include "x11_time.h"

#include <QAbstractNativeEventFilter>
#include <QEventLoop>
#include <QGuiApplication>
#include <QTimer>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

namespace {

// A change of a root window's property comes back as an event stamped with the server's time,
// and the toolkit sets its clock from such events as it handles them. Once ours has passed
// through, so has every event the server sent before it.
class PropertyEcho final : public QAbstractNativeEventFilter {
public:
    PropertyEcho(xcb_window_t root, xcb_atom_t property, QEventLoop& loop) : root_(root), property_(property), loop_(loop) {}

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type != "xcb_generic_event_t") return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY) return false;
        const auto* change = static_cast<const xcb_property_notify_event_t*>(message);
        if (change->window == root_ && change->atom == property_) loop_.quit();
        return false;
    }

private:
    xcb_window_t root_;
    xcb_atom_t property_;
    QEventLoop& loop_;
};

xcb_atom_t Intern(xcb_connection_t* connection, const char* name) {
    xcb_intern_atom_reply_t* reply =
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, std::uint16_t(std::strlen(name)), name), nullptr);
    if (reply == nullptr) return XCB_ATOM_NONE;
    const xcb_atom_t atom = reply->atom;
    std::free(reply);
    return atom;
}

// The server answers at once; this only bounds the wait on one that has stopped answering.
constexpr int kPatienceMs = 10000;

}  // namespace

void CatchUpWithServerTime() {
    auto* x11 = qGuiApp == nullptr ? nullptr : qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr || x11->connection() == nullptr) return;
    xcb_connection_t* connection = x11->connection();
    const xcb_atom_t property = Intern(connection, "_ORVAN_TIME");
    if (property == XCB_ATOM_NONE) return;
    // The toolkit watches the property changes of every screen's root window.
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;

    QEventLoop loop;
    PropertyEcho echo(root, property, loop);
    qGuiApp->installNativeEventFilter(&echo);
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, root, property, XCB_ATOM_INTEGER, 32, 0, nullptr);
    xcb_flush(connection);
    QTimer::singleShot(kPatienceMs, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    qGuiApp->removeNativeEventFilter(&echo);
}
