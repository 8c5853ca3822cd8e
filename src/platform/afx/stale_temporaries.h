// New files that a save left behind when it was killed between naming its new file and giving
// it the target's name. A live save holds a lock on its new file; a later save of the same
// target removes the ones that no process holds.
#pragma once

#include <sys/types.h>

#include <string>

// Takes the lock that marks `fd` as a live save's new file, for as long as a descriptor of the
// same opening stays open.
void HoldTemporary(int fd);

// Removes from `path`'s folder each regular file under the new files' names for `path` that
// belongs to this user or to `owner`, has one link, and is held by no live save.
void RemoveStaleTemporaries(const std::string& path, uid_t owner);
