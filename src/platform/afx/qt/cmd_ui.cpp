#include "cmd_ui.h"

#include <QAction>
#include <QStringList>
#include <QVariant>

#include "platform/afx/resources.h"

namespace {
constexpr const char* kCommandProperty = "orvanCommand";
}

UINT CommandOf(const QAction* action) { return action->property(kCommandProperty).toUInt(); }
void SetCommandOf(QAction* action, UINT id) { action->setProperty(kCommandProperty, id); }

ActionCmdUI::ActionCmdUI(QAction& action) : action_(action) { m_nID = CommandOf(&action); }

void ActionCmdUI::Enable(BOOL on) {
    CCmdUI::Enable(on);
    action_.setEnabled(on != FALSE);
}

void ActionCmdUI::SetCheck(int check) {
    CCmdUI::SetCheck(check);
    // An item that is not checked shows no box at all, as the platform's menus draw it.
    action_.setCheckable(check != 0);
    action_.setChecked(check != 0);
}

void ActionCmdUI::SetPrompt(LPCSTR text) { action_.setStatusTip(QString::fromUtf8(text)); }

void UpdateCommandActions(const QList<QAction*>& actions, CCmdTarget& target) {
    for (QAction* action : actions) {
        if (CommandOf(action) == 0) continue;
        ActionCmdUI ui(*action);
        ui.DoUpdate(&target, TRUE);
    }
}

QString PromptLine(UINT id, int line) {
    const char* prompt = AfxFindString(id);
    if (prompt == nullptr) return {};
    QStringList lines = QString::fromUtf8(prompt).split(QLatin1Char('\n'));
    return line < lines.size() ? lines.at(line) : QString();
}
