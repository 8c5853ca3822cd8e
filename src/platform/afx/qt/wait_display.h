// How the GUI shows the framework's waits: the toolkit's wait cursor over every window and, in
// the main frame's status bar, the prompt of the command that is at work. Both are drawn as the
// wait begins, since the work then holds the thread that draws until it ends.
#pragma once

#include "platform/win/types.h"

// While one lives, the command `id` from a menu, a key or a button is being carried out.
class CommandInProgress {
public:
    explicit CommandInProgress(UINT id);
    ~CommandInProgress();
    CommandInProgress(const CommandInProgress&) = delete;
    CommandInProgress& operator=(const CommandInProgress&) = delete;
    // The command being carried out, 0 when none is.
    static UINT Current();

private:
    UINT previous_;
};

// Every wait from now on shows.
void AfxShowWaits();
// Whether a wait is showing now.
bool AfxWaiting();
