// Files that a save makes in its target's folder: the new file that will take the target's
// place, and the copy of the old content kept while the target is rewritten in place.
#pragma once

#include <string>

std::string FolderOf(const std::string& path);

// A hidden name in `path`'s folder, ".NAME.XXXXXX" with `suffix`, NAME cut at a character
// boundary so that the whole fits however long the target's name is.
std::string SiblingName(const std::string& path, const char* suffix);
// Whether `entry`, a name in `path`'s folder, is one that SiblingName gives with `suffix`.
bool IsSiblingName(const std::string& entry, const std::string& path, const char* suffix);

// Opens a new file for reading and writing beside `path` with `mode` (less the umask). Where the
// file system allows it the file has no name, so a process that dies leaves nothing; otherwise
// `name` gets the one it was made under, with `suffix`. -1 with errno set when it cannot be made.
int CreateSibling(const std::string& path, mode_t mode, const char* suffix, std::string& name);

// Gives a file that CreateSibling made without a name a hidden one beside `path`; "" with errno
// set when it cannot.
std::string NameSibling(int fd, const std::string& path, const char* suffix);
