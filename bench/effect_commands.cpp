// The document's effect commands on a 6000 x 4000 image, block allocation included, beside a
// memcpy of the same block; and orvan-fx end to end (load, effect, save) beside `cat IN > OUT`.
#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/wait.h>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "document/effect_table.h"
#include "document/image_bytes.h"
#include "document/orvan_doc.h"
#include "platform/win/memory.h"

extern char** environ;

namespace {

constexpr LONG kWidth = 6000, kHeight = 4000;
const SIZE_T kBytes = SIZE_T(ImageBytes(kWidth, kHeight));

void FillNoise(BYTE* p, SIZE_T n) {
    std::uint32_t state = 12345;
    for (SIZE_T i = 0; i < n; ++i) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        p[i] = BYTE(state >> 7);
    }
}

COrvanDoc& Document() {
    static COrvanDoc* doc = [] {
        auto* d = new COrvanDoc;
        d->m_hBits = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, kBytes);
        d->m_pBits = static_cast<BYTE*>(GlobalLock(d->m_hBits));
        d->m_nWidth = kWidth;
        d->m_nHeight = kHeight;
        d->m_bmi.bmiHeader = ImageHeader(kWidth, kHeight);
        FillNoise(d->m_pBits, kBytes);
        return d;
    }();
    return *doc;
}

void BM_Memcpy(benchmark::State& state) {
    static BYTE* target = [] {
        auto* p = static_cast<BYTE*>(AllocateZeroed(kBytes));
        std::memset(p, 1, kBytes);
        return p;
    }();
    for (auto _ : state) {
        std::memcpy(target, Document().m_pBits, kBytes);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Memcpy)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Command(benchmark::State& state, const EffectCommand* effect) {
    for (auto _ : state) (Document().*effect->handler)();
}

int Spawn(std::vector<std::string> args) {
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    return status;
}

const std::string kIn = "/tmp/orvan-fx-bench-in.bmp", kOut = "/tmp/orvan-fx-bench-out.bmp";

void WriteInput() {
    std::vector<BYTE> file(54 + kBytes);
    BITMAPFILEHEADER fh{0x4D42, DWORD(file.size()), 0, 0, 54};
    BITMAPINFOHEADER ih{40, kWidth, kHeight, 1, 24, BI_RGB, DWORD(kBytes), 0, 0, 0, 0};
    std::memcpy(file.data(), &fh, 14);
    std::memcpy(file.data() + 14, &ih, 40);
    FillNoise(file.data() + 54, kBytes);
    std::ofstream(kIn, std::ios::binary).write(reinterpret_cast<const char*>(file.data()), std::streamsize(file.size()));
}

void BM_Cat(benchmark::State& state) {
    WriteInput();
    for (auto _ : state) Spawn({"/bin/sh", "-c", "cat " + kIn + " > " + kOut});
}
BENCHMARK(BM_Cat)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_OrvanFx(benchmark::State& state, const EffectCommand* effect) {
    for (auto _ : state)
        if (Spawn({ORVAN_FX, kIn, kOut, effect->name}) != 0) state.SkipWithError("orvan-fx failed");
}

const bool kRegistered = [] {
    for (const EffectCommand& effect : kEffectCommands)
        benchmark::RegisterBenchmark((std::string("BM_Command/") + effect.name).c_str(), BM_Command, &effect)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    for (const EffectCommand& effect : kEffectCommands)
        benchmark::RegisterBenchmark((std::string("BM_OrvanFx/") + effect.name).c_str(), BM_OrvanFx, &effect)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    return true;
}();

}  // namespace

BENCHMARK_MAIN();
