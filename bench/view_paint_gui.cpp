// Speed of the image view's paint: one paint of the whole client area of an 800 x 600 window over
// a 0.5 MP image (1000 x 500) and over a 100 MP image (10000 x 10000) in the same run, and one
// scroll step of the 100 MP image (a one-pixel scroll, the scroll bars set and the repaint it asks
// for). The 100 MP paint's counter x_small is its time per paint over that of the 0.5 MP paint,
// which is registered first so that it runs first.
//
//   cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DORVAN_BENCH=ON
//   cmake --build build/bench --target bench_view_paint_gui
//   QT_QPA_PLATFORM=offscreen build/bench/bench/bench_view_paint_gui
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCoreApplication>
#include <QWidget>
#include <QWindow>

#include <chrono>
#include <cstring>
#include <functional>

#include "document/image_bytes.h"
#include "document/orvan_doc.h"
#include "platform/win/memory.h"
#include "platform/win/window.h"
#include "resources/resource_ids.h"
#include "view/orvan_view.h"

namespace {

constexpr int kClientW = 800, kClientH = 600;

// Counts its draws, so that each benchmark shows that it timed what it names.
class CountedView : public COrvanView {
public:
    void OnDraw(CDC* dc) override {
        ++draws;
        COrvanView::OnDraw(dc);
    }
    long draws = 0;
};

// A document with a width x height picture, every page of it written, shown in a view that fills
// a top-level window.
class Shown {
public:
    Shown(int width, int height) {
        const SIZE_T bytes = SIZE_T(ImageBytes(width, height));
        doc_.m_hBits = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, bytes);
        doc_.m_pBits = static_cast<BYTE*>(GlobalLock(doc_.m_hBits));
        if (doc_.m_pBits == nullptr) std::abort();
        for (SIZE_T i = 0; i < bytes; ++i) doc_.m_pBits[i] = BYTE(i * 2654435761u >> 24);
        doc_.m_nWidth = width;
        doc_.m_nHeight = height;
        BITMAPINFOHEADER& h = doc_.m_bmi.bmiHeader;
        h = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), width, height, 1, 24, BI_RGB, UINT(bytes), 0, 0, 0, 0};

        frame_.Create(nullptr, "", WS_OVERLAPPEDWINDOW, RECT{0, 0, kClientW, kClientH}, nullptr, 0);
        CCreateContext context;
        context.m_pCurrentDoc = &doc_;
        view_ = new CountedView;
        if (!view_->Create(nullptr, "", WS_CHILD | WS_VISIBLE, RECT{0, 0, kClientW, kClientH}, &frame_,
                           AFX_IDW_PANE_FIRST, &context))
            std::abort();
        frame_.ShowWindow(SW_SHOW);
        for (int i = 0; i < 100 && !frame_.Widget()->windowHandle()->isExposed(); ++i) QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }
    ~Shown() {
        frame_.DestroyWindow();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Repaints the whole client area, as the view's own repaint requests do.
    void Paint() {
        InvalidateRect(view_->m_hWnd, nullptr, FALSE);
        QCoreApplication::processEvents();
    }
    CountedView& View() { return *view_; }

private:
    COrvanDoc doc_;
    CWnd frame_;
    CountedView* view_;
};

double g_smallSeconds = 0;  // time per paint of the 0.5 MP image, measured first

// Times `run` once per iteration by hand; returns the time per call. The counter draws is the
// number of draws per call.
double Timed(benchmark::State& state, Shown& shown, const std::function<void()>& run) {
    double total = 0;
    const long drawsBefore = shown.View().draws;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        run();
        const auto stop = std::chrono::steady_clock::now();
        const double seconds = std::chrono::duration<double>(stop - start).count();
        state.SetIterationTime(seconds);
        total += seconds;
    }
    if (state.iterations() == 0) return 0;
    state.counters["draws"] = double(shown.View().draws - drawsBefore) / double(state.iterations());
    return total / double(state.iterations());
}

void BM_Paint_HalfMegapixel(benchmark::State& state) {
    Shown shown(1000, 500);
    g_smallSeconds = Timed(state, shown, [&] { shown.Paint(); });
}

void BM_Paint_100Megapixels(benchmark::State& state) {
    Shown shown(10000, 10000);
    const double seconds = Timed(state, shown, [&] { shown.Paint(); });
    if (g_smallSeconds > 0) state.counters["x_small"] = seconds / g_smallSeconds;
}

// Right and Left by turns, so the position stays inside the range however long it runs.
void BM_ScrollStep_100Megapixels(benchmark::State& state) {
    Shown shown(10000, 10000);
    bool right = true;
    Timed(state, shown, [&] {
        shown.View().OnCmdMsg(right ? ID_SCROLL_RIGHT : ID_SCROLL_LEFT, nullptr);
        QCoreApplication::processEvents();
        right = !right;
    });
}

}  // namespace

BENCHMARK(BM_Paint_HalfMegapixel)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Paint_100Megapixels)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScrollStep_100Megapixels)->UseManualTime()->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
