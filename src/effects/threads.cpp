#include "effects/threads.h"

#include <sys/resource.h>

#include <algorithm>
#include <cstdlib>

#ifdef _OPENMP
#include <omp.h>
#endif

namespace fx {
namespace {

// Below this many bytes a job is over before the threads would have woken.
constexpr std::size_t kThreadedBytes = std::size_t(1) << 20;
// Bands per thread: a few, so that a thread that the machine holds up holds up little.
[[maybe_unused]] constexpr std::uint32_t kBandsPerThread = 4;

int& ForcedThreads() {
    static int forced = 0;
    return forced;
}

int ConfiguredThreads() {
    if (const char* text = std::getenv("ORVAN_THREADS")) {
        char* end = nullptr;
        const long n = std::strtol(text, &end, 10);
        if (end != text && *end == '\0' && n >= 1) return int(std::min(n, 1024L));
    }
#ifdef _OPENMP
    return omp_get_max_threads();
#else
    return 1;
#endif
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

}  // namespace

int Threads() {
    static const int threads = ConfiguredThreads();
    return threads;
}

void SetThreadsForTests(int n) { ForcedThreads() = n; }

namespace detail {

void RunBands(std::uint32_t count, std::size_t bytes, void (*call)(const void*, std::uint32_t, std::uint32_t),
              const void* band) {
    int threads = ForcedThreads() > 0 ? ForcedThreads() : bytes < kThreadedBytes || MemoryLimited() ? 1 : Threads();
    threads = int(std::min<std::uint32_t>(std::uint32_t(threads), count));
#ifdef _OPENMP
    if (threads > 1) {
        const std::uint32_t bands = std::min(count, std::uint32_t(threads) * kBandsPerThread);
#pragma omp parallel for num_threads(threads) schedule(dynamic, 1)
        for (std::uint32_t b = 0; b < bands; ++b)
            call(band, std::uint32_t(std::uint64_t(count) * b / bands), std::uint32_t(std::uint64_t(count) * (b + 1) / bands));
        // The threads end with the job: kept, they would spin for milliseconds on cores that
        // other programs want, and hold their stacks while the editor is idle.
        omp_pause_resource_all(omp_pause_soft);
        return;
    }
#endif
    if (count > 0) call(band, 0, count);
}

}  // namespace detail
}  // namespace fx
