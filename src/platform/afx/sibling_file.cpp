#include "sibling_file.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <random>

std::string FolderOf(const std::string& path) {
    auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

namespace {

constexpr char kDigits[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
constexpr std::size_t kRandom = 6;

// ".NAME.", the part of a sibling's name before its random letters.
std::string Prefix(const std::string& path, const char* suffix) {
    const auto slash = path.find_last_of('/');
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    std::size_t cut = NAME_MAX - 2 - kRandom - std::strlen(suffix);
    if (cut < name.size())
        while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;
    // Appended in place: GCC 12 takes `"." + name.substr(...)` for an overlapping copy and warns.
    return std::string(".").append(name, 0, cut).append(".");
}

}  // namespace

std::string SiblingName(const std::string& path, const char* suffix) {
    static std::mt19937_64 random{std::random_device{}()};
    std::string out = FolderOf(path) + "/" + Prefix(path, suffix);
    for (std::size_t i = 0; i < kRandom; ++i) out += kDigits[random() % (sizeof kDigits - 1)];
    return out + suffix;
}

bool IsSiblingName(const std::string& entry, const std::string& path, const char* suffix) {
    const std::string prefix = Prefix(path, suffix);
    const std::size_t tail = std::strlen(suffix);
    if (entry.size() != prefix.size() + kRandom + tail || entry.compare(0, prefix.size(), prefix) != 0 ||
        entry.compare(entry.size() - tail, tail, suffix) != 0)
        return false;
    const std::string random = entry.substr(prefix.size(), kRandom);
    return random.find_first_not_of(kDigits) == std::string::npos;
}

int CreateSibling(const std::string& path, mode_t mode, const char* suffix, std::string& name) {
    name.clear();
    int fd = ::open(FolderOf(path).c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, mode);
    if (fd >= 0 || (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)) return fd;
    for (int attempt = 0; attempt < 8; ++attempt) {
        std::string candidate = SiblingName(path, suffix);
        fd = ::open(candidate.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0) {
            name = std::move(candidate);
            return fd;
        }
        if (errno != EEXIST) return -1;
    }
    return -1;
}

std::string NameSibling(int fd, const std::string& path, const char* suffix) {
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    for (int attempt = 0; attempt < 8; ++attempt) {
        std::string name = SiblingName(path, suffix);
        if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) return name;
        if (errno != EEXIST) return "";
    }
    return "";
}
