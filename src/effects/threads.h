// Splitting an effect's rows among threads.
#pragma once

#include <cstddef>
#include <cstdint>

namespace fx {

// What a byte of a job costs on one thread, in bytes of a memcpy: a job's work is its bytes
// times its kind's cost. bench_thresholds measures each kind: the point effects and moves
// 0.5-0.8, the windowed sums (blur, sharpen, four-way) 1.0-1.3, emboss 0.6, mosaic 2.3, PNG's
// deflate of noise, its slowest input, about 800.
enum class Cost : std::size_t {
    Copy = 1,
    Blocks = 3,  // mosaic's means of whole blocks
    Deflate = 800,
};

// Calls band(first, last) for bands [first, last) that cover [0, count) once, on several
// threads at once when the job's work pays for them, else on the calling thread as one band.
// Threads pay for a job of a few megabytes once they run, but starting them costs a process
// milliseconds: so they start only for a job large enough to pay for that too, or once the
// process has said that enough work is coming (ExpectWork). Bands run in no set order, so each
// must write only its own rows.
// The threads: ORVAN_THREADS when set to a number, else OMP_NUM_THREADS, else as many as the
// cores this process may run on; 1 makes every job run on the caller, and so does a limit on the
// address space or on data (ulimit -v, -d).
template <class Band>
void InBands(std::uint32_t count, std::size_t bytes, Cost cost, const Band& band);

// Says that jobs of this much work in all (bytes times their cost) are coming, so that their
// threads are started for the first of them that pays once they run. A long-lived program says
// so at its start with the largest value.
void ExpectWork(std::size_t work);

// The work below which a job stays on the calling thread, from bench_thresholds on five cores:
// once the threads run (asleep between jobs, they beat one thread from 2-9 MB of copying, 4 in
// most runs); while none runs and no work is expected (their start, 2-3 ms, is saved back by
// 26-49 MB of work).
inline constexpr std::size_t kRunningThreshold = std::size_t(4) << 20;
inline constexpr std::size_t kStartThreshold = std::size_t(32) << 20;

// The threads that a large job runs on.
int Threads();

// For tests: every job, whatever its size, runs on exactly n threads; 0 goes back to the rule.
void SetThreadsForTests(int n);

namespace detail {
void RunBands(std::uint32_t count, std::size_t work, void (*call)(const void*, std::uint32_t, std::uint32_t),
              const void* band);
}

template <class Band>
void InBands(std::uint32_t count, std::size_t bytes, Cost cost, const Band& band) {
    detail::RunBands(
        count, bytes * static_cast<std::size_t>(cost),
        [](const void* b, std::uint32_t first, std::uint32_t last) { (*static_cast<const Band*>(b))(first, last); },
        &band);
}

}  // namespace fx
