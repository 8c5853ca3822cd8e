// Splitting an effect's rows among threads.
#pragma once

#include <cstddef>
#include <cstdint>

namespace fx {

// Calls band(first, last) for bands [first, last) that cover [0, count) once, on several
// threads at once when the job touches enough bytes that threads pay for themselves, else on the
// calling thread as one band. A job that works each byte far longer than a copy does counts its
// bytes times that factor. Bands run in no set order, so each must write only its own rows.
// The threads: ORVAN_THREADS when set to a number, else OMP_NUM_THREADS, else as many as the
// cores this process may run on; 1 makes every job run on the caller, and so does a limit on the
// address space or on data (ulimit -v, -d).
template <class Band>
void InBands(std::uint32_t count, std::size_t bytes, const Band& band);

// The threads that a large job runs on.
int Threads();

// For tests: every job, whatever its size, runs on exactly n threads; 0 goes back to the rule.
void SetThreadsForTests(int n);

namespace detail {
void RunBands(std::uint32_t count, std::size_t bytes, void (*call)(const void*, std::uint32_t, std::uint32_t),
              const void* band);
}

template <class Band>
void InBands(std::uint32_t count, std::size_t bytes, const Band& band) {
    detail::RunBands(
        count, bytes,
        [](const void* b, std::uint32_t first, std::uint32_t last) { (*static_cast<const Band*>(b))(first, last); },
        &band);
}

}  // namespace fx
