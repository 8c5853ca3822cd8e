#include "wait_display.h"

#include <QGuiApplication>
#include <QStatusBar>

#include "cmd_ui.h"
#include "control_bars.h"
#include "frame.h"
#include "platform/afx/status_note.h"
#include "platform/afx/wait_cursor.h"
#include "winapp.h"

namespace {

UINT& Current() {
    static UINT id = 0;
    return id;
}

struct Wait {
    int depth = 0;
    QString prompt;  // what the wait put in the status bar, if anything
};

Wait& TheWait() {
    static Wait wait;
    return wait;
}

QStatusBar* MainStatusBar() {
    auto* frame = dynamic_cast<CFrameWnd*>(AfxGetMainWnd());
    CControlBar* bar = frame == nullptr ? nullptr : frame->GetControlBar(AFX_IDW_STATUS_BAR);
    return bar == nullptr ? nullptr : qobject_cast<QStatusBar*>(bar->Widget());
}

void Begin() {
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    QStatusBar* bar = MainStatusBar();
    const QString prompt = Current() == 0 ? QString() : PromptLine(Current(), 0);
    if (bar == nullptr || prompt.isEmpty()) return;
    TheWait().prompt = prompt;
    ShowStatusPrompt(bar, prompt);
    bar->repaint();
}

void End() {
    QGuiApplication::restoreOverrideCursor();
    if (!TheWait().prompt.isEmpty()) ShowStatusPrompt(MainStatusBar(), {});
    TheWait().prompt.clear();
}

void ShowWait(int code) {
    Wait& wait = TheWait();
    if (code > 0 && wait.depth++ == 0)
        Begin();
    else if (code < 0 && wait.depth > 0 && --wait.depth == 0)
        End();
}

// The note takes the place of the wait's prompt, and stays when the wait ends.
void ShowNote(LPCSTR text) {
    QStatusBar* bar = MainStatusBar();
    if (bar == nullptr) return;
    ShowStatusPrompt(bar, QString::fromUtf8(text));
    bar->repaint();
    TheWait().prompt.clear();
}

}  // namespace

CommandInProgress::CommandInProgress(UINT id) : previous_(::Current()) { ::Current() = id; }
CommandInProgress::~CommandInProgress() { ::Current() = previous_; }
UINT CommandInProgress::Current() { return ::Current(); }

void AfxShowWaits() {
    AfxSetWaitCursorHandler(ShowWait);
    AfxSetStatusNoteHandler(ShowNote);
}
bool AfxWaiting() { return TheWait().depth > 0; }
