// The window menu on the real display: nine numbered windows, then an entry that lists them all.
#include <QAction>
#include <QApplication>
#include <QListWidget>
#include <QMenu>
#include <QProcess>
#include <QTimer>

#include "desktop_app.h"

namespace desktop {
namespace {

using DesktopWindowMenu = DesktopApp;

TEST_F(DesktopWindowMenu, NineWindowsAreListedAndTheRestAreAChoiceAway) {
    ASSERT_TRUE(StartShown());
    for (int i = 0; i < 11; ++i) ASSERT_TRUE(Type({"ctrl+n"}));
    ASSERT_TRUE(WaitUntil([this] { return ActiveTitle() == "Orvan11"; }));

    ASSERT_TRUE(Type({"alt+w"}));
    QMenu* window = Popup(QStringLiteral("ｳｨﾝﾄﾞｳ(&W)"));
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(WaitUntil([window] { return window->isVisible(); }));
    // The list follows the menu's last separator.
    QStringList entries;
    for (QAction* action : window->actions()) {
        if (action->isSeparator())
            entries.clear();
        else
            entries << action->text();
    }
    ASSERT_EQ(entries.size(), 10) << entries.join(", ").toStdString();
    // The active window, eleventh, takes the ninth place.
    for (int i = 0; i < 8; ++i) EXPECT_EQ(entries[i], QStringLiteral("&%1 Orvan%1").arg(i + 1));
    EXPECT_EQ(entries[8], QStringLiteral("&9 Orvan11"));
    EXPECT_EQ(entries[9], QStringLiteral("その他のｳｨﾝﾄﾞｳ(&M)..."));

    // The list holds every window with the active one chosen; the one above it is picked, with
    // the keys typed once the list shows (it runs its own loop until it closes).
    int count = 0;
    QString chosen;
    QTimer watch;
    watch.setInterval(10);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        auto* list = modal == nullptr ? nullptr : modal->findChild<QListWidget*>();
        if (list == nullptr || !list->isVisible() || !modal->isActiveWindow()) return;
        watch.stop();
        count = list->count();
        chosen = list->currentItem() == nullptr ? QString() : list->currentItem()->text();
        QProcess::startDetached("xdotool", {"key", "Up", "Return"});
    });
    watch.start();
    ASSERT_TRUE(Type({"m"}));
    ASSERT_TRUE(WaitUntil([this] { return ActiveTitle() == "Orvan10"; }));
    EXPECT_EQ(count, 11);
    EXPECT_EQ(chosen, "Orvan11");
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

}  // namespace
}  // namespace desktop
