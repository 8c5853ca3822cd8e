#include "save_target.h"

#include <fcntl.h>
#include <linux/falloc.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <vector>

#include "file_attributes.h"
#include "link_rule.h"
#include "platform/win/seams.h"
#include "posix_io.h"
#include "save_mark.h"
#include "sibling_file.h"
#include "stale_temporaries.h"
#include "state_folder.h"

namespace {

[[noreturn]] void Fail(int error, const std::string& shown) {
    throw CFileException(CFileException::CauseOfErrno(error), error, shown);
}

[[noreturn]] void Refuse(CFileException::Cause cause, int error, const std::string& shown) {
    throw CFileException(cause, error, shown);
}

// Whether a file could not be made only because the folder takes no new file from this user.
bool FolderRefuses(int error) { return error == EACCES || error == EPERM || error == EROFS; }
bool NoRoom(int error) { return error == ENOSPC || error == EDQUOT || error == EFBIG; }

// rename(2), which a test can make fail as a full or failing disk would.
int Rename(const std::string& from, const std::string& to) {
    if (seams::ShouldFail(seams::Site::Rename)) {
        errno = EIO;
        return -1;
    }
    return ::rename(from.c_str(), to.c_str());
}

std::string DescriptorPath(int fd) { return "/proc/self/fd/" + std::to_string(fd); }

// The name that the file open on `fd` has now, links resolved; `fallback` when it has none.
std::string RealName(int fd, const std::string& fallback) {
    char name[PATH_MAX];
    const ssize_t n = ::readlink(DescriptorPath(fd).c_str(), name, sizeof name - 1);
    if (n <= 0 || name[0] != '/') return fallback;
    return std::string(name, std::size_t(n));
}

std::string BaseName(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

void Unlink(const std::string& name) {
    if (!name.empty()) ::unlink(name.c_str());
}

// Makes the folder's entries durable: false, with errno set, when the disk says it cannot. A
// folder that this user may not open for reading, or whose file system keeps no such thing
// (EINVAL), has nothing to sync.
bool SyncFolder(const std::string& path) {
    if (seams::ShouldFail(seams::Site::FolderSync)) {
        errno = EIO;
        return false;
    }
    int dir = ::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) return true;
    const bool synced = ::fsync(dir) == 0 || errno == EINVAL;
    const int error = errno;
    ::close(dir);
    errno = error;
    return synced;
}

}  // namespace

SaveTarget::SaveTarget(const std::string& path, Options options, std::optional<std::uint64_t> size)
    : path_(path), options_(options), size_(size) {
    NoteSaveBegan();
    const LinkWalk walk = WalkLinks(path, ::geteuid());
    if (walk.refused) Fail(EACCES, path);
    // Opening the target for writing applies the kernel's rules for this user: the file's
    // permissions, and its own protections against links planted in shared folders.
    int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0 && errno == ENXIO && options.waitForReader) fd = ::open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        struct stat link {};
        if (error == ENOENT && ::lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode))
            throw CFileException(CFileException::danglingLink, error, path);
        if (error != ENOENT) Fail(error, path);
        RemoveStaleTemporaries(path_, ::geteuid());
        BeginReplacement(nullptr, -1);
        return;
    }
    file_.Attach(fd, path);
    struct stat st {};
    if (::fstat(fd, &st) != 0) Fail(errno, path);
    if (!S_ISREG(st.st_mode)) {
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
        way_ = Way::Through;
        return;
    }
    // The file opened must be the one whose way there was checked: a link put in place of a
    // name meanwhile is not followed.
    if (!walk.reached || walk.end.st_dev != st.st_dev || walk.end.st_ino != st.st_ino) Fail(EACCES, path);
    // Only the name itself is replaced, never what a link points to, nor a file of more names.
    struct stat name {};
    const bool single = ::lstat(path.c_str(), &name) == 0 && S_ISREG(name.st_mode) && name.st_dev == st.st_dev &&
                        name.st_ino == st.st_ino && st.st_nlink == 1;
    if (single) RemoveStaleTemporaries(path_, st.st_uid);
    if (!single || !BeginReplacement(&st, fd)) BeginInPlace(st.st_size);
}

SaveTarget::~SaveTarget() { Discard(); }

// The new file is private until it has the old one's owner, group, mode and attributes. False
// when it cannot take them.
bool SaveTarget::BeginReplacement(const struct stat* old, int oldFd) {
    std::string name;
    int fd;
    {
        SaveSignals::Held held;
        fd = CreateSibling(path_, old == nullptr ? 0666 : 0600, ".tmp", name);
        if (fd >= 0) {
            HoldTemporary(fd);
            signals_.RemoveOnSignal(name);
        }
    }
    if (fd < 0) {
        if (old != nullptr && FolderRefuses(errno)) return false;
        Fail(errno, path_);
    }
    if (old != nullptr && !TakeOver(fd, *old, oldFd)) {
        ::close(fd);
        Unlink(name);
        signals_.Forget();
        return false;
    }
    holder_ = ::fcntl(fd, F_DUPFD_CLOEXEC, 3);
    named_ = std::move(name);
    file_.Attach(fd, path_);
    way_ = Way::Replace;
    return true;
}

// A change of owner clears the set-id bits, so the mode comes after it, and the attributes
// after the mode, which would rewrite the access list's mask. The result is checked whole.
bool SaveTarget::TakeOver(int fd, const struct stat& old, int oldFd) {
    struct stat made {};
    if (::fstat(fd, &made) != 0) return false;
    if ((made.st_uid != old.st_uid || made.st_gid != old.st_gid) && ::fchown(fd, old.st_uid, old.st_gid) != 0) return false;
    if (::fchmod(fd, old.st_mode & 07777) != 0 || !CarryAttributes(oldFd, fd)) return false;
    return ::fstat(fd, &made) == 0 && made.st_mode == old.st_mode && made.st_uid == old.st_uid &&
           made.st_gid == old.st_gid;
}

// The file is written only once the copy is whole, so that a crash in the middle of the rewrite
// leaves the old content in the copy, and a copy that cannot be made leaves the file as it was.
void SaveTarget::BeginInPlace(off_t size) {
    way_ = Way::InPlace;
    oldSize_ = size;
    const int fd = file_.Descriptor();
    const int source = ::open(DescriptorPath(fd).c_str(), O_RDONLY | O_CLOEXEC);
    if (source < 0) Refuse(CFileException::unreadable, errno, path_);
    // Named after the file itself, not the link that led to it.
    const std::string real = RealName(fd, path_);
    bool kept = KeepCopy(source, real, size);
    int error = errno;
    // A folder that takes no copy, or has no room for it, sends it to the user's own folder;
    // any other failure is the disk's.
    if (!kept && (FolderRefuses(error) || NoRoom(error))) {
        const std::string folder = StateFolder();
        kept = !folder.empty() && KeepCopy(source, folder + "/" + BaseName(real), size);
        if (!kept && !folder.empty()) error = errno;
        if (!kept && (folder.empty() || FolderRefuses(error) || NoRoom(error))) {
            ::close(source);
            Refuse(CFileException::noCopyPlace, error, path_);
        }
    }
    ::close(source);
    if (!kept) Fail(error, path_);
    // New content of an unknown size is mostly about the old one's: taken at once, it is not
    // moved as it grows.
    if (!size_) content_.Reserve(std::size_t(size));
}

// Makes a whole copy of `source` beside `beside`, named only once it is whole and durable; a
// signal until the file is touched removes it.
bool SaveTarget::KeepCopy(int source, const std::string& beside, off_t size) {
    std::string name;
    int copy;
    {
        SaveSignals::Held held;
        copy = CreateSibling(beside, 0600, "~", name);
        if (!name.empty()) signals_.RemoveOnSignal(name);
    }
    if (copy < 0) return false;
    bool kept = CopyContent(source, copy, size) && (!options_.durable || ::fsync(copy) == 0);
    if (kept && name.empty()) {
        SaveSignals::Held held;
        name = NameSibling(copy, beside, "~");
        kept = !name.empty();
        if (kept) signals_.RemoveOnSignal(name);
    }
    // Without the copy's name on the disk the target is not rewritten.
    kept = kept && (!options_.durable || SyncFolder(beside));
    if (!kept) {
        const int error = errno;
        ::close(copy);
        Unlink(name);
        signals_.Forget();
        errno = error;
        return false;
    }
    backup_ = copy;
    backupName_ = std::move(name);
    return true;
}

CFile& SaveTarget::File() {
    if (way_ != Way::InPlace) return file_;
    if (!size_) return content_;
    if (!touched_) StartRewrite(off_t(*size_));
    return file_;
}

// The space first, so that a full disk fails before any byte of the file changes; from here a
// failure or a signal puts the old content back.
void SaveTarget::StartRewrite(off_t size) {
    const int fd = file_.Descriptor();
    if (size > 0 && ::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, size) != 0 && errno != EOPNOTSUPP && errno != ENOSYS)
        Fail(errno, path_);
    signals_.RestoreOnSignal(fd, backup_, oldSize_, backupName_);
    touched_ = true;
}

void SaveTarget::Commit() {
    switch (way_) {
        case Way::Replace: CommitReplacement(); break;
        case Way::InPlace: CommitInPlace(); break;
        case Way::Through: file_.Close(); break;
    }
    finished_ = true;
}

void SaveTarget::CommitReplacement() {
    if (options_.durable) file_.Sync();
    // An unnamed file gets a name only now, just before it takes the target's.
    if (named_.empty()) {
        SaveSignals::Held held;
        named_ = NameSibling(file_.Descriptor(), path_, ".tmp");
        if (!named_.empty()) signals_.RemoveOnSignal(named_);
    }
    if (named_.empty()) Fail(errno, path_);
    file_.Close();
    {
        SaveSignals::Held held;
        if (Rename(named_, path_) != 0) Fail(errno, path_);
        named_.clear();
        signals_.Forget();
    }
    ::close(holder_);
    holder_ = -1;
    // The new content has the target's name, but the disk may not keep it: that is no save.
    if (options_.durable && !SyncFolder(path_)) Fail(errno, path_);
}

void SaveTarget::CommitInPlace() {
    const int fd = file_.Descriptor();
    if (!size_) {
        const std::vector<BYTE>& bytes = content_.Bytes();
        StartRewrite(off_t(bytes.size()));
        if (!WriteFully(fd, bytes.data(), bytes.size(), ::write)) Fail(errno, path_);
    } else if (!touched_) {
        StartRewrite(off_t(*size_));  // a save that wrote nothing still empties the file
    }
    // What the old content had beyond the new one goes.
    const off_t end = ::lseek(fd, 0, SEEK_CUR);
    if (end < 0 || ::ftruncate(fd, end) != 0) Fail(errno, path_);
    if (options_.durable) file_.Sync();
    signals_.RemoveOnSignal(backupName_);
    file_.Close();
    ::close(backup_);
    backup_ = -1;
    ::unlink(backupName_.c_str());
    signals_.Forget();
}

std::string SaveTarget::Discard() {
    if (finished_) return "";
    finished_ = true;
    Unlink(named_);
    if (holder_ >= 0) ::close(holder_);
    holder_ = -1;
    if (backup_ < 0) {
        signals_.Forget();
        return "";
    }
    const int fd = file_.Descriptor();
    const bool restored = !touched_ || (fd >= 0 && CopyContent(backup_, fd, oldSize_) && ::ftruncate(fd, oldSize_) == 0 &&
                                        (!options_.durable || ::fsync(fd) == 0));
    signals_.Forget();
    ::close(backup_);
    backup_ = -1;
    if (!restored) return backupName_;
    ::unlink(backupName_.c_str());
    return "";
}
