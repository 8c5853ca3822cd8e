#include "history_budget.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "history.h"

HistoryBudget& HistoryBudget::Shared() {
    static HistoryBudget budget(0);
    return budget;
}

void HistoryBudget::SetLimit(std::uint64_t limit) {
    limit_ = limit;
    MakeRoom(0);
}

void HistoryBudget::Leave(History* history) { std::erase(histories_, history); }

bool HistoryBudget::MakeRoom(std::uint64_t bytes) {
    if (bytes > limit_) return false;
    if (Fits(bytes)) return true;
    // A step to redo whose command can be worked again loses nothing but time.
    for (History* history : histories_) history->ReleaseRedoBlocks();
    while (!Fits(bytes)) {
        auto oldest = std::min_element(histories_.begin(), histories_.end(),
                                       [](History* a, History* b) { return a->OldestAge() < b->OldestAge(); });
        if (oldest != histories_.end() && (*oldest)->OldestAge() != UINT64_MAX) {
            (*oldest)->DropOldest();
            continue;
        }
        if (std::none_of(histories_.begin(), histories_.end(), [](History* h) { return h->DropFarthestKeptRedo(); }))
            break;
    }
    return Fits(bytes);
}

namespace {

std::string FirstLine(const std::string& path) {
    std::ifstream file(path);
    std::string line;
    std::getline(file, line);
    return line;
}

// The control group's limit: the process's own group under version 2, the hierarchy's root
// under version 1.
std::string GroupLimit() {
    std::ifstream groups("/proc/self/cgroup");
    for (std::string line; std::getline(groups, line);)
        if (line.rfind("0::", 0) == 0) {
            std::string limit = FirstLine("/sys/fs/cgroup" + line.substr(3) + "/memory.max");
            if (!limit.empty()) return limit;
        }
    std::string limit = FirstLine("/sys/fs/cgroup/memory.max");
    return limit.empty() ? FirstLine("/sys/fs/cgroup/memory/memory.limit_in_bytes") : limit;
}

}  // namespace

std::uint64_t HistoryLimitFrom(std::uint64_t physical, const char* groupLimit) {
    std::uint64_t memory = physical;
    char* end = nullptr;
    errno = 0;
    const unsigned long long group = std::strtoull(groupLimit, &end, 10);
    if (end != groupLimit && errno == 0 && group != 0) memory = std::min<std::uint64_t>(memory, group);
    return memory / 4;
}

std::uint64_t HistoryLimitSetting(const char* megabytes) {
    char* end = nullptr;
    errno = 0;
    const unsigned long long value = std::strtoull(megabytes, &end, 10);
    if (end == megabytes || *end != '\0' || errno != 0 || value > (UINT64_MAX >> 20)) return DefaultHistoryLimit();
    return std::uint64_t(value) << 20;
}

std::uint64_t DefaultHistoryLimit() {
    const std::uint64_t physical = std::uint64_t(sysconf(_SC_PHYS_PAGES)) * std::uint64_t(sysconf(_SC_PAGESIZE));
    return HistoryLimitFrom(physical, GroupLimit().c_str());
}
