// Where the effects' threads pay for themselves, measured beside what src/effects/threads.h sets.
// Work is counted in bytes of a memcpy on one thread.
//   Cost/KIND     x_memcpy: a byte of the kind's loop on one thread over a byte of memcpy; set: its Cost
//   Start         measured_mb: the work whose threads save the time that starting them takes in a
//                 process (its first threaded job over the same job once they run); set_mb: kStartThreshold
//   Running       measured_mb: the least work that the threads, started and asleep, do faster than one
//                 thread, and do so at every larger size; set_mb: kRunningThreshold
//
//   cmake --preset release && cmake --build --preset release --target bench_thresholds
//   build/release/bench/bench_thresholds
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "document/image_commands.h"
#include "effects/threads.h"
#include "formats/writer.h"
#include "paired.h"
#include "picture_blocks.h"

namespace {

using bench::kBytes;
using bench::kHeight;
using bench::kWidth;
using bench::Median;
using bench::Seconds;
using bench::Source;
using bench::Target;

constexpr const char* kSampleVariable = "ORVAN_BENCH_START_SAMPLE";

// memcpy of `bytes` on `threads` threads.
double Copy(std::size_t bytes, int threads) {
    fx::SetThreadsForTests(threads);
    const double s = bench::ThreadedMemcpy(Target(), Source(), bytes);
    fx::SetThreadsForTests(0);
    return s;
}

const ImageCommand& CommandNamed(const char* name) {
    for (const ImageCommand& command : ImageCommands())
        if (std::strcmp(command.name, name) == 0) return command;
    std::abort();
}

class NoSink : public formats::ByteSink {
public:
    void Write(const std::uint8_t*, std::size_t) override {}
};

// The kinds' loops on one thread: a command of each kind, and the PNG writer's deflate.
void KindCost(benchmark::State& state, const char* name, fx::Cost cost) {
    std::vector<double> ratios;
    for (auto _ : state) {
        fx::SetThreadsForTests(1);
        double s = 0, bytes = 0;
        if (cost == fx::Cost::Deflate) {
            constexpr std::uint32_t kRows = 200;  // deflate is slow: a band of the picture
            NoSink sink;
            const formats::Image image{Source(), fx::Stride(kWidth), kWidth, kRows};
            s = Seconds([&] { formats::Write(formats::Format::Png, image, {}, sink); });
            bytes = double(fx::Stride(kWidth)) * kRows;
        } else {
            const ImageCommand& command = CommandNamed(name);
            if (command.kind == CommandKind::NewBlock) {
                s = Seconds([&] { command.newBlock(Source(), kWidth, kHeight, Target(), {kWidth, kHeight}, command.args); });
                bytes = 2.0 * double(kBytes);
            } else {
                s = Seconds([&] { command.inPlace(Target(), kWidth, kHeight, command.args); });
                bytes = double(kBytes);
            }
        }
        const double copy = Copy(kBytes, 1);
        state.SetIterationTime(s);
        ratios.push_back((s / bytes) / (copy / double(kBytes)));
    }
    state.counters["x_memcpy"] = Median(ratios);
    state.counters["set"] = double(cost);
}

// In a program of its own (this one, run again): the first threaded job of the process, the same
// job again, and on one thread, in seconds on one line.
int StartSample() {
    constexpr std::size_t kSample = std::size_t(64) << 20;
    Source();
    Target();
    const int threads = fx::Threads();
    const double first = Copy(kSample, threads), again = Copy(kSample, threads), one = Copy(kSample, 1);
    std::printf("%.9f %.9f %.9f\n", first, again, one);
    return 0;
}

void Start(benchmark::State& state) {
    char self[4096] = {};
    if (::readlink("/proc/self/exe", self, sizeof self - 1) <= 0) std::abort();
    const std::string command = std::string(kSampleVariable) + "=1 '" + self + "'";
    std::vector<double> works;
    for (auto _ : state) {
        FILE* sample = ::popen(command.c_str(), "r");
        double first = 0, again = 0, one = 0;
        const bool read = sample != nullptr && std::fscanf(sample, "%lf %lf %lf", &first, &again, &one) == 3;
        if (sample == nullptr || ::pclose(sample) != 0 || !read || one <= again) {
            state.SkipWithError("the sample program failed, or its threads did not beat one thread");
            return;
        }
        state.SetIterationTime(first);
        // Threads save (one - again) over 64 MiB: the work that saves the start.
        works.push_back((first - again) / ((one - again) / 64.0));
    }
    state.counters["measured_mb"] = Median(works);
    state.counters["set_mb"] = double(fx::kStartThreshold >> 20);
    state.counters["threads"] = fx::Threads();
}

void Running(benchmark::State& state) {
    constexpr int kTrials = 15;
    const int threads = fx::Threads();
    Copy(kBytes, threads);  // the threads started
    double measured = 0;
    for (auto _ : state) {
        double time = 0;
        measured = 0;
        for (std::size_t bytes = kBytes; bytes >= (std::size_t(64) << 10); bytes /= 2) {
            std::vector<double> one, many;
            for (int t = 0; t < kTrials; ++t) {
                // As between an editor's commands, the threads have gone to sleep.
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
                many.push_back(Copy(bytes, threads));
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
                one.push_back(Copy(bytes, 1));
            }
            time += Median(many);
            if (Median(many) >= Median(one)) break;
            measured = double(bytes) / double(1 << 20);
        }
        state.SetIterationTime(time);
    }
    state.counters["measured_mb"] = measured;
    state.counters["set_mb"] = double(fx::kRunningThreshold) / double(1 << 20);
    state.counters["threads"] = threads;
}

}  // namespace

int main(int argc, char** argv) {
    if (std::getenv(kSampleVariable) != nullptr) return StartSample();
    benchmark::RegisterBenchmark("Start", Start)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(9);
    benchmark::RegisterBenchmark("Running", Running)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
    const struct {
        const char* name;
        fx::Cost cost;
    } kinds[] = {{"negative", fx::Cost::Copy}, {"mirror", fx::Cost::Copy},   {"blur", fx::Cost::Copy},
                 {"sharpen", fx::Cost::Copy},  {"emboss", fx::Cost::Copy}, {"fourway", fx::Cost::Copy},
                 {"mosaic", fx::Cost::Blocks}, {"png", fx::Cost::Deflate}};
    for (const auto& kind : kinds)
        benchmark::RegisterBenchmark((std::string("Cost/") + kind.name).c_str(), KindCost, kind.name, kind.cost)
            ->Unit(benchmark::kMillisecond)
            ->UseManualTime()
            ->Iterations(3);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
