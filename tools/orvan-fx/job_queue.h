// When the next file of a batch may start: at most `jobs` at once, and only once what it needs
// fits in the memory budget beside what the running ones hold. A file that needs more than the
// whole budget waits until nothing else runs and then runs alone. The batch offers its files in
// order and holds back the ones behind a file that must wait, so that a large file is never
// passed over for good by smaller ones. Only the running files are counted, never the list.
#pragma once

#include <cstdint>

class JobQueue {
public:
    JobQueue(unsigned jobs, std::uint64_t budget);

    // Whether a file that needs `need` bytes may start now.
    bool MayStart(std::uint64_t need) const;
    // A file that needs `need` starts; returns what it holds until End.
    std::uint64_t Start(std::uint64_t need);
    // A file that held `hold` has ended.
    void End(std::uint64_t hold);
    // A file could not be started for want of processes or descriptors: from now on no more run
    // at once than run now, one at the least.
    void Shrink();

    unsigned Running() const { return running_; }

private:
    unsigned jobs_;
    std::uint64_t budget_;
    unsigned running_ = 0;
    std::uint64_t held_ = 0;
};
