// Speed of every image command's routine on a 6000 x 4000 image (72 MB), each against a memcpy of the same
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
#include <string>

#include "document/image_commands.h"
#include "effects/rows.h"
#include "effects/threads.h"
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

// Each command's routine with its own arguments: an in-place one on the target, which the memcpy
// has just refilled from the source; a new-block one from the source into the target.
void Routine(benchmark::State& state, const ImageCommand* command) {
    AgainstMemcpy(state, [command] {
        if (command->kind == CommandKind::NewBlock)
            command->newBlock(Source(), kWidth, kHeight, Target(), {kWidth, kHeight}, command->args);
        else
            command->inPlace(Target(), kWidth, kHeight, command->args);
    });
}

const bool kRegistered = [] {
    for (const ImageCommand& command : ImageCommands())
        benchmark::RegisterBenchmark((std::string("Routine/") + command.name).c_str(), Routine, &command)
            ->Unit(benchmark::kMillisecond)
            ->UseManualTime();
    return true;
}();

}  // namespace

BENCHMARK_MAIN();
