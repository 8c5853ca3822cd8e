// Speed of the shape-changing routines on a 6000 x 4000 image (72 MB), each against a memcpy in
// the same run, by turns (paired.h): the quarter turns and the halving resize against a memcpy of
// the whole picture on 5 threads (x_memcpy5), the crop to 3000 x 2000 against a memcpy of the
// cropped 18 MB on the routines' threads (x_memcpy). threads is the routines' own count.
//
//   cmake --preset release && cmake --build --preset release --target bench_geometry
//   build/release/bench/bench_geometry
#include <benchmark/benchmark.h>
#include <omp.h>
#include <sys/mman.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "effects/geometry.h"
#include "effects/rows.h"
#include "paired.h"

namespace {

constexpr std::uint32_t kWidth = 6000, kHeight = 4000;
constexpr std::size_t kBytes = fx::Stride(kWidth) * kHeight;

// A block like the document's: on a huge-page boundary, huge pages asked for, every page touched
// before the timing starts.
std::uint8_t* TouchedBlock(std::uint32_t seed) {
    constexpr std::size_t kHuge = 2u << 20;
    const std::size_t length = (kBytes + kHuge - 1) / kHuge * kHuge;
    void* p = std::aligned_alloc(kHuge, length);
    if (!p) std::abort();
    madvise(p, length, MADV_HUGEPAGE);
    auto* block = static_cast<std::uint8_t*>(p);
    std::uint32_t state = seed * 2654435761u + 1;
    for (std::size_t i = 0; i < kBytes; ++i) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        block[i] = std::uint8_t(state >> 7);
    }
    return block;
}

std::uint8_t* Source() {
    static std::uint8_t* block = TouchedBlock(1);
    return block;
}
std::uint8_t* Target() {
    static std::uint8_t* block = TouchedBlock(2);
    return block;
}

// `bytes` copied in one piece per thread on `threads` threads; the seconds taken.
double Memcpy(std::size_t bytes, int threads) {
    return bench::Seconds([&] {
#pragma omp parallel for num_threads(threads) schedule(static)
        for (int t = 0; t < threads; ++t) {
            const std::size_t from = bytes * std::size_t(t) / std::size_t(threads);
            const std::size_t to = bytes * std::size_t(t + 1) / std::size_t(threads);
            std::memcpy(Target() + from, Source() + from, to - from);
        }
    });
}

template <class Run>
void Against(benchmark::State& state, const char* counter, std::size_t bytes, int threads, Run run) {
    Source();
    Target();
    bench::Paired(
        state, counter, [&] { return Memcpy(bytes, threads); }, [&] { return bench::Seconds(run); });
    state.counters["threads"] = omp_get_max_threads();
}

void Clockwise(benchmark::State& state) {
    Against(state, "x_memcpy5", kBytes, 5, [] { RotateClockwiseBits(Source(), Target(), kWidth, kHeight); });
}

void CounterClockwise(benchmark::State& state) {
    Against(state, "x_memcpy5", kBytes, 5, [] { RotateCounterClockwiseBits(Source(), Target(), kWidth, kHeight); });
}

template <ResizeMethod kMethod>
void Halve(benchmark::State& state) {
    Against(state, "x_memcpy5", kBytes, 5, [] {
        if (!ResizeBits(Source(), Target(), kWidth, kHeight, kWidth / 2, kHeight / 2, kMethod)) std::abort();
    });
}

void Crop(benchmark::State& state) {
    Against(state, "x_memcpy", fx::Stride(kWidth / 2) * (kHeight / 2), omp_get_max_threads(),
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
