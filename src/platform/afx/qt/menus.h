// Menus made from menu resources, with the framework's two lists in them: the recent files in
// place of their placeholder item, and the open document windows at the end of the window menu.
#pragma once

#include <functional>

#include <QList>

#include "platform/afx/resources.h"

class CRecentFileList;
class QAction;
class QMdiArea;
class QMenu;
class QWidget;

using CommandSink = std::function<void(UINT id)>;

// The menu bar's items of `menu`: its popups, made as children of `parent`, their items
// sending their commands to `sink`.
QList<QAction*> BuildMenu(const MenuResource& menu, QWidget* parent, const CommandSink& sink);
// Puts the entries of `list` in place of the recent-file items of `menu`, or the greyed
// placeholder while there are none.
void RefreshRecentFiles(QMenu& menu, const CRecentFileList* list, const CommandSink& sink);
// The window menu is the popup that holds the window commands.
bool IsWindowMenu(const QMenu& menu);
// One checkable item for each document window of `area` at the end of `menu`, the active one
// checked.
void RefreshWindowList(QMenu& menu, QMdiArea& area);
