#include "memory_budget.h"

#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <limits>
#include <sstream>

#include "document/work_memory.h"
#include "platform/afx/archive.h"

namespace {

constexpr std::uint64_t kUnlimited = std::numeric_limits<std::uint64_t>::max();

std::uint64_t AvailableMemory() {
    std::ifstream meminfo("/proc/meminfo");
    for (std::string line; std::getline(meminfo, line);)
        if (line.rfind("MemAvailable:", 0) == 0) return std::stoull(line.substr(13)) * 1024;
    return kUnlimited;
}

// A number in a control group's file, or kUnlimited ("max", absent, unreadable).
std::uint64_t ReadNumber(const std::string& path) {
    std::ifstream in(path);
    std::uint64_t value = 0;
    return in >> value ? value : kUnlimited;
}

// The limit of the process's memory control group: version 2's memory.max, version 1's
// limit_in_bytes. What the group uses already is mostly page cache, which gives way.
std::uint64_t GroupLimit() {
    std::ifstream groups("/proc/self/cgroup");
    std::uint64_t limit = kUnlimited;
    for (std::string line; std::getline(groups, line);) {
        std::istringstream fields(line);
        std::string id, controllers, path;
        std::getline(fields, id, ':');
        std::getline(fields, controllers, ':');
        std::getline(fields, path);
        std::string base, file;
        if (id == "0" && controllers.empty())
            base = "/sys/fs/cgroup", file = "memory.max";
        else if (("," + controllers + ",").find(",memory,") != std::string::npos)
            base = "/sys/fs/cgroup/memory", file = "memory.limit_in_bytes";
        else
            continue;
        // Inside a container the group's own folder is often the mount's top.
        for (const std::string& folder : {base + path, base}) {
            const std::uint64_t value = ReadNumber(folder + "/" + file);
            if (value == kUnlimited) continue;
            limit = std::min(limit, value);
            break;
        }
    }
    return limit;
}

}  // namespace

std::uint64_t MachineBudget() {
    const std::uint64_t room = std::min(AvailableMemory(), GroupLimit());
    return room == kUnlimited ? kUnlimited : room / 4 * 3;
}

std::uint64_t FileNeed(const std::string& file, bool newBlockEffects, std::uint64_t budget) {
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0) return 0;
    if (S_ISFIFO(st.st_mode)) return budget;
    if (!S_ISREG(st.st_mode)) return 0;
    CFile in;
    if (!in.Open(file.c_str(), CFile::modeRead)) return 0;
    try {
        CArchive archive(&in, CArchive::load);
        return WorkMemory(archive, newBlockEffects);
    } catch (const CFileException&) {
        return 0;
    }
}
