// Speed of every effect routine on a 6000 x 4000 image (72 MB), beside a memcpy of the same block
// in the same run. Each routine's counter x_memcpy is its time per call over that of the memcpy,
// which is registered first so that it runs first.
//
//   cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DORVAN_BENCH=ON -DORVAN_GUI=OFF
//   cmake --build build/bench --target bench_effects && build/bench/bench/bench_effects
#include <benchmark/benchmark.h>
#include <sys/mman.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>

#include "effects/effects.h"

namespace {

constexpr std::uint32_t kWidth = 6000, kHeight = 4000;
constexpr std::size_t kBytes = std::size_t(kWidth * 3 + (kWidth & 3)) * kHeight;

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

double g_memcpySeconds = 0;  // time per memcpy, measured first

// Times `run` once per iteration by hand and reports its time per call against the memcpy's.
void Timed(benchmark::State& state, const std::function<void()>& run) {
    double total = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        run();
        const auto stop = std::chrono::steady_clock::now();
        benchmark::ClobberMemory();
        const double seconds = std::chrono::duration<double>(stop - start).count();
        state.SetIterationTime(seconds);
        total += seconds;
    }
    const double perCall = total / double(state.iterations());
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(kBytes));
    if (g_memcpySeconds > 0) state.counters["x_memcpy"] = perCall / g_memcpySeconds;
}

void Memcpy(benchmark::State& state) {
    std::uint8_t* src = Source();
    std::uint8_t* dst = Target();
    double total = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        std::memcpy(dst, src, kBytes);
        const auto stop = std::chrono::steady_clock::now();
        benchmark::ClobberMemory();
        const double seconds = std::chrono::duration<double>(stop - start).count();
        state.SetIterationTime(seconds);
        total += seconds;
    }
    g_memcpySeconds = total / double(state.iterations());
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(kBytes));
    state.counters["x_memcpy"] = 1.0;
}

// In-place routines run on the target block again and again: their cost does not depend on the
// bytes they meet.
template <void (*Routine)(std::uint8_t*, std::uint32_t, std::uint32_t)>
void InPlace(benchmark::State& state) {
    std::memcpy(Target(), Source(), kBytes);
    Timed(state, [] { Routine(Target(), kWidth, kHeight); });
}

void Threshold(benchmark::State& state) {
    std::memcpy(Target(), Source(), kBytes);
    Timed(state, [] { ThresholdBits(Target(), kWidth, kHeight, 128); });
}

void Mosaic(benchmark::State& state) {
    std::memcpy(Target(), Source(), kBytes);
    Timed(state, [] { MosaicBits(Target(), kWidth, kHeight, 10); });
}

void Rotate180(benchmark::State& state) {
    std::memcpy(Target(), Source(), kBytes);
    Timed(state, [] {
        MirrorBits(Target(), kWidth, kHeight);
        FlipBits(Target(), kWidth, kHeight);
    });
}

// New-block routines read the source block and write the target block.
template <void (*Routine)(const std::uint8_t*, std::uint8_t*, std::uint32_t, std::uint32_t)>
void NewBlock(benchmark::State& state) {
    Timed(state, [] { Routine(Source(), Target(), kWidth, kHeight); });
}

void Emboss(benchmark::State& state) {
    Timed(state, [] { EmbossBits(Source(), Target(), kWidth, kHeight, 3, 3); });
}

#define ORVAN_BENCH(fn, name) BENCHMARK(fn)->Name(name)->Unit(benchmark::kMillisecond)->UseManualTime()

ORVAN_BENCH(Memcpy, "memcpy");
ORVAN_BENCH(InPlace<NegativeBits>, "NegativeBits");
ORVAN_BENCH(InPlace<BrightenBits>, "BrightenBits");
ORVAN_BENCH(InPlace<DarkenBits>, "DarkenBits");
ORVAN_BENCH(InPlace<GrayScaleBits>, "GrayScaleBits");
ORVAN_BENCH(Threshold, "ThresholdBits/128");
ORVAN_BENCH(InPlace<DitherBits>, "DitherBits");
ORVAN_BENCH(InPlace<MirrorBits>, "MirrorBits");
ORVAN_BENCH(InPlace<FlipBits>, "FlipBits");
ORVAN_BENCH(Rotate180, "Rotate180=MirrorBits+FlipBits");
ORVAN_BENCH(NewBlock<BlurBits>, "BlurBits");
ORVAN_BENCH(NewBlock<SharpenBits>, "SharpenBits");
ORVAN_BENCH(Emboss, "EmbossBits/3/3");
ORVAN_BENCH(Mosaic, "MosaicBits/10");
ORVAN_BENCH(NewBlock<FourWayBits>, "FourWayBits");

}  // namespace

BENCHMARK_MAIN();
