#include "effects/threads.h"

#include <sched.h>
#include <sys/resource.h>

#include <oneapi/tbb/blocked_range.h>
#include <oneapi/tbb/parallel_for.h>
#include <oneapi/tbb/partitioner.h>
#include <oneapi/tbb/task_arena.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <memory>
#include <mutex>

namespace fx {
namespace {

// Bands per thread: a few, so that a thread that the machine holds up holds up little.
constexpr std::uint32_t kBandsPerThread = 4;

// The work that the program said is coming, and whether the threads were started: once they
// were, a job no longer pays for their start.
std::atomic<std::size_t> expected{0};
std::atomic<bool> running{false};

int& ForcedThreads() {
    static int forced = 0;
    return forced;
}

// A whole positive number from the environment, else 0.
int CountFrom(const char* name) {
    const char* text = std::getenv(name);
    if (text == nullptr) return 0;
    char* end = nullptr;
    const long n = std::strtol(text, &end, 10);
    return end != text && *end == '\0' && n >= 1 ? int(std::min(n, 1024L)) : 0;
}

int ConfiguredThreads() {
    for (const char* name : {"ORVAN_THREADS", "OMP_NUM_THREADS"})
        if (const int n = CountFrom(name)) return n;
    cpu_set_t set;
    CPU_ZERO(&set);
    return sched_getaffinity(0, sizeof set, &set) == 0 ? std::max(1, CPU_COUNT(&set)) : 1;
}

// Each thread's stack comes out of a limit on the address space or on data, and a thread that
// cannot be had ends the process; so under such a limit every job stays on the calling thread.
bool MemoryLimited() {
    for (int resource : {RLIMIT_AS, RLIMIT_DATA}) {
        rlimit limit{};
        if (getrlimit(resource, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY) return true;
    }
    return false;
}

// One arena for the process, made at the first large job: its workers live as long as the
// process and sleep between jobs after a spin of microseconds, so that neither a chain of small
// jobs nor an idle editor pays for threads that wake slowly or spin on cores others want.
// A test that forces another count gets an arena of that count.
tbb::task_arena& ArenaOf(int threads) {
    static std::mutex lock;
    static std::unique_ptr<tbb::task_arena> arena;
    std::lock_guard<std::mutex> hold(lock);
    if (!arena || arena->max_concurrency() != threads) arena = std::make_unique<tbb::task_arena>(threads);
    return *arena;
}

}  // namespace

int Threads() {
    static const int threads = ConfiguredThreads();
    return threads;
}

void SetThreadsForTests(int n) { ForcedThreads() = n; }

void ExpectWork(std::size_t work) {
    for (std::size_t now = expected; now < work && !expected.compare_exchange_weak(now, work);) {
    }
}

namespace detail {

void RunBands(std::uint32_t count, std::size_t work, void (*call)(const void*, std::uint32_t, std::uint32_t),
              const void* band) {
    const bool pays = work >= kStartThreshold || (work >= kRunningThreshold && (running || expected >= kStartThreshold));
    int threads = ForcedThreads() > 0 ? ForcedThreads() : !pays || MemoryLimited() ? 1 : Threads();
    threads = int(std::min<std::uint32_t>(std::uint32_t(threads), count));
    if (threads <= 1) {
        if (count > 0) call(band, 0, count);
        return;
    }
    const std::uint32_t bands = std::min(count, std::uint32_t(threads) * kBandsPerThread);
    running = true;
    ArenaOf(threads).execute([&] {
        tbb::parallel_for(
            tbb::blocked_range<std::uint32_t>(0, bands, 1),
            [&](const tbb::blocked_range<std::uint32_t>& range) {
                for (std::uint32_t b = range.begin(); b != range.end(); ++b)
                    call(band, std::uint32_t(std::uint64_t(count) * b / bands),
                         std::uint32_t(std::uint64_t(count) * (b + 1) / bands));
            },
            tbb::simple_partitioner());
    });
}

}  // namespace detail
}  // namespace fx
