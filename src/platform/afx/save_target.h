// Where a save puts its bytes, decided by what the target is, as careful editors do:
// - no file yet, or a regular file with one link whose owner, group, mode, extended attributes
//   and access list a new file can take: a new file beside it, which takes them and then the
//   old one's place, only once every byte is in it;
// - any other regular file that the user may write (more links, another owner, a folder that
//   takes no new file, attributes that cannot be carried, a symbolic link): the file itself,
//   rewritten in place as the new bytes come, once the space for them is reserved, with a copy
//   of the old content kept until the new one is in: beside the file where its folder takes
//   one, else in the user's state folder. Where no copy can be made the file is not touched
//   and the save is refused;
// - a device, a FIFO or a pipe: written through.
// Links are followed as the kernel follows them for this user when it opens the target for
// writing, and never out of a shared sticky folder when another user planted them there,
// whatever the system's setting; a dangling link or a loop is refused, and so is a file the user
// may not write. A signal that ends the program in the middle leaves the old content.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <string>

#include "file.h"
#include "save_signals.h"

class SaveTarget {
public:
    struct Options {
        bool durable = true;         // flushed to the disk before the save counts as done
        bool waitForReader = false;  // a FIFO with no reader yet is waited on, not refused
    };
    // `size`: the bytes that the save is to write, when they are known before it starts. Raises
    // CFileException when the target may not or cannot be written.
    SaveTarget(const std::string& path, Options options, std::optional<std::uint64_t> size);
    // Discards the new bytes unless they were committed.
    ~SaveTarget();
    SaveTarget(const SaveTarget&) = delete;
    SaveTarget& operator=(const SaveTarget&) = delete;

    // Where the new bytes go. A file rewritten in place takes the room for all of them first, or
    // when their size is not known, gathers them in memory until Commit: raises CFileException
    // when the disk has no room, before any byte of the file changes.
    CFile& File();
    // Makes the bytes written so far the target's content. Raises CFileException; Discard then
    // gives the target back its old content.
    void Commit();
    // Gives up the new bytes and puts the old content back. Returns the name of the copy of the
    // old content when that could not be done, or "".
    std::string Discard();

private:
    enum class Way { Replace, InPlace, Through };
    bool BeginReplacement(const struct stat* old, int oldFd);
    bool TakeOver(int fd, const struct stat& old, int oldFd);
    void BeginInPlace(off_t size);
    bool KeepCopy(int source, const std::string& beside, off_t size);
    void CommitReplacement();
    void StartRewrite(off_t size);
    void CommitInPlace();

    SaveSignals signals_;
    std::string path_;
    Options options_;
    Way way_ = Way::Through;
    CFile file_;
    std::string named_;   // the new file's name while it has one
    int holder_ = -1;     // holds the new file's lock until it has the target's name
    std::optional<std::uint64_t> size_;  // the bytes the save is to write
    CMemFile content_;  // the new content of a file rewritten in place, when its size is not known
    bool touched_ = false;
    int backup_ = -1;     // the copy of the old content while the target is rewritten
    std::string backupName_;
    off_t oldSize_ = 0;
    bool finished_ = false;
};
