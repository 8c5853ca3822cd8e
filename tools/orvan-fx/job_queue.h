// Which file of a batch starts when: in the order given, at most `jobs` at once, and each only
// once what it needs fits in the memory budget beside what the running ones hold. A file that
// needs more than the whole budget waits until nothing else runs and then runs alone. A file
// that must wait holds back the ones behind it, so that a large file is never passed over for
// good by smaller ones.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class JobQueue {
public:
    // `need(i)` is asked once for file i, when it is next to start.
    JobQueue(std::size_t files, unsigned jobs, std::uint64_t budget, std::function<std::uint64_t(std::size_t)> need);

    // The next file to start now, if one may; it counts as running from then on.
    std::optional<std::size_t> Next();
    // File `file`, which Next gave, has ended and released what it held.
    void Done(std::size_t file);
    // File `file`, the last that Next gave, could not be started after all: it is next again,
    // and from now on no more files run at once than run now, one at the least.
    void Putback(std::size_t file);
    // No further file starts; those running go on to their end.
    void Stop() { stopped_ = true; }

    std::size_t Running() const { return running_; }
    // Files that were never started.
    std::size_t NotStarted() const { return files_ - next_; }
    // Nothing runs and nothing more will start.
    bool Finished() const { return running_ == 0 && (stopped_ || next_ == files_); }

private:
    std::size_t files_;
    unsigned jobs_;
    std::uint64_t budget_;
    std::function<std::uint64_t(std::size_t)> need_;
    std::size_t next_ = 0;
    std::optional<std::uint64_t> nextNeed_;
    std::size_t running_ = 0;
    std::uint64_t held_ = 0;
    std::vector<std::uint64_t> holds_;
    bool stopped_ = false;
};
