// Speed of the shape-changing routines on a 6000 x 4000 image (72 MB), each against a memcpy in
// the same run, by turns (paired.h): the quarter turns and the halving resize against a memcpy of
// the whole picture on 5 threads (x_memcpy5), the crop to 3000 x 2000 against a memcpy of the
// cropped 18 MB on the routines' threads (x_memcpy). threads is the routines' own count.
//
//   cmake --preset release && cmake --build --preset release --target bench_geometry
//   build/release/bench/bench_geometry
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

#include "effects/geometry.h"
#include "effects/rows.h"
#include "effects/threads.h"
#include "paired.h"
#include "picture_blocks.h"

namespace {

using bench::kBytes;
using bench::kHeight;
using bench::kWidth;
using bench::Source;
using bench::Target;

// The picture copied in one piece per thread on `threads` threads of its own; the seconds taken.
double MemcpyOn(int threads) {
    return bench::Seconds([&] {
        std::vector<std::thread> team;
        for (int t = 0; t < threads; ++t)
            team.emplace_back([t, threads] {
                const std::size_t from = kBytes * std::size_t(t) / std::size_t(threads);
                const std::size_t to = kBytes * std::size_t(t + 1) / std::size_t(threads);
                std::memcpy(Target() + from, Source() + from, to - from);
            });
        for (std::thread& member : team) member.join();
    });
}

template <class Baseline, class Run>
void Against(benchmark::State& state, const char* counter, Baseline baseline, Run run) {
    Source();
    Target();
    bench::Paired(state, counter, baseline, [&] { return bench::Seconds(run); });
    state.counters["threads"] = fx::Threads();
}

void Clockwise(benchmark::State& state) {
    Against(state, "x_memcpy5", [] { return MemcpyOn(5); },
            [] { RotateClockwiseBits(Source(), Target(), kWidth, kHeight); });
}

void CounterClockwise(benchmark::State& state) {
    Against(state, "x_memcpy5", [] { return MemcpyOn(5); },
            [] { RotateCounterClockwiseBits(Source(), Target(), kWidth, kHeight); });
}

template <ResizeMethod kMethod>
void Halve(benchmark::State& state) {
    Against(state, "x_memcpy5", [] { return MemcpyOn(5); }, [] {
        if (!ResizeBits(Source(), Target(), kWidth, kHeight, kWidth / 2, kHeight / 2, kMethod)) std::abort();
    });
}

void Crop(benchmark::State& state) {
    constexpr std::size_t kCropBytes = fx::Stride(kWidth / 2) * (kHeight / 2);
    Against(state, "x_memcpy", [] { return bench::ThreadedMemcpy(Target(), Source(), kCropBytes); },
            [] { CropBits(Source(), Target(), kWidth, kHeight, 1000, 1000, kWidth / 2, kHeight / 2); });
}

#define ORVAN_BENCH(fn, name) BENCHMARK(fn)->Name(name)->Unit(benchmark::kMillisecond)->UseManualTime()

ORVAN_BENCH(Clockwise, "RotateClockwiseBits");
ORVAN_BENCH(CounterClockwise, "RotateCounterClockwiseBits");
ORVAN_BENCH(Halve<ResizeMethod::Smooth>, "ResizeBits/50%/area");
ORVAN_BENCH(Halve<ResizeMethod::Nearest>, "ResizeBits/50%/nearest");
ORVAN_BENCH(Crop, "CropBits/3000x2000");

}  // namespace

BENCHMARK_MAIN();
