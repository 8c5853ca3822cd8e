// Command targets, command tables and the update interface of menus, keys and buttons.
#pragma once

#include <cstddef>

#include "platform/win/types.h"

class CCmdTarget;

// Passed to update handlers; a menu item, a button or a key sets its state from it.
class CCmdUI {
public:
    virtual ~CCmdUI() = default;
    virtual void Enable(BOOL on = TRUE) {
        m_bEnabled = on;
        m_bEnableChanged = TRUE;
    }
    virtual void SetCheck(int check = 1) { m_nCheck = check; }
    virtual void SetText(LPCSTR) {}
    // The status-bar line of the command's prompt, for a command whose prompt changes.
    virtual void SetPrompt(LPCSTR) {}

    // Asks `target` for the state of m_nID; with no handler anywhere the command is disabled
    // when `disableIfNoHandler`. Returns whether a handler was found.
    BOOL DoUpdate(CCmdTarget* target, BOOL disableIfNoHandler);

    UINT m_nID = 0;
    BOOL m_bEnabled = TRUE;
    BOOL m_bEnableChanged = FALSE;
    int m_nCheck = 0;
};

class CCmdTarget {
public:
    virtual ~CCmdTarget() = default;
    // With `ui` null carries out command `id`; otherwise asks for its state. Returns whether this
    // target handles the command.
    virtual BOOL OnCmdMsg(UINT id, CCmdUI* ui) {
        (void)id;
        (void)ui;
        return FALSE;
    }
};

// One line of a command table: a command handler, an update handler, or both.
template <class T>
struct CommandEntry {
    UINT id;
    void (T::*command)();
    void (T::*update)(CCmdUI*);
};

// Dispatches through a table: an update query goes to the update handler, or enables a command
// that has a handler but no update handler; a command runs its handler.
template <class T, std::size_t N>
BOOL DispatchCommand(T* target, const CommandEntry<T> (&table)[N], UINT id, CCmdUI* ui) {
    bool found = false;
    for (const CommandEntry<T>& entry : table) {
        if (entry.id != id) continue;
        if (ui != nullptr && entry.update != nullptr) {
            (target->*entry.update)(ui);
            return TRUE;
        }
        if (entry.command != nullptr) {
            if (ui == nullptr)
                (target->*entry.command)();
            else
                found = true;
            if (ui == nullptr) return TRUE;
        }
    }
    if (found) ui->Enable(TRUE);
    return found;
}
