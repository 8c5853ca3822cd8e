// What the benchmarks share: a subject timed against its baseline by turns in the same run, and
// a fresh folder of the run's own for the files they write.
//
// A ratio taken from two benchmarks run one after the other flatters whichever met the quieter
// machine; so each iteration here runs both, back to back, the order swapped every iteration, and
// the ratio reported is the median over the repetition's iterations of subject / baseline. With
// --benchmark_repetitions, each repetition reports its own, and the aggregates take their median.
#pragma once

#include <benchmark/benchmark.h>
#include "effects/threads.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace bench {

// The seconds that `run` takes.
template <class Run>
double Seconds(Run&& run) {
    const auto start = std::chrono::steady_clock::now();
    run();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

inline double Median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// Runs `baseline` and `subject` once each per iteration, each returning the seconds it counts;
// the iteration's time is the subject's (the benchmark uses manual time), and `counter` is the
// median of subject / baseline. Also reports the subject's median time in milliseconds as "ms".
template <class Baseline, class Subject>
void Paired(benchmark::State& state, const char* counter, Baseline&& baseline, Subject&& subject) {
    std::vector<double> ratios, times;
    bool subjectFirst = false;
    for (auto _ : state) {
        double b = 0, s = 0;
        if (subjectFirst) {
            s = subject();
            b = baseline();
        } else {
            b = baseline();
            s = subject();
        }
        subjectFirst = !subjectFirst;
        state.SetIterationTime(s);
        times.push_back(s * 1e3);
        if (b > 0) ratios.push_back(s / b);
    }
    state.counters[counter] = Median(ratios);
    state.counters["ms"] = Median(times);
}

// The baseline of the pixel routines: `bytes` copied in one contiguous piece per thread, on as
// many threads as the routines may use; returns the seconds taken.
inline double ThreadedMemcpy(void* dst, const void* src, std::size_t bytes) {
    return Seconds([&] {
        const std::uint32_t pieces = std::uint32_t(fx::Threads());
        fx::InBands(pieces, bytes, fx::Cost::Copy, [&](std::uint32_t first, std::uint32_t last) {
            const std::size_t from = bytes * first / pieces, to = bytes * last / pieces;
            std::memcpy(static_cast<char*>(dst) + from, static_cast<const char*>(src) + from, to - from);
        });
    });
}

// A folder made for this run under the temporary directory, removed with everything in it when
// the program ends.
class Folder {
public:
    static Folder& Get() {
        static Folder folder;
        return folder;
    }
    std::string Path(const std::string& name) const { return (root_ / name).string(); }

private:
    Folder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "orvan-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) std::abort();
        root_ = pattern;
    }
    ~Folder() {
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }
    std::filesystem::path root_;
};

}  // namespace bench
