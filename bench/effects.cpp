// Speed of every effect routine on a 6000 x 4000 image (72 MB), each against a memcpy of the same
// block on as many threads as the routines may use, by turns in the same run (paired.h): the
// counter x_memcpy is the routine's time over the memcpy's; threads is that number of threads.
//
//   cmake --preset release && cmake --build --preset release --target bench_effects
//   build/release/bench/bench_effects
#include <benchmark/benchmark.h>
#include <sys/mman.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "effects/threads.h"
#include "effects/effects.h"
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

template <class Run>
void AgainstMemcpy(benchmark::State& state, Run run) {
    Source();
    Target();
    bench::Paired(
        state, "x_memcpy", [] { return bench::ThreadedMemcpy(Target(), Source(), kBytes); },
        [&] { return bench::Seconds(run); });
    state.counters["threads"] = fx::Threads();
}

// In-place routines run on the target, which the memcpy has just refilled from the source.
template <void (*Routine)(std::uint8_t*, std::uint32_t, std::uint32_t)>
void InPlace(benchmark::State& state) {
    AgainstMemcpy(state, [] { Routine(Target(), kWidth, kHeight); });
}

void Threshold(benchmark::State& state) {
    AgainstMemcpy(state, [] { ThresholdBits(Target(), kWidth, kHeight, 128); });
}

void Mosaic(benchmark::State& state) {
    AgainstMemcpy(state, [] { MosaicBits(Target(), kWidth, kHeight, 10); });
}

void Rotate180(benchmark::State& state) {
    AgainstMemcpy(state, [] {
        MirrorBits(Target(), kWidth, kHeight);
        FlipBits(Target(), kWidth, kHeight);
    });
}

// New-block routines read the source block and write the target block.
template <void (*Routine)(const std::uint8_t*, std::uint8_t*, std::uint32_t, std::uint32_t)>
void NewBlock(benchmark::State& state) {
    AgainstMemcpy(state, [] { Routine(Source(), Target(), kWidth, kHeight); });
}

void Emboss(benchmark::State& state) {
    AgainstMemcpy(state, [] { EmbossBits(Source(), Target(), kWidth, kHeight, 3, 3); });
}

#define ORVAN_BENCH(fn, name) BENCHMARK(fn)->Name(name)->Unit(benchmark::kMillisecond)->UseManualTime()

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
