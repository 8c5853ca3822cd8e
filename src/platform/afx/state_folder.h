// The user's own folder for what the program keeps between runs: there goes the copy of a file's
// old content when the file's own folder takes none.
#pragma once

#include <string>

// $XDG_STATE_HOME/orvan (~/.local/state/orvan by default), else the cache's orvan folder
// ($XDG_CACHE_HOME, ~/.cache), made private to the user where missing; "" when neither can be
// made or one is not the user's own folder.
std::string StateFolder();
