// What the view's benchmarks share: a document with a patterned picture shown in a view that
// fills a top-level window of a given client size, with its draws counted.
#pragma once

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QTemporaryFile>
#include <QWidget>
#include <QWindow>

#include <cstdlib>

#include "document/image_bytes.h"
#include "document/orvan_doc.h"
#include "platform/win/memory.h"
#include "platform/win/window.h"
#include "resources/resource_ids.h"
#include "view/orvan_view.h"

namespace bench {

// Counts its draws, so that each benchmark shows that it timed what it names.
class CountedView : public COrvanView {
public:
    void OnDraw(CDC* dc) override {
        ++draws;
        COrvanView::OnDraw(dc);
    }
    long draws = 0;
};

// A width x height picture, every page of it written, in a view of clientW x clientH device
// pixels on `screen`.
class ShownView {
public:
    ShownView(int width, int height, int clientW, int clientH, QScreen* screen = QGuiApplication::primaryScreen()) {
        const SIZE_T bytes = SIZE_T(ImageBytes(width, height));
        doc_.m_hBits = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, bytes);
        doc_.m_pBits = static_cast<BYTE*>(GlobalLock(doc_.m_hBits));
        if (doc_.m_pBits == nullptr) std::abort();
        for (SIZE_T i = 0; i < bytes; ++i) doc_.m_pBits[i] = BYTE(i * 2654435761u >> 24);
        doc_.m_nWidth = width;
        doc_.m_nHeight = height;
        BITMAPINFOHEADER& h = doc_.m_bmi.bmiHeader;
        h = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), width, height, 1, 24, BI_RGB, UINT(bytes), 0, 0, 0, 0};

        const QPoint at = screen->geometry().topLeft();
        const int w = qRound(clientW / screen->devicePixelRatio()), high = qRound(clientH / screen->devicePixelRatio());
        frame_.Create(nullptr, "", WS_OVERLAPPEDWINDOW, RECT{at.x(), at.y(), at.x() + w, at.y() + high}, nullptr, 0);
        frame_.Widget()->setScreen(screen);
        CCreateContext context;
        context.m_pCurrentDoc = &doc_;
        view_ = new CountedView;
        if (!view_->Create(nullptr, "", WS_CHILD | WS_VISIBLE, RECT{0, 0, w, high}, &frame_, AFX_IDW_PANE_FIRST, &context))
            std::abort();
        frame_.ShowWindow(SW_SHOW);
        for (int i = 0; i < 100 && !frame_.Widget()->windowHandle()->isExposed(); ++i) QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }
    ~ShownView() {
        frame_.DestroyWindow();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    ShownView(const ShownView&) = delete;
    ShownView& operator=(const ShownView&) = delete;

    // Repaints the whole client area, as the view's own repaint requests do.
    void Paint() {
        InvalidateRect(view_->m_hWnd, nullptr, FALSE);
        QCoreApplication::processEvents();
    }
    // A command of the view, and the repaint it asks for.
    void Command(UINT id) {
        view_->OnCmdMsg(id, nullptr);
        QCoreApplication::processEvents();
    }
    CountedView& View() { return *view_; }
    COrvanDoc& Doc() { return doc_; }
    // The device pixels of the view's client area.
    double ClientPixels() const {
        RECT client;
        GetClientRect(view_->m_hWnd, &client);
        return double(client.right) * double(client.bottom);
    }

private:
    COrvanDoc doc_;
    CWnd frame_;
    CountedView* view_;
};

// The counter draws is the number of draws per iteration.
inline void CountDraws(benchmark::State& state, ShownView& shown, long before) {
    if (state.iterations() > 0) state.counters["draws"] = double(shown.View().draws - before) / double(state.iterations());
}

// Runs the benchmarks on the offscreen platform with the screens that `screens` describes (its
// JSON configuration), unless the caller chose a platform.
inline int RunOnOffscreenScreens(int argc, char** argv, const char* screens) {
    QTemporaryFile file;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && file.open()) {
        file.write(screens);
        file.flush();
        qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + file.fileName()).toUtf8());
    }
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

}  // namespace bench
