#include "lock_keys.h"

#include <QByteArray>
#include <QGuiApplication>

#include <xcb/xcb.h>
// The XKB header names a member 'explicit', a C++ keyword.
#define explicit xkb_explicit
#include <xcb/xkb.h>
#undef explicit

#include <cstdlib>
#include <map>

#include "platform/afx/framework_ids.h"

namespace {

xcb_connection_t* Connection() {
    auto* x11 = qGuiApp == nullptr ? nullptr : qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 == nullptr ? nullptr : x11->connection();
}

// The indicator bit of each lock the keyboard names, read once.
const std::map<QByteArray, std::uint32_t>& IndicatorBits(xcb_connection_t* connection) {
    static const std::map<QByteArray, std::uint32_t> bits = [connection] {
        std::map<QByteArray, std::uint32_t> found;
        std::free(xcb_xkb_use_extension_reply(connection, xcb_xkb_use_extension(connection, 1, 0), nullptr));
        xcb_xkb_get_names_reply_t* names = xcb_xkb_get_names_reply(
            connection, xcb_xkb_get_names(connection, XCB_XKB_ID_USE_CORE_KBD, XCB_XKB_NAME_DETAIL_INDICATOR_NAMES), nullptr);
        if (names == nullptr) return found;
        xcb_xkb_get_names_value_list_t list{};
        xcb_xkb_get_names_value_list_unpack(xcb_xkb_get_names_value_list(names), names->nTypes, names->indicators,
                                            names->virtualMods, names->groupNames, names->nKeys, names->nKeyAliases,
                                            names->nRadioGroups, names->which, &list);
        // One name for each bit set in the mask, lowest first.
        int named = 0;
        for (int bit = 0; bit < 32; ++bit) {
            if ((names->indicators & (1u << bit)) == 0) continue;
            xcb_get_atom_name_reply_t* name =
                xcb_get_atom_name_reply(connection, xcb_get_atom_name(connection, list.indicatorNames[named++]), nullptr);
            if (name != nullptr)
                found[QByteArray(xcb_get_atom_name_name(name), xcb_get_atom_name_name_length(name))] = 1u << bit;
            std::free(name);
        }
        std::free(names);
        return found;
    }();
    return bits;
}

const char* IndicatorName(UINT id) {
    switch (id) {
        case ID_INDICATOR_CAPS: return "Caps Lock";
        case ID_INDICATOR_NUM: return "Num Lock";
        case ID_INDICATOR_SCRL: return "Scroll Lock";
        case ID_INDICATOR_KANA: return "Kana";
        default: return nullptr;
    }
}

}  // namespace

bool LockKeyOn(UINT id) {
    xcb_connection_t* connection = Connection();
    const char* name = IndicatorName(id);
    if (connection == nullptr || name == nullptr) return false;
    const auto& bits = IndicatorBits(connection);
    auto bit = bits.find(QByteArray(name));
    if (bit == bits.end()) return false;
    xcb_xkb_get_indicator_state_reply_t* state = xcb_xkb_get_indicator_state_reply(
        connection, xcb_xkb_get_indicator_state(connection, XCB_XKB_ID_USE_CORE_KBD), nullptr);
    const bool on = state != nullptr && (state->state & bit->second) != 0;
    std::free(state);
    return on;
}
