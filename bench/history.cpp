// The history on a 12000 x 8000 picture (96 MP): the undo of negative against negative itself,
// by turns in the same run (paired.h); what twenty self-inverse steps keep; and the most that the
// blocks alive ever hold beyond the picture through a long mixed sequence under a budget.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>

#include "document/history_budget.h"
#include "document/image_bytes.h"
#include "document/orvan_doc.h"
#include "paired.h"
#include "platform/win/memory.h"
#include "platform/win/seams.h"
#include "resources/resource_ids.h"

namespace {

constexpr LONG kWidth = 12000, kHeight = 8000;
const SIZE_T kBytes = SIZE_T(ImageBytes(kWidth, kHeight));

void Fill(COrvanDoc& doc) {
    doc.m_hBits = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, kBytes);
    doc.m_pBits = static_cast<BYTE*>(GlobalLock(doc.m_hBits));
    doc.m_nWidth = kWidth;
    doc.m_nHeight = kHeight;
    doc.m_bmi.bmiHeader = ImageHeader(kWidth, kHeight);
    std::uint32_t state = 12345;
    for (SIZE_T i = 0; i < kBytes; ++i) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        doc.m_pBits[i] = BYTE(state >> 7);
    }
}

void BM_UndoOfNegative_96Megapixels(benchmark::State& state) {
    HistoryBudget::Shared().SetLimit(std::uint64_t(4) << 30);
    COrvanDoc doc;
    Fill(doc);
    bench::Paired(
        state, "x_negative", [&] { return bench::Seconds([&] { doc.OnCmdMsg(ID_NEGATIVE, nullptr); }); },
        [&] {
            doc.OnCmdMsg(ID_NEGATIVE, nullptr);
            return bench::Seconds([&] { doc.OnEditUndo(); });
        });
    HistoryBudget::Shared().SetLimit(0);
}

// Mirror, flip, negative and 180° rotation by turns, twenty steps: the bytes the blocks alive
// hold beyond the picture.
void BM_KeptByTwentySelfInverseSteps_96Megapixels(benchmark::State& state) {
    HistoryBudget::Shared().SetLimit(std::uint64_t(4) << 30);
    COrvanDoc doc;
    Fill(doc);
    const UINT steps[] = {ID_MIRROR, ID_FLIP, ID_NEGATIVE, ID_ROTATE180};
    double kept = 0;
    for (auto _ : state) {
        const std::uint64_t before = seams::LiveBlockBytes();
        const double seconds = bench::Seconds([&] {
            for (int i = 0; i < 20; ++i) doc.OnCmdMsg(steps[i % 4], nullptr);
        });
        state.SetIterationTime(seconds);
        kept = std::max(kept, double(seams::LiveBlockBytes() - before));
    }
    state.counters["kept_bytes"] = kept;
    HistoryBudget::Shared().SetLimit(0);
}

// Every command, undo and redo in a fixed mixed order under a budget of three pictures: the most
// that the blocks alive held beyond the picture at any allocation or after any step, less the
// budget (0 or less: within it).
void BM_OverThePictureLessTheBudget_96Megapixels(benchmark::State& state) {
    const std::uint64_t budget = std::uint64_t(kBytes) * 3;
    HistoryBudget::Shared().SetLimit(budget);
    COrvanDoc doc;
    Fill(doc);
    std::uint64_t worst = 0;
    auto note = [&] {
        const std::uint64_t live = seams::LiveBlockBytes(), picture = GlobalSize(doc.m_hBits);
        worst = std::max(worst, live > picture ? live - picture : 0);
    };
    seams::ObserveCalls([&](seams::Site site) {
        if (site == seams::Site::GlobalAlloc) note();
    });
    const UINT order[] = {ID_BLUR, ID_BRIGHTER, ID_MIRROR, ID_EDIT_UNDO, ID_DARKER, ID_SHARPEN, ID_EDIT_UNDO,
                          ID_EDIT_UNDO, ID_EDIT_REDO, ID_GRAYSCALE, ID_EMBOSS, ID_NEGATIVE, ID_EDIT_UNDO, ID_DITHER,
                          ID_FOURWAY, ID_THRESHOLD, ID_MOSAIC, ID_EDIT_UNDO, ID_EDIT_UNDO, ID_EDIT_REDO};
    for (auto _ : state) {
        const double seconds = bench::Seconds([&] {
            for (UINT id : order) {
                doc.OnCmdMsg(id, nullptr);
                note();
            }
        });
        state.SetIterationTime(seconds);
    }
    seams::ObserveCalls({});
    state.counters["over_budget_bytes"] = double(worst) - double(budget);
    HistoryBudget::Shared().SetLimit(0);
}

}  // namespace

BENCHMARK(BM_UndoOfNegative_96Megapixels)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KeptByTwentySelfInverseSteps_96Megapixels)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_OverThePictureLessTheBudget_96Megapixels)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);

BENCHMARK_MAIN();
