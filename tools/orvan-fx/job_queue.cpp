#include "job_queue.h"

#include <algorithm>

JobQueue::JobQueue(std::size_t files, unsigned jobs, std::uint64_t budget, std::function<std::uint64_t(std::size_t)> need)
    : files_(files), jobs_(std::max(jobs, 1u)), budget_(budget), need_(std::move(need)), holds_(files, 0) {}

std::optional<std::size_t> JobQueue::Next() {
    if (stopped_ || next_ == files_ || running_ >= jobs_) return std::nullopt;
    if (!nextNeed_) nextNeed_ = need_(next_);
    // Held and needed never pass the budget together, unless the file runs alone.
    const std::uint64_t needed = std::min(*nextNeed_, budget_);
    if (running_ > 0 && needed > budget_ - held_) return std::nullopt;
    holds_[next_] = needed;
    held_ += needed;
    ++running_;
    nextNeed_.reset();
    return next_++;
}

void JobQueue::Done(std::size_t file) {
    held_ -= holds_[file];
    holds_[file] = 0;
    --running_;
}

void JobQueue::Putback(std::size_t file) {
    nextNeed_ = holds_[file];
    Done(file);
    next_ = file;
    jobs_ = std::max<unsigned>(unsigned(running_), 1);
}
