// The status bar on the real display: every highlighted item's prompt, disabled or not, in the
// message pane where "ﾚﾃﾞｨ" stands, and the lock keys' panes as the keyboard has them.
#include <xcb/xcb.h>
// The XKB header names a member 'explicit', a C++ keyword.
#define explicit xkb_explicit
#include <xcb/xkb.h>
#undef explicit

#include <cstdlib>
#include <cstring>

#include <QLabel>
#include <QStatusBar>

#include "desktop_app.h"

namespace desktop {
namespace {

using DesktopStatusBar = DesktopApp;

// Turns on the keyboard's indicator `name` from a client of its own, as xset does.
bool LightIndicator(const char* name) {
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    std::free(xcb_xkb_use_extension_reply(connection, xcb_xkb_use_extension(connection, 1, 0), nullptr));
    xcb_intern_atom_reply_t* atom =
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, std::uint16_t(std::strlen(name)), name), nullptr);
    bool done = atom != nullptr;
    if (done) {
        xcb_generic_error_t* error = xcb_request_check(
            connection, xcb_xkb_set_named_indicator_checked(connection, XCB_XKB_ID_USE_CORE_KBD, XCB_XKB_LED_CLASS_DFLT_XI_CLASS,
                                                            XCB_XKB_ID_DFLT_XI_ID, atom->atom, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0));
        done = error == nullptr;
        std::free(error);
    }
    std::free(atom);
    xcb_disconnect(connection);
    return done;
}

QLabel* Pane(QStatusBar* bar, const QString& text) {
    for (QLabel* label : bar->findChildren<QLabel*>())
        if (label->text() == text || label->toolTip() == text) return label;
    return nullptr;
}

TEST_F(DesktopStatusBar, EveryHighlightedItemShowsItsPromptInTheMessagePane) {
    ASSERT_TRUE(StartShown());
    QStatusBar* bar = MainWidget()->statusBar();
    QLabel* pane = Pane(bar, QStringLiteral("ﾚﾃﾞｨ"));
    ASSERT_NE(pane, nullptr);
    const QRect place = pane->geometry();
    auto shows = [&](const QString& text) {
        return WaitUntil([&] { return pane->text() == text; }) && pane->isVisible() && pane->geometry() == place &&
               bar->currentMessage().isEmpty();
    };
    // Up from the first item of the file menu: exit, then the greyed recent-file placeholder.
    ASSERT_TRUE(Type({"alt+f"}));
    EXPECT_TRUE(shows(QStringLiteral("新規にﾌｧｲﾙを作成")));
    ASSERT_TRUE(Type({"Up"}));
    EXPECT_TRUE(shows(QStringLiteral("ｱﾌﾟﾘｹｰｼｮﾝを終了し、ﾌｧｲﾙの保存を指示")));
    ASSERT_TRUE(Type({"Up"}));
    EXPECT_TRUE(shows(QStringLiteral("指定のﾌｧｲﾙを開く")));
    ASSERT_TRUE(Type({"Escape", "Escape"}));
    EXPECT_TRUE(shows(QStringLiteral("ﾚﾃﾞｨ")));

    // In a new document's edit menu undo and redo are greyed, having no step to take.
    ASSERT_TRUE(Type({"ctrl+n"}));
    ASSERT_TRUE(WaitUntil([this] { return Documents().size() == 1; }));
    ASSERT_TRUE(Type({"alt+e"}));
    EXPECT_TRUE(shows(QStringLiteral("直前に行った動作を元に戻す")));
    ASSERT_TRUE(Type({"Down"}));
    EXPECT_TRUE(shows(QStringLiteral("取り消した操作をやり直す")));
    ASSERT_TRUE(Type({"Down"}));
    EXPECT_TRUE(shows(QStringLiteral("選択範囲を切り取ってｸﾘｯﾌﾟﾎﾞｰﾄﾞに保存")));
    ASSERT_TRUE(Type({"Escape", "Escape"}));
    EXPECT_TRUE(shows(QStringLiteral("ﾚﾃﾞｨ")));
}

TEST_F(DesktopStatusBar, TheLockKeyPanesFollowTheKeyboard) {
    ASSERT_TRUE(StartShown());
    QStatusBar* bar = MainWidget()->statusBar();
    QLabel* caps = Pane(bar, QStringLiteral("CAP"));
    QLabel* num = Pane(bar, QStringLiteral("NUM"));
    ASSERT_NE(caps, nullptr);
    ASSERT_NE(num, nullptr);
    EXPECT_EQ(caps->text(), "");
    EXPECT_EQ(num->text(), "");
    ASSERT_TRUE(Type({"Caps_Lock"}));
    EXPECT_TRUE(WaitUntil([caps] { return caps->text() == "CAP"; }));
    ASSERT_TRUE(Type({"Num_Lock"}));
    EXPECT_TRUE(WaitUntil([num] { return num->text() == "NUM"; }));
    EXPECT_EQ(caps->text(), "CAP");
    QLabel* scroll = Pane(bar, QStringLiteral("SCRL"));
    ASSERT_NE(scroll, nullptr);
    // This keyboard's Scroll Lock key has no lock of its own; another program lights it.
    ASSERT_TRUE(LightIndicator("Scroll Lock"));
    ASSERT_TRUE(Type({"shift"}));
    EXPECT_TRUE(WaitUntil([scroll] { return scroll->text() == "SCRL"; }));
    ASSERT_TRUE(Type({"Caps_Lock", "Num_Lock"}));
    EXPECT_TRUE(WaitUntil([caps, num] { return caps->text().isEmpty() && num->text().isEmpty(); }));
}

}  // namespace
}  // namespace desktop
