#include "save_target.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/win/seams.h"
#include "sibling_file.h"

namespace {

[[noreturn]] void Fail(int error, const std::string& shown) {
    throw CFileException(CFileException::CauseOfErrno(error), error, shown);
}

// Whether a file could not be made only because the folder takes no new file from this user.
bool FolderRefuses(int error) { return error == EACCES || error == EPERM || error == EROFS; }

std::string DescriptorPath(int fd) { return "/proc/self/fd/" + std::to_string(fd); }

// Copies the first `size` bytes of `from` to the start of `to`; false with errno set.
bool CopyContent(int from, int to, off_t size) {
    off_t in = 0, out = 0;
    while (in < size) {
        ssize_t n = ::copy_file_range(from, &in, to, &out, std::size_t(size - in), 0);
        if (n > 0) continue;
        if (n == 0) return true;  // the source ended early
        if (errno == EINTR) continue;
        if (errno != EXDEV && errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP) return false;
        // File systems that copy no ranges get plain reads and writes.
        char buffer[1 << 16];
        while (in < size) {
            ssize_t got = ::pread(from, buffer, std::size_t(std::min<off_t>(sizeof buffer, size - in)), in);
            if (got < 0 && errno == EINTR) continue;
            if (got <= 0) return got == 0;
            for (ssize_t done = 0; done < got;) {
                ssize_t put = ::pwrite(to, buffer + done, std::size_t(got - done), out);
                if (put < 0 && errno == EINTR) continue;
                if (put < 0) return false;
                if (put == 0) {  // asked again, it would take nothing for ever
                    errno = EIO;
                    return false;
                }
                done += put;
                out += put;
            }
            in += got;
        }
    }
    return true;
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

SaveTarget::SaveTarget(const std::string& path, Options options) : path_(path), options_(options) {
    NoteSaveBegan();
    // Opening the target for writing applies the kernel's rules for this user: the file's
    // permissions, and the protections against links planted in shared folders.
    int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0 && errno == ENXIO && options.waitForReader) fd = ::open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        struct stat link {};
        if (error == ENOENT && ::lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode))
            throw CFileException(CFileException::danglingLink, error, path);
        if (error != ENOENT) Fail(error, path);
        BeginReplacement(nullptr);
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
    // Only the name itself is replaced, never what a link points to, nor a file of more names.
    struct stat name {};
    const bool single = ::lstat(path.c_str(), &name) == 0 && S_ISREG(name.st_mode) && name.st_dev == st.st_dev &&
                        name.st_ino == st.st_ino && st.st_nlink == 1;
    if (!single || !BeginReplacement(&st)) BeginInPlace(st.st_size);
}

SaveTarget::~SaveTarget() { Discard(); }

// The new file is private until it has the old one's owner and group and then its mode (a
// change of owner clears the set-id bits). False when it cannot take them.
bool SaveTarget::BeginReplacement(const struct stat* old) {
    hold_.Engage();
    std::string name;
    int fd = CreateSibling(path_, old == nullptr ? 0666 : 0600, ".tmp", name);
    if (fd < 0) {
        if (old != nullptr && FolderRefuses(errno)) return false;
        Fail(errno, path_);
    }
    if (old != nullptr) {
        struct stat made {};
        const bool owned = ::fstat(fd, &made) == 0 &&
                           ((made.st_uid == old->st_uid && made.st_gid == old->st_gid) ||
                            ::fchown(fd, old->st_uid, old->st_gid) == 0);
        if (!owned || ::fchmod(fd, old->st_mode & 07777) != 0) {
            ::close(fd);
            if (!name.empty()) ::unlink(name.c_str());
            return false;
        }
    }
    named_ = std::move(name);
    file_.Attach(fd, path_);
    way_ = Way::Replace;
    return true;
}

// The copy gets its name only once it is whole, so that a crash in the middle of the rewrite
// leaves the old content beside the file, and one before it leaves nothing. Without read access
// or a folder that takes the copy, the file is rewritten without one.
void SaveTarget::BeginInPlace(off_t size) {
    hold_.Engage();
    way_ = Way::InPlace;
    oldSize_ = size;
    int source = ::open(DescriptorPath(file_.Descriptor()).c_str(), O_RDONLY | O_CLOEXEC);
    if (source < 0) return;
    std::string name;
    int copy = CreateSibling(path_, 0600, "~", name);
    bool kept = copy >= 0 && CopyContent(source, copy, size) && (!options_.durable || ::fsync(copy) == 0);
    if (kept && name.empty()) {
        name = NameSibling(copy, path_, "~");
        kept = !name.empty();
    }
    const int error = errno;
    ::close(source);
    if (copy < 0 && FolderRefuses(error)) return;
    if (!kept) {
        if (copy >= 0) ::close(copy);
        if (!name.empty()) ::unlink(name.c_str());
        Fail(error, path_);
    }
    // Without the copy's name on the disk the target is not rewritten.
    if (options_.durable && !SyncFolder(path_)) {
        const int unsynced = errno;
        ::close(copy);
        if (!name.empty()) ::unlink(name.c_str());
        Fail(unsynced, path_);
    }
    backup_ = copy;
    backupName_ = std::move(name);
}

void SaveTarget::Commit() {
    switch (way_) {
        case Way::Replace: CommitReplacement(); break;
        case Way::InPlace: CommitInPlace(); break;
        case Way::Through: file_.Close(); break;
    }
    finished_ = true;
    hold_.Release();
}

void SaveTarget::CommitReplacement() {
    if (options_.durable) file_.Sync();
    // An unnamed file gets a name only now, just before it takes the target's.
    if (named_.empty()) named_ = NameSibling(file_.Descriptor(), path_, ".tmp");
    if (named_.empty()) Fail(errno, path_);
    file_.Close();
    if (::rename(named_.c_str(), path_.c_str()) != 0) Fail(errno, path_);
    named_.clear();
    // The new content has the target's name, but the disk may not keep it: that is no save.
    if (options_.durable && !SyncFolder(path_)) Fail(errno, path_);
}

void SaveTarget::CommitInPlace() {
    const int fd = file_.Descriptor();
    const off_t end = ::lseek(fd, 0, SEEK_CUR);
    if (end < 0 || ::ftruncate(fd, end) != 0) Fail(errno, path_);
    if (options_.durable) file_.Sync();
    file_.Close();
    if (backup_ >= 0) {
        ::close(backup_);
        backup_ = -1;
        ::unlink(backupName_.c_str());
    }
}

std::string SaveTarget::Discard() {
    if (finished_) return "";
    finished_ = true;
    if (!named_.empty()) ::unlink(named_.c_str());
    if (backup_ < 0) {
        hold_.Release();
        return "";
    }
    const int fd = file_.Descriptor();
    const bool restored = fd >= 0 && CopyContent(backup_, fd, oldSize_) && ::ftruncate(fd, oldSize_) == 0 &&
                          (!options_.durable || ::fsync(fd) == 0);
    ::close(backup_);
    backup_ = -1;
    if (restored) ::unlink(backupName_.c_str());
    hold_.Release();
    return restored ? "" : backupName_;
}
