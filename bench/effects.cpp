// Speed of every image command's routine on a 6000 x 4000 image (72 MB), each against a memcpy of the same
// block on as many threads as the routines may use, by turns in the same run (paired.h): the
// counter x_memcpy is the routine's time over the memcpy's; threads is that number of threads.
//
//   cmake --preset release && cmake --build --preset release --target bench_effects
//   build/release/bench/bench_effects
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "document/image_commands.h"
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
        // Those that change the picture's size have their rows in bench_geometry.
        if (command.size == nullptr)
            benchmark::RegisterBenchmark((std::string("Routine/") + command.name).c_str(), Routine, &command)
                ->Unit(benchmark::kMillisecond)
                ->UseManualTime();
    return true;
}();

}  // namespace

BENCHMARK_MAIN();
