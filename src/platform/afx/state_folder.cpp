#include "state_folder.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace {

std::string Home() {
    if (const char* home = std::getenv("HOME"); home != nullptr && home[0] == '/') return home;
    const passwd* user = ::getpwuid(::geteuid());
    return user != nullptr && user->pw_dir != nullptr ? user->pw_dir : "";
}

// The base folder named by `variable`, which counts only when absolute, or `fallback` in the
// home folder.
std::string Base(const char* variable, const char* fallback) {
    if (const char* value = std::getenv(variable); value != nullptr && value[0] == '/') return value;
    const std::string home = Home();
    return home.empty() ? "" : home + "/" + fallback;
}

// Makes each missing folder of `path` private to the user; true when `path` is then a folder
// of the user's own, not a link.
bool MakeFolder(const std::string& path) {
    for (std::size_t slash = path.find('/', 1); ; slash = path.find('/', slash + 1)) {
        const std::string part = path.substr(0, slash);
        if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
        if (slash == std::string::npos) break;
    }
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid();
}

}  // namespace

std::string StateFolder() {
    for (const std::string& base : {Base("XDG_STATE_HOME", ".local/state"), Base("XDG_CACHE_HOME", ".cache")}) {
        if (base.empty()) continue;
        const std::string folder = base + "/orvan";
        if (MakeFolder(folder)) return folder;
    }
    return "";
}
