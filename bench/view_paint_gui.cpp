// Speed of the image view's paint: one paint of the whole client area of an 800 x 600 window over
// a 100 MP image (10000 x 10000) against the same over a 0.5 MP image (1000 x 500), by turns in
// the same run (paired.h), the counter x_small their ratio; and one scroll step of the 100 MP
// image (a one-pixel scroll, the scroll bars set and the repaint it asks for). Then the same
// 800 x 600 device pixels over the 100 MP image on a screen of two device pixels per logical
// pixel against them at ratio 1, by turns: the counter x_ratio1 is their ratio of time per client
// pixel (the scroll bars, twice as wide in device pixels, leave a little less of the client area).
//
//   cmake --preset release && cmake --build --preset release --target bench_view_paint_gui
//   build/release/bench/bench_view_paint_gui
//
// It runs off screen on two screens, of ratios 1 and 2, unless QT_QPA_PLATFORM says otherwise.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <cstring>

#include "paired.h"
#include "shown_view.h"

namespace {

constexpr int kClientW = 800, kClientH = 600;

using bench::CountDraws;

// A picture in a view of 800 x 600 device pixels on `screen`.
class Shown : public bench::ShownView {
public:
    Shown(int width, int height, QScreen* screen = QGuiApplication::primaryScreen())
        : ShownView(width, height, kClientW, kClientH, screen) {}
};

void BM_Paint_100Megapixels(benchmark::State& state) {
    Shown small(1000, 500), large(10000, 10000);
    const long before = large.View().draws;
    bench::Paired(
        state, "x_small", [&] { return bench::Seconds([&] { small.Paint(); }); },
        [&] { return bench::Seconds([&] { large.Paint(); }); });
    CountDraws(state, large, before);
}

// Right and Left by turns, so the position stays inside the range however long it runs.
void BM_ScrollStep_100Megapixels(benchmark::State& state) {
    Shown shown(10000, 10000);
    const long before = shown.View().draws;
    bool right = true;
    for (auto _ : state) {
        state.SetIterationTime(bench::Seconds([&] {
            shown.View().OnCmdMsg(right ? ID_SCROLL_RIGHT : ID_SCROLL_LEFT, nullptr);
            QCoreApplication::processEvents();
        }));
        right = !right;
    }
    CountDraws(state, shown, before);
}

void BM_Paint_100Megapixels_Ratio2(benchmark::State& state) {
    QScreen* dense = nullptr;
    for (QScreen* screen : QGuiApplication::screens())
        if (screen->devicePixelRatio() == 2) dense = screen;
    if (dense == nullptr) {
        state.SkipWithError("no screen of ratio 2");
        return;
    }
    Shown plain(10000, 10000), doubled(10000, 10000, dense);
    const long before = doubled.View().draws;
    // The subject's time is counted for as many pixels as the baseline paints.
    const double share = plain.ClientPixels() / doubled.ClientPixels();
    bench::Paired(
        state, "x_ratio1", [&] { return bench::Seconds([&] { plain.Paint(); }); },
        [&] { return bench::Seconds([&] { doubled.Paint(); }) * share; });
    CountDraws(state, doubled, before);
}

}  // namespace

BENCHMARK(BM_Paint_100Megapixels)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScrollStep_100Megapixels)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Paint_100Megapixels_Ratio2)->UseManualTime()->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    // The offscreen platform reads its screens from a file: one of 96 dots per inch, and one of
    // 192, which the toolkit scales by 2.
    return bench::RunOnOffscreenScreens(argc, argv, R"({"screens": [
            {"name": "one", "x": 0, "y": 0, "width": 1600, "height": 1200, "logicalDpi": 96},
            {"name": "two", "x": 1600, "y": 0, "width": 1600, "height": 1200, "logicalDpi": 192}]})");
}
