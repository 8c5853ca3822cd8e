// The document's effect commands on a 6000 x 4000 image, block allocation included, each against
// a memcpy of the same block on as many threads as the routines may use, by turns in the same run
// (paired.h); the counter x_memcpy is their ratio.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>

#include "document/image_bytes.h"
#include "document/orvan_doc.h"
#include "paired.h"
#include "platform/win/memory.h"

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

double MemcpyOfTheImage() {
    static BYTE* target = [] {
        auto* p = static_cast<BYTE*>(AllocateZeroed(kBytes));
        std::memset(p, 1, kBytes);
        return p;
    }();
    return bench::ThreadedMemcpy(target, Document().m_pBits, kBytes);
}

void BM_Command(benchmark::State& state, const ImageCommand* effect) {
    bench::Paired(state, "x_memcpy", MemcpyOfTheImage,
                  [&] { return bench::Seconds([&] { Document().Run(*effect); }); });
}

const bool kRegistered = [] {
    for (const ImageCommand& effect : ImageCommands())
        // Those that change the picture's size have their rows in bench_geometry.
        if (effect.size == nullptr)
            benchmark::RegisterBenchmark((std::string("BM_Command/") + effect.name).c_str(), BM_Command, &effect)
                ->Unit(benchmark::kMillisecond)
                ->UseManualTime();
    return true;
}();

}  // namespace

BENCHMARK_MAIN();
