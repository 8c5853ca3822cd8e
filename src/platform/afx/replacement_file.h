// A file written beside the one it is to replace, which takes that one's place only once every
// byte is in it. Until then it has no name where the file system allows it, so a process that
// dies while writing leaves nothing behind.
#pragma once

#include <string>

#include "file.h"

class ReplacementFile {
public:
    // Raises CFileException when no such file can be made in the target's folder.
    ReplacementFile(const std::string& target, const std::string& shownPath);
    // Removes the new file unless it was committed.
    ~ReplacementFile();
    ReplacementFile(const ReplacementFile&) = delete;
    ReplacementFile& operator=(const ReplacementFile&) = delete;

    CFile& File() { return file_; }
    // Puts the new file in the target's place; with `durable`, flushed to the disk first and the
    // folder after. Raises CFileException, leaving the target as it was.
    void Commit(bool durable);

private:
    std::string target_;
    std::string folder_;
    std::string named_;  // the new file's name while it has one
    CFile file_;
    bool committed_ = false;
};
