#include "replacement_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <random>

namespace {

std::string FolderOf(const std::string& path) {
    auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
    auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The target's permissions, or those a newly created file would get.
mode_t ModeFor(const std::string& target) {
    struct stat st {};
    if (::stat(target.c_str(), &st) == 0) return st.st_mode & 07777;
    mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

std::string TemporaryName(const std::string& folder, const std::string& name) {
    static std::mt19937_64 random{std::random_device{}()};
    return folder + "/." + name + "." + std::to_string(random() % 1000000000000ull) + ".tmp";
}

[[noreturn]] void Fail(int error, const std::string& shown) {
    throw CFileException(CFileException::CauseOfErrno(error), error, shown);
}

}  // namespace

ReplacementFile::ReplacementFile(const std::string& target, const std::string& shownPath)
    : target_(target), folder_(FolderOf(target)) {
    const mode_t mode = ModeFor(target);
    int fd = ::open(folder_.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (fd < 0) {
        // File systems without unnamed files get a hidden named one.
        for (int attempt = 0; fd < 0 && attempt < 8; ++attempt) {
            named_ = TemporaryName(folder_, NameOf(target));
            fd = ::open(named_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
            if (fd < 0 && errno != EEXIST) break;
        }
        if (fd < 0) {
            named_.clear();
            Fail(errno, shownPath);
        }
    }
    ::fchmod(fd, mode);
    file_.Attach(fd, shownPath);
}

ReplacementFile::~ReplacementFile() {
    if (!committed_ && !named_.empty()) ::unlink(named_.c_str());
}

void ReplacementFile::Commit(bool durable) {
    const std::string& shown = file_.GetFilePath();
    if (durable) file_.Sync();
    if (named_.empty()) {
        // An unnamed file gets a name only now, just before it takes the target's.
        const std::string self = "/proc/self/fd/" + std::to_string(file_.Descriptor());
        for (int attempt = 0; named_.empty() && attempt < 8; ++attempt) {
            std::string name = TemporaryName(folder_, NameOf(target_));
            if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0)
                named_ = name;
            else if (errno != EEXIST)
                Fail(errno, shown);
        }
        if (named_.empty()) Fail(EEXIST, shown);
    }
    file_.Close();
    if (::rename(named_.c_str(), target_.c_str()) != 0) Fail(errno, shown);
    committed_ = true;
    if (durable) {
        int dir = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dir >= 0) {
            ::fsync(dir);
            ::close(dir);
        }
    }
}
