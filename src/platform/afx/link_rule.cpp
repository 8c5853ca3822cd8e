#include "link_rule.h"

#include <unistd.h>

#include <climits>
#include <vector>

namespace {

// The kernel's own bound on the links of one lookup.
constexpr int kMostLinks = 40;

// Pushes the steps of `path` so that the first is on top.
void PushSteps(const std::string& path, std::vector<std::string>& steps) {
    std::vector<std::string> found;
    for (std::size_t at = 0; at <= path.size();) {
        const std::size_t slash = std::min(path.find('/', at), path.size());
        if (slash > at) found.push_back(path.substr(at, slash - at));
        at = slash + 1;
    }
    steps.insert(steps.end(), found.rbegin(), found.rend());
}

bool SharedSticky(const struct stat& folder) {
    return (folder.st_mode & S_ISVTX) != 0 && (folder.st_mode & S_IWOTH) != 0;
}

}  // namespace

LinkWalk WalkLinks(const std::string& path, uid_t follower) {
    LinkWalk walk;
    std::vector<std::string> steps;
    PushSteps(path, steps);
    std::string at = !path.empty() && path[0] == '/' ? "/" : ".";
    int links = 0;
    while (!steps.empty()) {
        const std::string step = steps.back();
        steps.pop_back();
        if (step == ".") continue;
        const std::string next = at == "/" ? "/" + step : at + "/" + step;
        struct stat entry {};
        if (::lstat(next.c_str(), &entry) != 0) return walk;
        if (!S_ISLNK(entry.st_mode)) {
            at = next;
            continue;
        }
        if (++links > kMostLinks) return walk;
        // Only the last link of a lookup is held to the rule, as the kernel holds it.
        struct stat folder {};
        if (steps.empty() && ::stat(at.c_str(), &folder) == 0 && SharedSticky(folder) &&
            entry.st_uid != follower && entry.st_uid != folder.st_uid) {
            walk.refused = true;
            return walk;
        }
        char target[PATH_MAX];
        const ssize_t n = ::readlink(next.c_str(), target, sizeof target - 1);
        if (n <= 0) return walk;
        const std::string to(target, std::size_t(n));
        if (to[0] == '/') at.assign(1, '/');
        PushSteps(to, steps);
    }
    walk.reached = ::stat(at.c_str(), &walk.end) == 0;
    return walk;
}
