// Speed of every effect routine on a 6000 x 4000 image (72 MB), each against a memcpy of the same
// block on as many threads as the routines may use, by turns in the same run (paired.h): the
// counter x_memcpy is the routine's time over the memcpy's; threads is that number of threads.
//
//   cmake --preset release && cmake --build --preset release --target bench_effects
//   build/release/bench/bench_effects
#include <benchmark/benchmark.h>

#include <cstdint>

#include "effects/threads.h"
#include "effects/effects.h"
#include "effects/rows.h"
#include "paired.h"
#include "picture_blocks.h"

namespace {

using bench::kBytes;
using bench::kHeight;
using bench::kWidth;
using bench::Source;
using bench::Target;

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
