// Menus, keys and the routing of commands: what is in effect with and without a document
// window, what is disabled, and where the status bar's texts come from.
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>

#include "app_fixture.h"
#include "platform/afx/qt/cmd_ui.h"
#include "platform/afx/qt/view.h"
#include "platform/win/seams.h"
#include "platform/win/window.h"

namespace apptest {
namespace {

using Routing = AppTest;

const QStringList kMainMenu = {"ﾌｧｲﾙ(&F)", "表示(&V)", "ﾍﾙﾌﾟ(&H)"};
const QStringList kDocumentMenu = {"ﾌｧｲﾙ(&F)", "編集(&E)", "画像効果", "回転(&R)", "明るさ", "表示(&V)", "ｳｨﾝﾄﾞｳ(&W)", "ﾍﾙﾌﾟ(&H)"};

QWidget* ViewWidget(CDocument* doc) { return doc->Views().empty() ? nullptr : doc->Views().front()->Widget(); }

int HorizontalPosition(CDocument* doc) {
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_POS | SIF_RANGE;
    GetScrollInfo(doc->Views().front()->GetSafeHwnd(), SB_HORZ, &info);
    return info.nPos;
}

TEST_F(Routing, TheMenuBarFollowsTheActiveWindow) {
    ASSERT_TRUE(Start());
    EXPECT_EQ(MenuTitles(), kMainMenu);
    EXPECT_TRUE(Main()->OnCommand(ID_FILE_NEW));
    EXPECT_EQ(MenuTitles(), kDocumentMenu);
    EXPECT_TRUE(Main()->OnCommand(ID_FILE_CLOSE));
    Settle();
    EXPECT_EQ(MenuTitles(), kMainMenu);
    EXPECT_TRUE(Documents().empty());
}

TEST_F(Routing, PageKeysBrightenAndDarkenTheActiveDocumentOnly) {
    ASSERT_TRUE(Start({WriteBmp("first.bmp", 4, 3, 100)}));
    auto* first = ActiveDocument();
    ASSERT_NE(App().OpenDocumentFile(WriteBmp("second.bmp", 4, 3, 100).c_str()), nullptr);
    auto* second = ActiveDocument();
    ASSERT_NE(first, second);
    PressKey(ViewWidget(second), Qt::Key_PageUp);
    EXPECT_GT(second->m_pBits[0], 100);
    EXPECT_EQ(first->m_pBits[0], 100);
    const BYTE brighter = second->m_pBits[0];
    PressKey(ViewWidget(second), Qt::Key_PageDown);
    EXPECT_LT(second->m_pBits[0], brighter);
    EXPECT_EQ(first->m_pBits[0], 100);
}

TEST_F(Routing, ArrowKeysScrollOnlyTheActiveDocumentWindow) {
    ASSERT_TRUE(Start());
    // Without a document window the arrows are nobody's keys.
    PressKey(MainWidget(), Qt::Key_Right);
    EXPECT_TRUE(seams::MessageLog().empty());
    ASSERT_NE(App().OpenDocumentFile(WriteBmp("wide1.bmp", 3000, 20).c_str()), nullptr);
    auto* first = ActiveDocument();
    ASSERT_NE(App().OpenDocumentFile(WriteBmp("wide2.bmp", 3000, 20).c_str()), nullptr);
    auto* second = ActiveDocument();
    Settle();
    PressKey(ViewWidget(second), Qt::Key_Right);
    EXPECT_EQ(HorizontalPosition(second), 1);
    PressKey(ViewWidget(second), Qt::Key_Right, Qt::ControlModifier);
    EXPECT_EQ(HorizontalPosition(second), 6);
    PressKey(ViewWidget(second), Qt::Key_Left);
    EXPECT_EQ(HorizontalPosition(second), 5);
    EXPECT_EQ(HorizontalPosition(first), 0);
}

TEST_F(Routing, CutAndUndoAreAlwaysDisabled) {
    ASSERT_TRUE(Start({WriteBmp("cut.bmp", 5, 5)}));
    Settle();
    for (UINT id : {ID_EDIT_CUT, ID_EDIT_UNDO}) {
        ASSERT_NE(MenuItem(id), nullptr) << id;
        EXPECT_FALSE(MenuItem(id)->isEnabled()) << id;
        EXPECT_FALSE(Main()->OnCommand(id)) << id;
    }
    ASSERT_NE(Button(ID_EDIT_CUT), nullptr);
    EXPECT_FALSE(Button(ID_EDIT_CUT)->isEnabled());
    EXPECT_TRUE(Button(ID_FILE_NEW)->isEnabled());
    // Save is the document's to allow; the loaded picture may be saved.
    EXPECT_TRUE(Button(ID_FILE_SAVE)->isEnabled());
}

TEST_F(Routing, WithoutADocumentCtrlSDoesNothing) {
    ASSERT_TRUE(Start());
    Settle();
    EXPECT_FALSE(Enabled(ID_FILE_SAVE));
    EXPECT_FALSE(Button(ID_FILE_SAVE)->isEnabled());
    bool dialogShown = false;
    AnswerNextModal([&dialogShown](QWidget* dialog) {
        dialogShown = true;
        dialog->close();
    });
    PressKey(MainWidget(), Qt::Key_S, Qt::ControlModifier);
    PressKey(MainWidget(), Qt::Key_PageUp);
    EXPECT_FALSE(dialogShown);
    EXPECT_TRUE(seams::MessageLog().empty());
    // Ctrl+N is the main frame's key too.
    PressKey(MainWidget(), Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(Documents().size(), 1u);
}

TEST_F(Routing, TheStatusBarShowsTheHighlightedCommandsPrompt) {
    ASSERT_TRUE(Start({WriteBmp("emboss.bmp", 6, 6)}));
    QStatusBar* bar = MainWidget()->statusBar();
    QLabel* idle = nullptr;
    for (QLabel* label : bar->findChildren<QLabel*>())
        if (label->text() == QStringLiteral("ﾚﾃﾞｨ")) idle = label;
    ASSERT_NE(idle, nullptr);
    EXPECT_TRUE(bar->currentMessage().isEmpty());

    QMenu* effects = Popup(QStringLiteral("画像効果"));
    ASSERT_NE(effects, nullptr);
    QAction* emboss = MenuItem(ID_EMBOSS);
    ASSERT_NE(emboss, nullptr);
    EXPECT_EQ(emboss->text(), QStringLiteral("エンボス(&E)"));
    MainWidget()->menuBar()->setActiveAction(effects->menuAction());
    effects->setActiveAction(emboss);
    // In the message pane itself, where the idle text was.
    EXPECT_EQ(idle->text(), QStringLiteral("エンボス加工を施します"));
    EXPECT_TRUE(bar->currentMessage().isEmpty());
    effects->hide();
    Settle();
    EXPECT_EQ(idle->text(), QStringLiteral("ﾚﾃﾞｨ"));

    const BYTE before = ActiveDocument()->m_pBits[0];
    emboss->trigger();
    EXPECT_NE(ActiveDocument()->m_pBits[0], before);
}

TEST_F(Routing, ToolbarButtonsCarryTheirPrompts) {
    ASSERT_TRUE(Start());
    QToolBar* bar = MainWidget()->findChild<QToolBar*>();
    ASSERT_NE(bar, nullptr);
    QList<UINT> commands;
    for (QAction* action : bar->actions()) commands << CommandOf(action);
    EXPECT_EQ(commands, (QList<UINT>{ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_SAVE, 0, ID_EDIT_CUT, ID_EDIT_COPY,
                                      ID_EDIT_PASTE, 0, ID_FILE_PRINT, 0, ID_APP_ABOUT}));
    EXPECT_EQ(Button(ID_FILE_OPEN)->toolTip(), QStringLiteral("開く"));
    EXPECT_EQ(Button(ID_FILE_OPEN)->statusTip(), QStringLiteral("既存のﾌｧｲﾙを開く"));
    EXPECT_EQ(bar->iconSize(), QSize(16, 15));
    for (QAction* action : bar->actions())
        if (!action->isSeparator()) {
            EXPECT_TRUE(SharpAtWholeRatios(action->icon(), bar->iconSize())) << CommandOf(action);
        }
    EXPECT_EQ(MainWidget()->toolBarArea(bar), Qt::TopToolBarArea);
    EXPECT_EQ(bar->allowedAreas(), Qt::AllToolBarAreas);
    EXPECT_TRUE(bar->isMovable());
}

TEST_F(Routing, TheBarsAreShownAndHiddenWithTheirChecks) {
    ASSERT_TRUE(Start());
    QToolBar* toolBar = MainWidget()->findChild<QToolBar*>();
    QStatusBar* statusBar = MainWidget()->statusBar();
    MainWidget()->addToolBar(Qt::LeftToolBarArea, toolBar);
    for (UINT id : {ID_VIEW_TOOLBAR, ID_VIEW_STATUS_BAR}) {
        QWidget* bar = id == ID_VIEW_TOOLBAR ? static_cast<QWidget*>(toolBar) : statusBar;
        QAction* item = MenuItem(id);
        ASSERT_NE(item, nullptr);
        EXPECT_TRUE(item->isChecked()) << id;
        EXPECT_TRUE(Main()->OnCommand(id));
        EXPECT_TRUE(bar->isHidden()) << id;
        item = MenuItem(id);
        EXPECT_FALSE(item->isChecked()) << id;
        EXPECT_FALSE(item->isCheckable()) << id << ": an empty check box";
        EXPECT_TRUE(Main()->OnCommand(id));
        EXPECT_FALSE(bar->isHidden()) << id;
    }
    // Hidden and shown again, the toolbar keeps the side it was docked on.
    EXPECT_EQ(MainWidget()->toolBarArea(toolBar), Qt::LeftToolBarArea);
}

// The zoom pane has no view to ask while no document window is open, and stays blank.
TEST_F(Routing, TheStatusBarHasItsPanes) {
    ASSERT_TRUE(Start());
    QList<UINT> panes;
    QStringList texts;
    for (QLabel* label : MainWidget()->statusBar()->findChildren<QLabel*>()) {
        QVariant id = label->property("orvanIndicator");
        if (!id.isValid()) continue;
        panes << id.toUInt();
        texts << (id.toUInt() == ID_SEPARATOR || id.toUInt() == ID_INDICATOR_ZOOM ||
                          id.toUInt() == ID_INDICATOR_SELECTION
                      ? label->text() : label->toolTip());
    }
    EXPECT_EQ(panes, (QList<UINT>{ID_SEPARATOR, ID_INDICATOR_KANA, ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_SCRL,
                                  ID_INDICATOR_SELECTION, ID_INDICATOR_ZOOM}));
    EXPECT_EQ(texts, (QStringList{"ﾚﾃﾞｨ", "ｶﾅ", "CAP", "NUM", "SCRL", "", ""}));
}

TEST_F(Routing, WindowsOfOneDocumentAreNumberedAndListed) {
    ASSERT_TRUE(Start());
    EXPECT_FALSE(Enabled(ID_WINDOW_NEW));
    ASSERT_TRUE(Main()->OnCommand(ID_FILE_NEW));
    ASSERT_TRUE(Main()->OnCommand(ID_WINDOW_NEW));
    QMdiArea* area = MainWidget()->findChild<QMdiArea*>();
    QStringList titles;
    for (QMdiSubWindow* window : area->subWindowList()) titles << window->windowTitle();
    EXPECT_EQ(titles, (QStringList{"Orvan1:1", "Orvan1:2"}));
    EXPECT_EQ(Documents().size(), 1u);
    EXPECT_EQ(Documents().front()->Views().size(), 2u);

    QMenu* windows = Popup(QStringLiteral("ｳｨﾝﾄﾞｳ(&W)"));
    ASSERT_NE(windows, nullptr);
    emit windows->aboutToShow();
    // The list follows the menu's last separator; only the active window's item has a check.
    QStringList listed;
    for (QAction* action : windows->actions()) {
        if (action->isSeparator())
            listed.clear();
        else
            listed << action->text() + (action->isChecked() ? "*" : "") + (action->isCheckable() ? "" : "-");
    }
    EXPECT_EQ(listed, (QStringList{"&1 Orvan1:1-", "&2 Orvan1:2*"}));

    // Closing one window leaves the document with the other.
    area->subWindowList().back()->close();
    Settle();
    ASSERT_EQ(area->subWindowList().size(), 1);
    EXPECT_EQ(area->subWindowList().front()->windowTitle(), "Orvan1");
    EXPECT_EQ(Documents().size(), 1u);
    EXPECT_EQ(MainWidget()->windowTitle(), "orvan - Orvan1");
    area->subWindowList().front()->close();
    Settle();
    EXPECT_TRUE(Documents().empty());
    EXPECT_EQ(MenuTitles(), kMainMenu);
    EXPECT_EQ(MainWidget()->windowTitle(), "orvan");
}

TEST_F(Routing, WindowCommandsArrangeTheDocumentWindows) {
    ASSERT_TRUE(Start());
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(Main()->OnCommand(ID_FILE_NEW));
    Settle();
    QMdiArea* area = MainWidget()->findChild<QMdiArea*>();
    ASSERT_TRUE(Main()->OnCommand(ID_WINDOW_TILE_HORZ));
    const QList<QMdiSubWindow*> windows = area->subWindowList();
    const int width = area->viewport()->width();
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(windows[i]->geometry().width(), width) << i;
        EXPECT_EQ(windows[i]->geometry().top(), i * (area->viewport()->height() / 3)) << i;
    }
    ASSERT_TRUE(Main()->OnCommand(ID_WINDOW_CASCADE));
    EXPECT_LT(windows[0]->geometry().top(), windows[1]->geometry().top());
    windows[0]->showMinimized();
    windows[1]->showMinimized();
    windows[0]->move(200, 10);
    ASSERT_TRUE(Main()->OnCommand(ID_WINDOW_ARRANGE));
    EXPECT_EQ(windows[0]->geometry().bottom(), area->viewport()->rect().bottom());
    EXPECT_EQ(windows[0]->x(), 0);
    EXPECT_EQ(windows[1]->x(), windows[0]->width());
    // F6 names no split pane: nothing happens.
    PressKey(MainWidget(), Qt::Key_F6);
    EXPECT_EQ(area->subWindowList().size(), 3);
}

}  // namespace
}  // namespace apptest
