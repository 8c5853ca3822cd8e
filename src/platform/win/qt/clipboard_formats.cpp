#include "clipboard_formats.h"

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QObject>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace {

xcb_atom_t Intern(xcb_connection_t* connection, const char* name) {
    xcb_intern_atom_reply_t* reply =
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, std::uint16_t(std::strlen(name)), name), nullptr);
    xcb_atom_t atom = reply == nullptr ? xcb_atom_t(XCB_ATOM_NONE) : reply->atom;
    std::free(reply);
    return atom;
}

bool AnyImage(const QStringList& formats) {
    return std::any_of(formats.begin(), formats.end(), [](const QString& format) { return format.startsWith(QLatin1String("image/")); });
}

constexpr char kUriList[] = "text/uri-list";

// On X11 the formats are the owner's answer to TARGETS, which it may never give: the question
// goes out from a window of our own and the answer is taken when it comes, while the program
// goes on. Elsewhere (Wayland, the offscreen platform) the formats come with the change itself.
class Announcements final : public QObject, public QAbstractNativeEventFilter {
    Q_OBJECT

public:
    Announcements() {
        if (auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>()) connection_ = x11->connection();
        if (connection_ != nullptr) {
            const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data;
            window_ = xcb_generate_id(connection_);
            xcb_create_window(connection_, XCB_COPY_FROM_PARENT, window_, screen->root, 0, 0, 1, 1, 0,
                              XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
            clipboard_ = Intern(connection_, "CLIPBOARD");
            targets_ = Intern(connection_, "TARGETS");
            property_ = Intern(connection_, "ORVAN_CLIPBOARD_TARGETS");
            qGuiApp->installNativeEventFilter(this);
        }
        connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this, &Announcements::Refresh);
        Refresh();
    }

    bool image() const { return image_; }
    bool files() const { return files_; }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type != "xcb_generic_event_t") return false;
        auto* event = static_cast<xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7F) != XCB_SELECTION_NOTIFY) return false;
        auto* notify = reinterpret_cast<xcb_selection_notify_event_t*>(event);
        if (notify->requestor != window_) return false;
        Answered(notify->property != XCB_ATOM_NONE);
        return true;
    }

signals:
    void changed();

private:
    void Refresh() {
        QClipboard* clipboard = QGuiApplication::clipboard();
        if (connection_ == nullptr || clipboard->ownsClipboard()) {
            const QMimeData* data = clipboard->mimeData();
            Set(data != nullptr && AnyImage(data->formats()), data != nullptr && data->formats().contains(kUriList));
            return;
        }
        // Until the owner answers, nothing is known to be there.
        Set(false, false);
        xcb_convert_selection(connection_, window_, clipboard_, targets_, property_, XCB_CURRENT_TIME);
        xcb_flush(connection_);
    }

    void Answered(bool gave) {
        std::vector<xcb_atom_t> atoms;
        if (gave) {
            // Kept, not deleted: two questions in a row may both be answered in it.
            xcb_get_property_reply_t* reply = xcb_get_property_reply(
                connection_, xcb_get_property(connection_, 0, window_, property_, XCB_GET_PROPERTY_TYPE_ANY, 0, 1024), nullptr);
            if (reply != nullptr && reply->format == 32) {
                auto* values = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply));
                atoms.assign(values, values + xcb_get_property_value_length(reply) / 4);
            }
            std::free(reply);
        }
        std::vector<xcb_get_atom_name_cookie_t> cookies;
        for (xcb_atom_t atom : atoms) cookies.push_back(xcb_get_atom_name(connection_, atom));
        bool image = false, files = false;
        for (xcb_get_atom_name_cookie_t cookie : cookies) {
            xcb_get_atom_name_reply_t* name = xcb_get_atom_name_reply(connection_, cookie, nullptr);
            if (name != nullptr) {
                QByteArray text(xcb_get_atom_name_name(name), xcb_get_atom_name_name_length(name));
                image = image || text.startsWith("image/");
                files = files || text == kUriList;
            }
            std::free(name);
        }
        Set(image, files);
    }

    void Set(bool image, bool files) {
        image_ = image;
        files_ = files;
        emit changed();
    }

    xcb_connection_t* connection_ = nullptr;
    xcb_window_t window_ = 0;
    xcb_atom_t clipboard_ = XCB_ATOM_NONE, targets_ = XCB_ATOM_NONE, property_ = XCB_ATOM_NONE;
    bool image_ = false, files_ = false;
};

Announcements& TheAnnouncements() {
    static Announcements* announcements = [] {
        auto* made = new Announcements;
        // It goes with the application; its window goes with the application's connection.
        made->setParent(qGuiApp);
        return made;
    }();
    return *announcements;
}

}  // namespace

bool ClipboardAnnouncesImage() { return TheAnnouncements().image(); }

bool ClipboardAnnouncesFiles() { return TheAnnouncements().files(); }

void WatchClipboardAnnouncements(QObject* receiver, std::function<void()> changed) {
    QObject::connect(&TheAnnouncements(), &Announcements::changed, receiver, std::move(changed));
}

#include "clipboard_formats.moc"
