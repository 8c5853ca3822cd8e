// orvan-fx end to end (load, effect, save) on a 6000 x 4000 file (72 MB), each effect and none,
// and none onto a file of two names, which is rewritten in place, against `cat IN > OUT`, by
// turns in the same run (paired.h): the counter x_cat is their ratio, peak_x_image orvan-fx's
// peak of resident memory over the image's size.
//
// A child started by posix_spawn shares this process's memory until it runs the program, and the
// kernel counts that memory into the child's peak; so this process keeps its own small, holds no
// image, and forgets its own peak before every run.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

#include "document/image_commands.h"
#include "paired.h"

extern char** environ;

namespace {

constexpr std::uint32_t kWidth = 6000, kHeight = 4000, kStride = kWidth * 3;
constexpr double kImageBytes = double(kStride) * kHeight;

// Runs a program to its end, standard output to `out` when given; returns its peak of resident
// memory in bytes, or -1 when it did not succeed.
double Run(std::vector<std::string> args, const std::string& out = "") {
    std::ofstream("/proc/self/clear_refs") << "5";
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!out.empty()) posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return -1;
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
    return double(usage.ru_maxrss) * 1024;
}

// The input, written a row at a time so that this process never holds it whole.
const std::string& Input() {
    static const std::string path = [] {
        std::string in = bench::Folder::Get().Path("in.bmp");
        std::ofstream file(in, std::ios::binary);
        auto put = [&file](std::uint32_t v, int size) {
            for (int i = 0; i < size; ++i) file.put(char(v >> (8 * i)));
        };
        put(0x4D42, 2), put(54 + kStride * kHeight, 4), put(0, 4), put(54, 4), put(40, 4), put(kWidth, 4);
        put(kHeight, 4), put(1, 2), put(24, 2), put(0, 4), put(kStride * kHeight, 4), put(0, 16);
        std::vector<char> row(kStride);
        std::uint32_t state = 12345;
        for (std::uint32_t y = 0; y < kHeight; ++y) {
            for (char& b : row) {
                state ^= state << 13, state ^= state >> 17, state ^= state << 5;
                b = char(state >> 7);
            }
            file.write(row.data(), std::streamsize(row.size()));
        }
        return in;
    }();
    return path;
}

// `effect` null: orvan-fx with no effect, which loads and saves.
void BM_OrvanFx(benchmark::State& state, const ImageCommand* effect, bool twoNames) {
    const std::string& in = Input();
    const std::string catOut = bench::Folder::Get().Path("cat.bmp"), fxOut = bench::Folder::Get().Path("fx.bmp");
    const std::string otherName = bench::Folder::Get().Path("fx-other.bmp");
    ::unlink(otherName.c_str());
    if (twoNames && (Run({"/bin/cp", in, fxOut}) < 0 || ::link(fxOut.c_str(), otherName.c_str()) != 0)) {
        state.SkipWithError("no file of two names");
        return;
    }
    std::vector<std::string> fx = {ORVAN_FX, in, fxOut};
    if (effect != nullptr) fx.push_back(effect->name);
    double peak = 0;
    bool failed = false;
    bench::Paired(
        state, "x_cat", [&] { return bench::Seconds([&] { failed |= Run({"/bin/cat", in}, catOut) < 0; }); },
        [&] {
            return bench::Seconds([&] {
                const double bytes = Run(fx);
                failed |= bytes < 0;
                peak = std::max(peak, bytes);
            });
        });
    if (failed) state.SkipWithError("a run failed");
    state.counters["peak_x_image"] = peak / kImageBytes;
    ::unlink(otherName.c_str());
}

const bool kRegistered = [] {
    benchmark::RegisterBenchmark("BM_OrvanFx/none", BM_OrvanFx, nullptr, false)
        ->Unit(benchmark::kMillisecond)
        ->UseManualTime();
    benchmark::RegisterBenchmark("BM_OrvanFx/none_in_place", BM_OrvanFx, nullptr, true)
        ->Unit(benchmark::kMillisecond)
        ->UseManualTime();
    for (const ImageCommand& effect : ImageCommands())
        benchmark::RegisterBenchmark((std::string("BM_OrvanFx/") + effect.name).c_str(), BM_OrvanFx, &effect, false)
            ->Unit(benchmark::kMillisecond)
            ->UseManualTime();
    return true;
}();

}  // namespace

BENCHMARK_MAIN();
