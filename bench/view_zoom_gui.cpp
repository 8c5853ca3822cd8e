// Speed of the zoomed view over a 96 MP picture (12000 x 8000) in a view of 1600 x 1000 device
// pixels: a repaint at "fit" once the first is done; the first paint at "fit" after an effect
// against the effect's own time (x_effect); a repaint at 16 x and at 1:1 against a repaint of a
// 0.5 MP picture at 1:1 (x_small), by turns, both in views of 800 x 600; a zoom step, command to repaint; and the memory of
// the reduced copies once every reduction has been shown, against the picture's (x_image).
//
//   cmake --preset release && cmake --build --preset release --target bench_view_zoom_gui
//   build/release/bench/bench_view_zoom_gui
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QWidget>
#include <QWindow>

#include "paired.h"
#include "shown_view.h"
#include "view/reduced_copy.h"

namespace {

constexpr int kClientW = 1600, kClientH = 1000;
constexpr int kLargeW = 12000, kLargeH = 8000;

using bench::CountDraws;

// A picture in a view of the client size, which goes to a zoom step a step at a time.
class Shown : public bench::ShownView {
public:
    Shown(int width, int height, int clientW = kClientW, int clientH = kClientH)
        : ShownView(width, height, clientW, clientH) {}
    void ZoomTo(int step) {
        Command(ID_VIEW_ZOOM_ACTUAL);
        while (View().Mapping().step < step) Command(ID_VIEW_ZOOM_IN);
        while (View().Mapping().step > step) Command(ID_VIEW_ZOOM_OUT);
    }
    double PictureBytes() { return double(ImageBytes(Doc().m_nWidth, Doc().m_nHeight)); }
};

void BM_FitRepaint_96Megapixels(benchmark::State& state) {
    Shown shown(kLargeW, kLargeH);
    shown.Command(ID_VIEW_ZOOM_FIT);
    shown.Paint();
    const long before = shown.View().draws;
    std::vector<double> times;
    for (auto _ : state) {
        const double s = bench::Seconds([&] { shown.Paint(); });
        state.SetIterationTime(s);
        times.push_back(s * 1e3);
    }
    state.counters["ms"] = bench::Median(times);
    state.counters["step"] = shown.View().Mapping().step;
    CountDraws(state, shown, before);
}

// The effect, then the paint that follows it, timed apart: the paint makes the reduced copy's
// shown part again.
void BM_FitFirstPaint_96Megapixels(benchmark::State& state) {
    Shown shown(kLargeW, kLargeH);
    shown.Command(ID_VIEW_ZOOM_FIT);
    shown.Paint();
    const long before = shown.View().draws;
    std::vector<double> ratios, times;
    for (auto _ : state) {
        const double effect = bench::Seconds([&] { shown.Doc().OnCmdMsg(ID_NEGATIVE, nullptr); });
        const double paint = bench::Seconds([&] { QCoreApplication::processEvents(); });
        state.SetIterationTime(paint);
        times.push_back(paint * 1e3);
        ratios.push_back(paint / effect);
    }
    state.counters["x_effect"] = bench::Median(ratios);
    state.counters["ms"] = bench::Median(times);
    CountDraws(state, shown, before);
}

// Both in windows of 800 x 600, which the small picture nearly fills at 1:1.
void RepaintAgainstSmall(benchmark::State& state, int step) {
    Shown small(1000, 500, 800, 600), large(kLargeW, kLargeH, 800, 600);
    large.ZoomTo(step);
    large.Paint();
    const long before = large.View().draws;
    bench::Paired(
        state, "x_small", [&] { return bench::Seconds([&] { small.Paint(); }); },
        [&] { return bench::Seconds([&] { large.Paint(); }); });
    CountDraws(state, large, before);
}

void BM_Repaint16x_96Megapixels(benchmark::State& state) { RepaintAgainstSmall(state, kZoomStepCount - 1); }
void BM_Repaint1to1_96Megapixels(benchmark::State& state) { RepaintAgainstSmall(state, kActualSize); }

// In and out by turns about the fit step, each with its repaint.
void BM_ZoomStep_96Megapixels(benchmark::State& state) {
    Shown shown(kLargeW, kLargeH);
    shown.Command(ID_VIEW_ZOOM_FIT);
    shown.Paint();
    const long before = shown.View().draws;
    bool in = true;
    std::vector<double> times;
    for (auto _ : state) {
        const double s = bench::Seconds([&] { shown.Command(in ? ID_VIEW_ZOOM_IN : ID_VIEW_ZOOM_OUT); });
        state.SetIterationTime(s);
        times.push_back(s * 1e3);
        in = !in;
    }
    state.counters["ms"] = bench::Median(times);
    CountDraws(state, shown, before);
}

// Every reduction shown, and scrolled through its whole range, so that every level is whole.
void BM_ReducedCopyMemory_96Megapixels(benchmark::State& state) {
    Shown shown(kLargeW, kLargeH);
    double ratio = 0;
    for (auto _ : state) {
        for (int step = 0; step < kActualSize; ++step) {
            shown.ZoomTo(step);
            const LONG w = LONG(ZoomedExtent(kLargeW, step)), h = LONG(ZoomedExtent(kLargeH, step));
            for (LONG y = 0; y < h; y += kClientH / 2) {
                shown.View().OnVScroll(SB_THUMBPOSITION, UINT(y), nullptr);
                for (LONG x = 0; x < w; x += kClientW / 2) {
                    shown.View().OnHScroll(SB_THUMBPOSITION, UINT(x), nullptr);
                    QCoreApplication::processEvents();
                }
            }
        }
        ratio = double(ReducedCopy::Of(&shown.Doc())->Bytes()) / shown.PictureBytes();
    }
    state.counters["x_image"] = ratio;
}

}  // namespace

BENCHMARK(BM_FitRepaint_96Megapixels)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FitFirstPaint_96Megapixels)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Repaint16x_96Megapixels)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Repaint1to1_96Megapixels)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZoomStep_96Megapixels)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReducedCopyMemory_96Megapixels)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    // One off-screen screen, large enough for the view's window.
    return bench::RunOnOffscreenScreens(argc, argv, R"({"screens": [{"name": "one", "x": 0, "y": 0, "width": 2400, "height": 1600, "logicalDpi": 96}]})");
}
