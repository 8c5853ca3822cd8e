#include "job_queue.h"

#include <algorithm>

JobQueue::JobQueue(unsigned jobs, std::uint64_t budget) : jobs_(std::max(jobs, 1u)), budget_(budget) {}

bool JobQueue::MayStart(std::uint64_t need) const {
    if (running_ >= jobs_) return false;
    // Held and needed never pass the budget together, unless the file runs alone.
    return running_ == 0 || std::min(need, budget_) <= budget_ - held_;
}

std::uint64_t JobQueue::Start(std::uint64_t need) {
    const std::uint64_t hold = std::min(need, budget_);
    held_ += hold;
    ++running_;
    return hold;
}

void JobQueue::End(std::uint64_t hold) {
    held_ -= hold;
    --running_;
}

void JobQueue::Shrink() { jobs_ = std::max(running_, 1u); }
