#include "mdi_frame_state.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QProxyStyle>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>

#include "accelerators.h"
#include "cmd_ui.h"
#include "control_bars.h"
#include "frame.h"
#include "frame_widgets.h"
#include "menus.h"
#include "platform/win/qt/clipboard_formats.h"
#include "winapp.h"

namespace {
QStyle* TheMenuStyle();
}  // namespace

MDIFrameState::MDIFrameState(CMDIFrameWnd& frame, MainFrameWidget& widget) : frame_(frame), widget_(&widget) {
    idle_.setSingleShot(true);
    connect(&idle_, &QTimer::timeout, this, &MDIFrameState::IdleUpdate);
    connect(widget.Area(), &QMdiArea::subWindowActivated, this, &MDIFrameState::ActiveChildChanged);
    // What the clipboard holds decides whether pasting is possible.
    WatchClipboardAnnouncements(this, [this] { RequestIdleUpdate(); });
    widget.menuBar()->setNativeMenuBar(false);
    widget.menuBar()->setStyle(TheMenuStyle());
    qApp->installEventFilter(this);
}

namespace {

// Menus highlight disabled items too, so that their prompts show as the others' do; Alt pressed
// and released alone puts the focus on the menu bar, as the desktop's other programs do.
class MenuStyle final : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget, QStyleHintReturn* data) const override {
        if (hint == SH_Menu_AllowActiveAndDisabled || hint == SH_MenuBar_AltKeyNavigation) return 1;
        return QProxyStyle::styleHint(hint, option, widget, data);
    }
};

QStyle* TheMenuStyle() {
    // It outlives every menu: it goes with the application.
    static QStyle* style = [] {
        QStyle* made = new MenuStyle;
        made->setParent(qApp);
        return made;
    }();
    return style;
}

}  // namespace

QStatusBar* MDIFrameState::StatusBar() const {
    return widget_ == nullptr ? nullptr : widget_->findChild<QStatusBar*>(QString(), Qt::FindDirectChildrenOnly);
}

bool MDIFrameState::IsFrameMenu(QObject* object) const {
    if (qobject_cast<QMenu*>(object) == nullptr || widget_ == nullptr) return false;
    for (QObject* parent = object->parent(); parent != nullptr; parent = parent->parent())
        if (parent == widget_) return true;
    return false;
}

// The prompt of the item that the key or the pointer has just highlighted, once the menu has
// moved its highlight.
void MDIFrameState::FollowHighlight(QMenu* menu) {
    QTimer::singleShot(0, this, [this, menu = QPointer<QMenu>(menu)] {
        if (menu == nullptr || !menu->isVisible()) return;
        QAction* active = menu->activeAction();
        if (active != nullptr) ShowStatusPrompt(StatusBar(), active->statusTip());
    });
}

bool MDIFrameState::LoadMenu(UINT id) {
    if (menus_.count(id) != 0) return true;
    const MenuResource* menu = AfxFindMenu(id);
    if (menu == nullptr || widget_ == nullptr) return false;
    CMDIFrameWnd* frame = &frame_;
    QList<QAction*> items = BuildMenu(*menu, widget_, [frame](UINT command) { frame->OnCommand(command); });
    for (QAction* item : items)
        if (QMenu* popup = item->menu()) {
            connect(popup, &QMenu::aboutToShow, this, [this, popup] { AboutToShow(*popup); });
            // Once the menu closes the status bar goes back to its idle text.
            connect(popup, &QMenu::aboutToHide, this, [this] { ShowStatusPrompt(StatusBar(), {}); });
        }
    for (QMenu* popup : widget_->findChildren<QMenu*>()) popup->setStyle(TheMenuStyle());
    menus_[id] = items;
    return true;
}

void MDIFrameState::ShowMenu(UINT id) {
    if (id == shownMenu_ || widget_ == nullptr || !LoadMenu(id)) return;
    QMenuBar* bar = widget_->menuBar();
    bar->clear();
    bar->addActions(menus_[id]);
    shownMenu_ = id;
}

void MDIFrameState::ActiveChildChanged() {
    CMDIChildWnd* active = frame_.MDIGetActive();
    ShowMenu(active != nullptr ? active->GetResourceID() : frame_.GetResourceID());
    frame_.OnUpdateFrameTitle();
    RequestIdleUpdate();
}

void MDIFrameState::WatchChild(QMdiSubWindow& window) {
    connect(&window, &QMdiSubWindow::windowStateChanged, this, [this] { frame_.OnUpdateFrameTitle(); });
}

void MDIFrameState::RequestIdleUpdate() {
    if (!idle_.isActive()) idle_.start(0);
}

void MDIFrameState::AboutToShow(QMenu& menu) {
    CMDIFrameWnd* frame = &frame_;
    RefreshRecentFiles(menu, AfxGetApp() == nullptr ? nullptr : AfxGetApp()->RecentFileList(),
                       [frame](UINT command) { frame->OnCommand(command); });
    if (IsWindowMenu(menu)) RefreshWindowList(menu, *widget_->Area());
    UpdateCommandActions(menu.actions(), frame_);
}

void MDIFrameState::IdleUpdate() {
    if (widget_ == nullptr) return;
    for (QToolBar* bar : widget_->findChildren<QToolBar*>()) UpdateCommandActions(bar->actions(), frame_);
    UpdateIndicators(StatusBar(), &frame_);
}

bool MDIFrameState::InFrame(QObject* receiver) const {
    auto* widget = qobject_cast<QWidget*>(receiver);
    if (widget == nullptr || widget_ == nullptr) return false;
    if (QApplication::activeModalWidget() != nullptr || QApplication::activePopupWidget() != nullptr) return false;
    QWidget* window = widget->window();
    // A floating toolbar still belongs to the frame.
    if (qobject_cast<QToolBar*>(window) != nullptr && window->parentWidget() != nullptr)
        window = window->parentWidget()->window();
    return window == widget_;
}

bool MDIFrameState::TranslateKey(QObject* receiver, const QKeyEvent& key) {
    // The menu bar with the focus takes its keys itself: arrows, access keys, Return, Escape.
    if (!InFrame(receiver) || qobject_cast<QMenuBar*>(receiver) != nullptr) return false;
    WORD vk = VirtualKeyOf(key.key());
    BYTE modifiers = ModifierFlagsOf(key.modifiers());
    if (vk == VK_F10 && modifiers == 0) {
        FocusMenuBar();
        return true;
    }
    UINT command = 0;
    CMDIChildWnd* active = frame_.MDIGetActive();
    if (active != nullptr) command = FindAccelerator(active->GetResourceID(), vk, modifiers);
    if (command == 0) command = FindAccelerator(frame_.GetResourceID(), vk, modifiers);
    if (command == 0) return active != nullptr && DocumentWindowKey(*active, vk, modifiers);
    frame_.OnCommand(command);
    return true;
}

// F10 opens the first menu, as the desktop's other programs do; the arrows go on from there.
void MDIFrameState::FocusMenuBar() {
    QMenuBar* bar = widget_ == nullptr ? nullptr : widget_->menuBar();
    if (bar != nullptr && !bar->actions().isEmpty()) bar->setActiveAction(bar->actions().front());
}
// The keys that every document window has besides the tables: Ctrl+F4 closes it, Ctrl+F6 and
// Ctrl+Shift+F6 go to the next and the previous window.
bool MDIFrameState::DocumentWindowKey(CMDIChildWnd& active, WORD vk, BYTE modifiers) {
    QMdiArea* area = widget_ == nullptr ? nullptr : widget_->Area();
    if (area == nullptr) return false;
    if (vk == VK_F4 && modifiers == FCONTROL) {
        // As the window's own close button does.
        if (active.Widget() != nullptr) active.Widget()->close();
        return true;
    }
    if (vk == VK_F6 && modifiers == FCONTROL) {
        area->activateNextSubWindow();
        return true;
    }
    if (vk == VK_F6 && modifiers == (FCONTROL | FSHIFT)) {
        area->activatePreviousSubWindow();
        return true;
    }
    return false;
}

bool MDIFrameState::eventFilter(QObject* watched, QEvent* event) {
    if ((event->type() == QEvent::KeyPress || event->type() == QEvent::MouseMove || event->type() == QEvent::Show) &&
        IsFrameMenu(watched))
        FollowHighlight(static_cast<QMenu*>(watched));
    switch (event->type()) {
        case QEvent::KeyPress:
            RequestIdleUpdate();
            return TranslateKey(watched, static_cast<const QKeyEvent&>(*event));
        case QEvent::MouseButtonRelease:
        case QEvent::Wheel:
        case QEvent::Resize:
        case QEvent::KeyRelease:
        case QEvent::FocusIn:
            RequestIdleUpdate();
            break;
        default: break;
    }
    return false;
}
