// The list of every document window, for the window menu's "more windows" entry.
#pragma once

class QMdiArea;

// Shows the windows of `area` in a list, the active one chosen, and activates the one the user
// picks; nothing when the list is cancelled.
void ChooseWindow(QMdiArea& area);
