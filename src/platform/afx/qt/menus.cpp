#include "menus.h"

#include <algorithm>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QVariant>

#include "cmd_ui.h"
#include "platform/afx/framework_ids.h"
#include "recent_file_list.h"
#include "window_choice.h"

namespace {

constexpr const char* kRecentProperty = "orvanRecentFiles";
constexpr const char* kWindowItemProperty = "orvanWindowItem";

QAction* CommandAction(const QString& text, UINT id, QObject* parent, const CommandSink& sink) {
    auto* action = new QAction(text, parent);
    SetCommandOf(action, id);
    action->setStatusTip(PromptLine(id, 0));
    QObject::connect(action, &QAction::triggered, action, [sink, id] { sink(id); });
    return action;
}

// Fills `menu` from the entries after a Popup entry up to its End; returns the index past it.
std::size_t FillPopup(QMenu& menu, std::span<const MenuEntryResource> entries, std::size_t i, const CommandSink& sink) {
    for (; i < entries.size(); ++i) {
        const MenuEntryResource& entry = entries[i];
        switch (entry.kind) {
            case MenuEntryKind::End: return i + 1;
            case MenuEntryKind::Separator: menu.addSeparator(); break;
            case MenuEntryKind::Popup: {
                QMenu* popup = menu.addMenu(QString::fromUtf8(entry.text));
                i = FillPopup(*popup, entries, i + 1, sink) - 1;
                break;
            }
            case MenuEntryKind::Command: {
                QAction* action = CommandAction(QString::fromUtf8(entry.text), entry.id, &menu, sink);
                if (entry.id == ID_FILE_MRU_FILE1) action->setProperty(kRecentProperty, QString::fromUtf8(entry.text));
                action->setEnabled(!entry.grayed);
                menu.addAction(action);
                break;
            }
        }
    }
    return i;
}

QString Escaped(QString text) { return text.replace(QLatin1Char('&'), QLatin1String("&&")); }

// A long path loses folders after its root, which "..." stands for, until it fits; the file's
// name stays whole, alone if nothing else fits.
QString AbbreviatedPath(const QString& path, qsizetype limit) {
    if (path.size() <= limit) return path;
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    const QString name = path.mid(slash + 1);
    const QString root = path.startsWith(QLatin1Char('/')) ? QStringLiteral("/") : QString();
    QStringList folders = path.mid(root.size(), std::max<qsizetype>(0, slash - root.size())).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    while (!folders.isEmpty()) {
        folders.removeFirst();
        QString shorter = root + QStringLiteral(".../") + folders.join(QLatin1Char('/'));
        if (!folders.isEmpty()) shorter += QLatin1Char('/');
        shorter += name;
        if (shorter.size() <= limit) return shorter;
    }
    return name;
}

// As long as the platform shows recent files.
constexpr qsizetype kRecentFileDisplayLength = 40;

}  // namespace

QList<QAction*> BuildMenu(const MenuResource& menu, QWidget* parent, const CommandSink& sink) {
    QList<QAction*> items;
    for (std::size_t i = 0; i < menu.entries.size();) {
        const MenuEntryResource& entry = menu.entries[i];
        if (entry.kind == MenuEntryKind::Popup) {
            auto* popup = new QMenu(QString::fromUtf8(entry.text), parent);
            i = FillPopup(*popup, menu.entries, i + 1, sink);
            items.append(popup->menuAction());
        } else {
            if (entry.kind == MenuEntryKind::Command)
                items.append(CommandAction(QString::fromUtf8(entry.text), entry.id, parent, sink));
            ++i;
        }
    }
    return items;
}

void RefreshRecentFiles(QMenu& menu, const CRecentFileList* list, const CommandSink& sink) {
    QList<QAction*> actions = menu.actions();
    QString placeholder;
    QAction* after = nullptr;
    QList<QAction*> old;
    for (qsizetype i = 0; i < actions.size(); ++i) {
        QVariant mark = actions[i]->property(kRecentProperty);
        if (!mark.isValid()) continue;
        placeholder = mark.toString();
        old.append(actions[i]);
        after = i + 1 < actions.size() ? actions[i + 1] : nullptr;
    }
    if (old.isEmpty()) return;
    qDeleteAll(old);
    QList<QAction*> fresh;
    if (list == nullptr || list->Entries().empty()) {
        QAction* action = CommandAction(placeholder, ID_FILE_MRU_FILE1, &menu, sink);
        action->setEnabled(false);
        fresh.append(action);
    } else {
        for (std::size_t i = 0; i < list->Entries().size(); ++i) {
            QString path = AbbreviatedPath(QDir::toNativeSeparators(QFile::decodeName(list->Entries()[i].c_str())),
                                           kRecentFileDisplayLength);
            QAction* action = CommandAction(QStringLiteral("&%1 %2").arg(i + 1).arg(Escaped(path)),
                                            ID_FILE_MRU_FILE1 + UINT(i), &menu, sink);
            fresh.append(action);
        }
    }
    for (QAction* action : fresh) action->setProperty(kRecentProperty, placeholder);
    menu.insertActions(after, fresh);
}

bool IsWindowMenu(const QMenu& menu) {
    for (const QAction* action : menu.actions()) {
        UINT id = CommandOf(action);
        if (id >= ID_WINDOW_NEW && id <= ID_WINDOW_SPLIT) return true;
    }
    return false;
}

void RefreshWindowList(QMenu& menu, QMdiArea& area) {
    for (QAction* action : menu.actions())
        if (action->property(kWindowItemProperty).isValid()) delete action;
    const QList<QMdiSubWindow*> windows = area.subWindowList();
    if (windows.isEmpty()) return;
    menu.addSeparator()->setProperty(kWindowItemProperty, true);
    QMdiSubWindow* current = area.currentSubWindow();
    // Nine windows, as the platform lists them, the others a choice away; the active window is
    // always among them, the ninth when it is further down the list.
    QList<QMdiSubWindow*> listed = windows.mid(0, 9);
    if (current != nullptr && !listed.contains(current)) listed.back() = current;
    for (qsizetype i = 0; i < listed.size(); ++i) {
        QString title = Escaped(listed[i]->windowTitle());
        QAction* action = menu.addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(title));
        action->setProperty(kWindowItemProperty, true);
        action->setStatusTip(QStringLiteral("このｳｨﾝﾄﾞｳをｱｸﾃｨﾌﾞにする"));
        // Only the active window's item is checkable, so that the others show no empty box.
        action->setCheckable(listed[i] == current);
        action->setChecked(listed[i] == current);
        QPointer<QMdiSubWindow> window = listed[i];
        QPointer<QMdiArea> owner = &area;
        QObject::connect(action, &QAction::triggered, action, [window, owner] {
            if (window != nullptr && owner != nullptr) owner->setActiveSubWindow(window);
        });
    }
    if (windows.size() <= 9) return;
    QAction* more = menu.addAction(QStringLiteral("その他のｳｨﾝﾄﾞｳ(&M)..."));
    more->setProperty(kWindowItemProperty, true);
    more->setStatusTip(QStringLiteral("ｳｨﾝﾄﾞｳの一覧から選んでｱｸﾃｨﾌﾞにする"));
    QPointer<QMdiArea> owner = &area;
    // Once the menu has closed.
    QObject::connect(more, &QAction::triggered, more, [owner] {
        QTimer::singleShot(0, owner, [owner] {
            if (owner != nullptr) ChooseWindow(*owner);
        });
    });
}
