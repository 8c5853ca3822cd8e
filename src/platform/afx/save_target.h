// Where a save puts its bytes, decided by what the target is, as careful editors do:
// - no file yet, or a regular file with one link whose owner, group and mode a new file can
//   take: a new file beside it, which takes its place only once every byte is in it;
// - any other regular file that the user may write (more links, another owner, a folder that
//   takes no new file, a symbolic link): the file itself, rewritten in place, with a copy of the
//   old content kept beside it until the new one is in, where the folder allows one;
// - a device, a FIFO or a pipe: written through.
// Links are followed only as the kernel follows them for this user when it opens the target for
// writing; a dangling link or a loop is refused, and so is a file the user may not write.
#pragma once

#include <sys/types.h>

#include <string>

#include "file.h"
#include "interrupt_hold.h"

class SaveTarget {
public:
    struct Options {
        bool durable = true;         // flushed to the disk before the save counts as done
        bool waitForReader = false;  // a FIFO with no reader yet is waited on, not refused
    };
    // Raises CFileException when the target may not or cannot be written.
    SaveTarget(const std::string& path, Options options);
    // Discards the new bytes unless they were committed.
    ~SaveTarget();
    SaveTarget(const SaveTarget&) = delete;
    SaveTarget& operator=(const SaveTarget&) = delete;

    CFile& File() { return file_; }
    // Makes the bytes written so far the target's content. Raises CFileException; Discard then
    // gives the target back its old content.
    void Commit();
    // Gives up the new bytes and puts the old content back. Returns the name of the copy of the
    // old content when that could not be done, or "".
    std::string Discard();

private:
    enum class Way { Replace, InPlace, Through };
    bool BeginReplacement(const struct stat* old);
    void BeginInPlace(off_t size);
    void CommitReplacement();
    void CommitInPlace();

    // Taken before anything of the save's own is on the disk and let go once the target is whole
    // again, so that an interrupt in between waits for the save instead of leaving its files.
    InterruptHold hold_;
    std::string path_;
    Options options_;
    Way way_ = Way::Through;
    CFile file_;
    std::string named_;   // the new file's name while it has one
    int backup_ = -1;     // the copy of the old content while the target is rewritten
    std::string backupName_;
    off_t oldSize_ = 0;
    bool finished_ = false;
};
