#include "stale_temporaries.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "sibling_file.h"

void HoldTemporary(int fd) { ::flock(fd, LOCK_EX | LOCK_NB); }

void RemoveStaleTemporaries(const std::string& path, uid_t owner) {
    DIR* folder = ::opendir(FolderOf(path).c_str());
    if (folder == nullptr) return;
    const int dir = ::dirfd(folder);
    while (const dirent* item = ::readdir(folder)) {
        if (!IsSiblingName(item->d_name, path, ".tmp")) continue;
        const int fd = ::openat(dir, item->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd < 0) continue;
        struct stat st {}, named {};
        // The name must still be the file that was checked when it goes.
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_nlink == 1 &&
            (st.st_uid == ::geteuid() || st.st_uid == owner) && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
            ::fstatat(dir, item->d_name, &named, AT_SYMLINK_NOFOLLOW) == 0 && named.st_ino == st.st_ino &&
            named.st_dev == st.st_dev)
            ::unlinkat(dir, item->d_name, 0);
        ::close(fd);
    }
    ::closedir(folder);
}
