// The update interface over Qt actions: menu items, toolbar buttons.
#pragma once

#include <QList>

#include "platform/afx/cmdtarget.h"

class QAction;

// The command an action sends, 0 for none.
UINT CommandOf(const QAction* action);
void SetCommandOf(QAction* action, UINT id);

class ActionCmdUI final : public CCmdUI {
public:
    explicit ActionCmdUI(QAction& action);
    void Enable(BOOL on = TRUE) override;
    void SetCheck(int check = 1) override;
    void SetPrompt(LPCSTR text) override;

private:
    QAction& action_;
};

// Asks `target` for the state of every action that sends a command; a command that nothing
// handles is disabled.
void UpdateCommandActions(const QList<QAction*>& actions, CCmdTarget& target);
// The first line of the prompt of `id` (status text) and its second line (tooltip).
QString PromptLine(UINT id, int line);
