// What the main frame keeps on the Qt side: the menus of each resource set and the one shown,
// the translation of keys through the accelerator tables, and the update of the toolbar's
// buttons when the application is idle.
#pragma once

#include <map>

#include <QList>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include "platform/win/types.h"

class CMDIChildWnd;
class CMDIFrameWnd;
class MainFrameWidget;
class QAction;
class QKeyEvent;
class QMenu;
class QStatusBar;
class QMdiSubWindow;

class MDIFrameState final : public QObject {
public:
    MDIFrameState(CMDIFrameWnd& frame, MainFrameWidget& widget);

    // Makes the menu of resource set `id` if it is not made yet; false when there is none.
    bool LoadMenu(UINT id);
    // The menu bar shows the menu of the active document window's set, else the frame's own.
    void ActiveChildChanged();
    // The toolbar's buttons are brought up to date once the events at hand are handled.
    void RequestIdleUpdate();
    // The frame's title follows `window` as it is maximised and restored.
    void WatchChild(QMdiSubWindow& window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowMenu(UINT id);
    void AboutToShow(QMenu& menu);
    void IdleUpdate();
    // Keys of the active document window's table first, then the frame's own.
    bool TranslateKey(QObject* receiver, const QKeyEvent& key);
    bool DocumentWindowKey(CMDIChildWnd& active, WORD vk, BYTE modifiers);
    // F10: the first menu drops down from the menu bar.
    void FocusMenuBar();
    bool InFrame(QObject* receiver) const;
    bool IsFrameMenu(QObject* object) const;
    void FollowHighlight(QMenu* menu);
    QStatusBar* StatusBar() const;

    CMDIFrameWnd& frame_;
    QPointer<MainFrameWidget> widget_;
    std::map<UINT, QList<QAction*>> menus_;
    UINT shownMenu_ = 0;
    QTimer idle_;
};
