// Speed of opening a 24 MP file in the editor: from the open command to the end of the first
// paint of its window, against the document's loading alone, by turns in the same run
// (paired.h); the counter x_load is the open's time over the load's.
//
//   cmake --preset release && cmake --build --preset release --target bench_open_gui
//   build/release/bench/bench_open_gui
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMdiSubWindow>
#include <QSettings>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/orvan_app.h"
#include "document/orvan_doc.h"
#include "paired.h"
#include "platform/afx/qt/frame.h"
#include "platform/win/qt/window_widget.h"
#include "resources/resource_ids.h"
#include "resources/resource_set.h"

namespace {

constexpr int kWidth = 6000, kHeight = 4000;

// A 24-bit file of 24 MP with a gradient, written once.
const std::string& Picture() {
    static const std::string path = [] {
        std::string file = bench::Folder::Get().Path("24mp.bmp");
        const std::uint32_t stride = kWidth * 3, pixels = stride * kHeight;
        std::vector<std::uint8_t> bytes(54 + std::size_t(pixels));
        auto put = [&bytes](std::size_t at, std::uint32_t v, int size) {
            for (int i = 0; i < size; ++i) bytes[at + std::size_t(i)] = std::uint8_t(v >> (8 * i));
        };
        put(0, 0x4D42, 2), put(2, 54 + pixels, 4), put(10, 54, 4), put(14, 40, 4), put(18, kWidth, 4);
        put(22, kHeight, 4), put(26, 1, 2), put(28, 24, 2), put(34, pixels, 4);
        for (std::size_t i = 54; i < bytes.size(); ++i) bytes[i] = std::uint8_t(i * 7 / 3);
        std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        return file;
    }();
    return path;
}

// Notes a paint of a document window's view; the paint is over once the events that carried
// it have been handled.
class PaintWatch : public QObject {
public:
    bool painted = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && qobject_cast<WindowWidget*>(watched) != nullptr &&
            qobject_cast<QMdiSubWindow*>(static_cast<QWidget*>(watched)->parentWidget()) != nullptr)
            painted = true;
        return false;
    }
};

void BM_OpenToFirstPaint_24Megapixels(benchmark::State& state) {
    const std::string& file = Picture();
    COrvanApp app;
    if (!app.InitInstance()) {
        state.SkipWithError("the editor did not start");
        return;
    }
    auto* main = dynamic_cast<CMDIFrameWnd*>(app.m_pMainWnd);
    QCoreApplication::processEvents();
    PaintWatch watch;
    qApp->installEventFilter(&watch);
    bool failed = false;
    bench::Paired(
        state, "x_load",
        [&] {
            COrvanDoc doc;
            return bench::Seconds([&] { failed |= !doc.OnOpenDocument(file.c_str()) || doc.m_nWidth != kWidth; });
        },
        [&] {
            watch.painted = false;
            const double seconds = bench::Seconds([&] {
                CDocument* doc = app.OpenDocumentFile(file.c_str());
                failed |= doc == nullptr;
                while (doc != nullptr && !watch.painted) QCoreApplication::processEvents();
            });
            main->OnCommand(ID_FILE_CLOSE);
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return seconds;
        });
    if (failed) state.SkipWithError("the picture did not open");
    qApp->removeEventFilter(&watch);
    app.DestroyMainWindow();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace

BENCHMARK(BM_OpenToFirstPaint_24Megapixels)->UseManualTime()->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication toolkit(argc, argv);
    // The editor's profile goes to the run's own folder, not the user's.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, QString::fromStdString(bench::Folder::Get().Path("")));
    AfxSetResourceSet(OrvanResources());
    AfxInitGuiServices();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
