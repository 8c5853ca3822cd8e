#include "file_attributes.h"

#include <sys/xattr.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr const char* kAccessList = "system.posix_acl_access";

// The names of `fd`'s attributes; false with errno set when they cannot be listed. A file system
// that keeps none has none.
bool Names(int fd, std::vector<std::string>& names) {
    names.clear();
    std::vector<char> list;
    for (;;) {
        const ssize_t size = ::flistxattr(fd, nullptr, 0);
        if (size < 0) return errno == ENOTSUP;
        list.resize(std::size_t(size));
        const ssize_t got = size == 0 ? 0 : ::flistxattr(fd, list.data(), list.size());
        if (got >= 0) {
            list.resize(std::size_t(got));
            break;
        }
        if (errno != ERANGE) return false;  // ERANGE: the list grew meanwhile
    }
    for (std::size_t at = 0; at < list.size(); at += std::strlen(list.data() + at) + 1) names.emplace_back(list.data() + at);
    return true;
}

bool Value(int fd, const std::string& name, std::vector<char>& value) {
    for (;;) {
        const ssize_t size = ::fgetxattr(fd, name.c_str(), nullptr, 0);
        if (size < 0) return false;
        value.resize(std::size_t(size));
        const ssize_t got = size == 0 ? 0 : ::fgetxattr(fd, name.c_str(), value.data(), value.size());
        if (got >= 0) {
            value.resize(std::size_t(got));
            return true;
        }
        if (errno != ERANGE) return false;
    }
}

bool Has(const std::vector<std::string>& names, const std::string& name) {
    for (const std::string& n : names)
        if (n == name) return true;
    return false;
}

}  // namespace

bool CarryAttributes(int from, int to) {
    std::vector<std::string> wanted, present;
    if (!Names(from, wanted) || !Names(to, present)) return false;
    for (const std::string& name : present)
        if (!Has(wanted, name) && ::fremovexattr(to, name.c_str()) != 0) return false;
    // The access list goes last: it sets the group's bits of the mode to its mask.
    std::stable_partition(wanted.begin(), wanted.end(), [](const std::string& n) { return n != kAccessList; });
    std::vector<char> value;
    for (const std::string& name : wanted)
        if (!Value(from, name, value) || ::fsetxattr(to, name.c_str(), value.data(), value.size(), 0) != 0) return false;
    return true;
}
