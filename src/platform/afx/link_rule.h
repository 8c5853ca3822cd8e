// The rule that the kernel applies to links where fs.protected_symlinks is on, applied by a save
// whatever the setting: a link met last on the way to a file (the name itself, or the last step
// of a link that it leads to) is followed out of a sticky folder that everyone may write only
// when its owner is the user who follows it or the folder's owner. Another user cannot then
// plant a link in /tmp that turns a save into a write onto one of the saver's own files.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <string>

struct LinkWalk {
    bool refused = false;  // a link on the way may not be followed by this user
    bool reached = false;  // the walk ended on an existing file, whose identity `end` holds
    struct stat end {};
};

// Walks `path` as opening it follows links, for the user `follower`. A missing step or too many
// links end the walk early, not refused: opening the name reports them.
LinkWalk WalkLinks(const std::string& path, uid_t follower);
