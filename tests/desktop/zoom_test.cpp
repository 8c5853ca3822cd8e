// Zoom, the wheel, the middle button, the thumb and the keyboard's way into the menus, through
// the X server as a user gives them.
#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QScreen>
#include <QScrollBar>
#include <QStatusBar>

#include "desktop.h"
#include "desktop_app.h"
#include "resources/resource_ids.h"
#include "support/scroll_bar_input.h"
#include "support/zoom_model.h"
#include "view/orvan_view.h"
#include "view/zoom.h"

namespace desktop {
namespace {


// Blue, green and red from the column and the row, unique over 256 x 256.
std::uint32_t Pattern(int x, int y) { return std::uint32_t((x & 255) | (y & 255) << 8 | ((x + y) & 255) << 16); }

class ZoomSession : public DesktopApp {
protected:
    COrvanView* View() const {
        CMDIChildWnd* child = Main()->MDIGetActive();
        return child == nullptr ? nullptr : dynamic_cast<COrvanView*>(child->GetActiveView());
    }
    int Step() const { return View()->Mapping().step; }
    // The view's client area as the server shows it.
    QImage Screen() const {
        QWidget* widget = View()->Widget();
        const QPoint at = widget->mapTo(MainWidget(), QPoint(0, 0));
        RECT client;
        View()->GetClientRect(&client);
        return QGuiApplication::primaryScreen()
            ->grabWindow(MainWidget()->winId(), at.x(), at.y(), client.right, client.bottom)
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    }
    QString ZoomPane() const {
        for (QLabel* pane : MainWidget()->statusBar()->findChildren<QLabel*>())
            if (pane->property("orvanIndicator").toUInt() == ID_INDICATOR_ZOOM) return pane->text();
        return "?";
    }
    // Runs xdotool with the pointer over the view's point (x, y).
    bool Pointer(QPoint at, const QStringList& then) {
        const QPoint global = View()->Widget()->mapToGlobal(at);
        return RunProgram("xdotool", QStringList{"mousemove", QString::number(global.x()), QString::number(global.y())} +
                                         then) == 0;
    }
};

testing::AssertionResult ShowsModel(const QImage& shown, int step, int width, int height, int px, int py) {
    const std::int64_t zw = ZoomedExtent(width, step), zh = ZoomedExtent(height, step);
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x) {
            const bool inside = x + px < zw && y + py < zh;
            const QRgb want = inside ? testzoom::ZoomedColour(step, width, height, x + px, y + py, Pattern) : 0xFFFFFFFFu;
            if (shown.pixel(x, y) != want)
                return testing::AssertionFailure() << "step " << step << " at (" << x << ", " << y << "): "
                                                   << std::hex << shown.pixel(x, y) << ", model " << want;
        }
    return testing::AssertionSuccess();
}

TEST_F(ZoomSession, TheKeysZoomAndTheTitleAndThePaneShowIt) {
    ASSERT_TRUE(StartShown({WriteBmp("zoom.bmp", 300, 200, Pattern)}));
    ASSERT_NE(View(), nullptr);
    EXPECT_EQ(ActiveTitle(), "zoom.bmp");
    ASSERT_TRUE(WaitUntil([this] { return ZoomPane() == "100%"; }));
    struct Case {
        QString key;
        int step;
        QString text;
    } cases[] = {
        {"ctrl+plus", kActualSize + 1, "200%"},  {"ctrl+equal", kActualSize + 2, "300%"},
        {"ctrl+minus", kActualSize + 1, "200%"}, {"ctrl+0", kActualSize, "100%"},
        {"ctrl+minus", kActualSize - 1, "66.7%"}, {"ctrl+KP_Subtract", kActualSize - 2, "50%"},
        {"ctrl+KP_Add", kActualSize - 1, "66.7%"},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(Type({c.key}));
        ASSERT_TRUE(WaitUntil([&] { return Step() == c.step && ZoomPane() == c.text; })) << c.key.toStdString();
        QMdiSubWindow* window = Main()->MDIClient()->activeSubWindow();
        const QString title = c.step == kActualSize ? "zoom.bmp" : "zoom.bmp (" + c.text + ")";
        EXPECT_TRUE(WaitUntil([&] { return window->windowTitle() == title; })) << window->windowTitle().toStdString();
        EXPECT_TRUE(WaitUntil([&] {
            return ShowsModel(Screen(), c.step, 300, 200, View()->Mapping().scrollX, View()->Mapping().scrollY);
        })) << ShowsModel(Screen(), c.step, 300, 200, View()->Mapping().scrollX, View()->Mapping().scrollY).message();
    }
    ASSERT_TRUE(Type({"f"}));
    ASSERT_TRUE(WaitUntil([&] {
        RECT client;
        View()->GetClientRect(&client);
        return Step() == FitStep(300, 200, client.right, client.bottom) &&
               ShowsModel(Screen(), Step(), 300, 200, 0, 0);
    }));
}

TEST_F(ZoomSession, TheWheelScrollsAndZoomsAndTheMiddleButtonDrags) {
    ASSERT_TRUE(StartShown({WriteBmp("wide.bmp", 3000, 2000, Pattern)}));
    ASSERT_NE(View(), nullptr);
    const ViewMapping start = View()->Mapping();
    ASSERT_TRUE(Pointer(QPoint(60, 40), {"click", "5"}));
    ASSERT_TRUE(WaitUntil([&] { return View()->Mapping().scrollY > start.scrollY; }));
    const std::int64_t notch = View()->Mapping().scrollY;
    ASSERT_TRUE(Pointer(QPoint(60, 40), {"keydown", "shift", "click", "5", "keyup", "shift"}));
    ASSERT_TRUE(WaitUntil([&] { return View()->Mapping().scrollX == notch; }));
    ASSERT_TRUE(Pointer(QPoint(60, 40), {"click", "7"}));  // a horizontal wheel's turn to the right
    ASSERT_TRUE(WaitUntil([&] { return View()->Mapping().scrollX == 2 * notch; }));
    EXPECT_TRUE(WaitUntil([&] { return ShowsModel(Screen(), kActualSize, 3000, 2000, int(2 * notch), int(notch)); }));

    ASSERT_TRUE(Pointer(QPoint(100, 80), {"mousedown", "2", "mousemove_relative", "--", "-30", "-20", "mouseup", "2"}));
    ASSERT_TRUE(WaitUntil([&] { return View()->Mapping().scrollX == 2 * notch + 30 && View()->Mapping().scrollY == notch + 20; }));

    std::int64_t ix, iy;
    View()->Mapping().ImageFromWindow(100, 80, &ix, &iy);
    ASSERT_TRUE(Pointer(QPoint(100, 80), {"keydown", "ctrl", "click", "4", "keyup", "ctrl"}));
    ASSERT_TRUE(WaitUntil([&] { return Step() == kActualSize + 1; }));
    std::int64_t zx, zy;
    View()->Mapping().ImageFromWindow(100, 80, &zx, &zy);
    EXPECT_EQ(zx, ix);
    EXPECT_EQ(zy, iy);
    EXPECT_TRUE(WaitUntil([&] {
        return ShowsModel(Screen(), Step(), 3000, 2000, int(View()->Mapping().scrollX), int(View()->Mapping().scrollY));
    }));
}

// A drag of the thumb to the far right shows the last column, at 1:1 and zoomed.
TEST_F(ZoomSession, TheThumbReachesTheEndOfAPicture70000PixelsWide) {
    ASSERT_TRUE(StartShown({WriteBmp("long.bmp", 70000, 40, Pattern)}));
    ASSERT_NE(View(), nullptr);
    for (const char* key : {"ctrl+0", "ctrl+plus", "ctrl+minus"}) {
        ASSERT_TRUE(Type({"ctrl+0"}));
        if (QString(key) != "ctrl+0") ASSERT_TRUE(Type({key}));
        const int step = QString(key) == "ctrl+plus" ? kActualSize + 1 : QString(key) == "ctrl+minus" ? kActualSize - 1 : kActualSize;
        ASSERT_TRUE(WaitUntil([&] { return Step() == step; }));
        // Each drag starts from the left end.
        View()->OnHScroll(SB_THUMBPOSITION, 0, nullptr);
        ASSERT_TRUE(WaitUntil([&] { return View()->Mapping().scrollX == 0; }));
        QScrollBar* bar = nullptr;
        for (QScrollBar* b : View()->Widget()->findChildren<QScrollBar*>())
            if (b->orientation() == Qt::Horizontal) bar = b;
        ASSERT_NE(bar, nullptr);
        ASSERT_TRUE(WaitUntil([bar] { return bar->isVisible(); }));
        const QRect thumb = testgui::PartRect(bar, QStyle::SC_ScrollBarSlider);
        const QPoint from = bar->mapTo(View()->Widget(), thumb.center());
        ASSERT_TRUE(Pointer(from, {"mousedown", "1", "mousemove_relative", "--", QString::number(bar->width() + 40), "0",
                                   "mouseup", "1"}));
        ASSERT_TRUE(WaitUntil([&] { return View()->Mapping().scrollX > 0 && View()->Mapping().scrollX == bar->maximum(); }))
            << key;
        RECT client;
        View()->GetClientRect(&client);
        std::int64_t last, row;
        View()->Mapping().ImageFromWindow(client.right - 1, 0, &last, &row);
        EXPECT_EQ(last, 69999) << key;
        EXPECT_TRUE(WaitUntil([&] { return ShowsModel(Screen(), Step(), 70000, 40, int(View()->Mapping().scrollX), 0); }))
            << key;
    }
}

// Alt alone puts the focus on the menu bar with its first menu highlighted, F10 drops that menu
// down; the arrows then reach the effects' menus, which have no access key.
TEST_F(ZoomSession, F10AndAltLeadToTheEffectMenusByKeys) {
    ASSERT_TRUE(StartShown({WriteBmp("keys.bmp", 40, 30, 0x10)}));
    QMenuBar* bar = MainWidget()->menuBar();
    ASSERT_TRUE(Type({"alt"}));
    ASSERT_TRUE(WaitUntil([bar] { return QApplication::focusWidget() == bar && bar->activeAction() == bar->actions().front(); }));
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    ASSERT_TRUE(Type({"Escape"}));
    ASSERT_TRUE(WaitUntil([bar] { return QApplication::focusWidget() != bar; }));

    ASSERT_TRUE(Type({"F10"}));
    ASSERT_TRUE(WaitUntil([bar] {
        return bar->activeAction() == bar->actions().front() && QApplication::activePopupWidget() == bar->actions().front()->menu();
    }));
    ASSERT_TRUE(Type({"Right", "Right"}));
    ASSERT_TRUE(WaitUntil([bar] { return bar->activeAction() != nullptr && bar->activeAction()->text() == "画像効果"; }));
    ASSERT_TRUE(Type({"Escape", "Escape"}));
    ASSERT_TRUE(WaitUntil([bar] { return QApplication::activePopupWidget() == nullptr && QApplication::focusWidget() != bar; }));

    // ﾌｧｲﾙ, 編集, 画像効果, 回転, then 明るさ, whose first item brightens.
    COrvanDoc* doc = ActiveDocument();
    ASSERT_TRUE(Type({"alt", "Right", "Right", "Right", "Right", "Down", "Return"}));
    ASSERT_TRUE(WaitUntil([doc] { return doc->m_pBits[0] > 0x10; }));
}

// With thirty windows the active one, last made, is listed and checked; no other item has a box.
TEST_F(ZoomSession, TheWindowMenuListsTheActiveOneOfThirty) {
    ASSERT_TRUE(StartShown());
    for (int i = 0; i < 30; ++i) ASSERT_TRUE(Type({"ctrl+n"}));
    ASSERT_TRUE(WaitUntil([this] { return ActiveTitle() == "Orvan30"; }));
    ASSERT_TRUE(Type({"alt+w"}));
    QMenu* menu = Popup(QStringLiteral("ｳｨﾝﾄﾞｳ(&W)"));
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(WaitUntil([menu] { return menu->isVisible(); }));
    QStringList checked, boxed;
    for (QAction* action : menu->actions()) {
        if (action->isChecked()) checked << action->text();
        if (action->isCheckable() && !action->isChecked()) boxed << action->text();
    }
    EXPECT_EQ(checked, QStringList{"&9 Orvan30"});
    EXPECT_TRUE(boxed.isEmpty()) << boxed.join(", ").toStdString();
    // Chosen from the menu, another window becomes the one checked.
    ASSERT_TRUE(Type({"3"}));
    ASSERT_TRUE(WaitUntil([this] { return ActiveTitle() == "Orvan3"; }));
    ASSERT_TRUE(Type({"alt+w"}));
    ASSERT_TRUE(WaitUntil([menu] { return menu->isVisible(); }));
    checked.clear();
    for (QAction* action : menu->actions())
        if (action->isChecked()) checked << action->text();
    EXPECT_EQ(checked, QStringList{"&3 Orvan3"});
    ASSERT_TRUE(Type({"Escape"}));
}

}  // namespace
}  // namespace desktop
