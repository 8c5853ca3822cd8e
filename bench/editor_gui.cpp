// The editor as a user meets it, on an X display: a 24 MP file opened, from the open command to
// the end of its window's first paint, against the document's loading alone, by turns in the same
// run (paired.h), the counter x_load their ratio; the blur command on a 96 MP picture, from the
// command to the end of the repaint it asks for; and a 24 MP picture copied and read by another
// program (xclip) as PNG and as BMP, with the longest time the editor's event loop stood still
// from the copy command to the end of the transfer. Counters in milliseconds: ms (median), min_ms
// and max_ms; copy_ms, the copy command; frozen_ms, the longest stand-still over all iterations.
//
//   cmake --preset release && cmake --build --preset release --target bench_editor_gui
//   xvfb-run -a -s "-screen 0 1920x1080x24" build/release/bench/bench_editor_gui
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QImage>
#include <QMdiSubWindow>
#include <QProcess>
#include <QSettings>
#include <QTimer>

#include <fstream>
#include <string>
#include <vector>

#include "app/orvan_app.h"
#include "document/orvan_doc.h"
#include "paired.h"
#include "platform/afx/qt/frame.h"
#include "platform/afx/qt/view.h"
#include "platform/win/qt/window_widget.h"
#include "resources/resource_ids.h"
#include "resources/resource_set.h"

namespace {

// A 24-bit picture like a photograph: smooth gradients with a little noise.
std::string WritePicture(const std::string& name, int width, int height) {
    const std::string file = bench::Folder::Get().Path(name);
    const std::size_t stride = std::size_t(width) * 3 + std::size_t(width & 3);
    std::vector<std::uint8_t> bytes(54 + stride * std::size_t(height));
    auto put = [&bytes](std::size_t at, std::uint32_t v, int size) {
        for (int i = 0; i < size; ++i) bytes[at + std::size_t(i)] = std::uint8_t(v >> (8 * i));
    };
    put(0, 0x4D42, 2), put(2, std::uint32_t(bytes.size()), 4), put(10, 54, 4), put(14, 40, 4), put(18, width, 4);
    put(22, height, 4), put(26, 1, 2), put(28, 24, 2);
    std::uint32_t noise = 1;
    for (int y = 0; y < height; ++y) {
        std::uint8_t* p = bytes.data() + 54 + std::size_t(y) * stride;
        for (int x = 0; x < width; ++x, p += 3) {
            noise ^= noise << 13, noise ^= noise >> 17, noise ^= noise << 5;
            const int n = int(noise >> 29);
            p[0] = std::uint8_t(x * 255 / width + n);
            p[1] = std::uint8_t(y * 255 / height + n);
            p[2] = std::uint8_t((x + y) * 127 / (width + height) + n);
        }
    }
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return file;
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

// The editor, started.
class Editor {
public:
    Editor() {
        if (!app_.InitInstance()) return;
        main_ = dynamic_cast<CMDIFrameWnd*>(app_.m_pMainWnd);
        qApp->installEventFilter(&watch_);
    }
    ~Editor() {
        qApp->removeEventFilter(&watch_);
        app_.DestroyMainWindow();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Opens the file and returns once its window has been painted; false when it did not open.
    bool Open(const std::string& file) {
        watch_.painted = false;
        if (main_ == nullptr || app_.OpenDocumentFile(file.c_str()) == nullptr) return false;
        WaitForPaint();
        return true;
    }
    // Sends a command as the menu and the keys do.
    void Command(UINT id) {
        watch_.painted = false;
        main_->OnCommand(id);
    }
    // Repaints the active document window, as an expose does.
    void Repaint() {
        watch_.painted = false;
        if (CMDIChildWnd* child = main_->MDIGetActive(); child != nullptr && child->GetActiveView() != nullptr)
            child->GetActiveView()->Widget()->update();
    }
    void WaitForPaint() {
        while (!watch_.painted) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    void CloseDocument() {
        Command(ID_FILE_CLOSE);
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

private:
    COrvanApp app_;
    CMDIFrameWnd* main_ = nullptr;
    PaintWatch watch_;
};

const std::string& Picture24() {
    static const std::string file = WritePicture("24mp.bmp", 6000, 4000);
    return file;
}

void ReportSpread(benchmark::State& state, const std::vector<double>& ms) {
    if (ms.empty()) return;
    state.counters["ms"] = bench::Median(ms);
    state.counters["min_ms"] = *std::min_element(ms.begin(), ms.end());
    state.counters["max_ms"] = *std::max_element(ms.begin(), ms.end());
}

// From the command to the first paint of the picture, x the document's own load of the file.
void OpenToFirstPaint(benchmark::State& state, const std::string& file) {
    Editor editor;
    bool failed = false;
    bench::Paired(
        state, "x_load",
        [&] {
            COrvanDoc doc;
            return bench::Seconds([&] { failed |= !doc.OnOpenDocument(file.c_str()) || doc.m_hBits == nullptr; });
        },
        [&] {
            const double seconds = bench::Seconds([&] { failed |= !editor.Open(file); });
            editor.CloseDocument();
            return seconds;
        });
    if (failed) state.SkipWithError("the picture did not open");
}

void BM_OpenToFirstPaint_24Megapixels(benchmark::State& state) { OpenToFirstPaint(state, Picture24()); }

// The same picture as a JPEG at quality 90.
void BM_OpenToFirstPaint_24MegapixelJpeg(benchmark::State& state) {
    static const std::string file = [] {
        const std::string path = bench::Folder::Get().Path("24mp.jpg");
        COrvanDoc doc;
        if (!doc.OnOpenDocument(Picture24().c_str()) || !doc.OnSaveDocumentAs(path.c_str(), 90)) std::abort();
        return path;
    }();
    OpenToFirstPaint(state, file);
}

void BM_Blur_96Megapixels(benchmark::State& state) {
    static const std::string file = WritePicture("96mp.bmp", 12000, 8000);
    Editor editor;
    if (!editor.Open(file)) {
        state.SkipWithError("the picture did not open");
        return;
    }
    std::vector<double> ms;
    for (auto _ : state) {
        const double seconds = bench::Seconds([&] {
            editor.Command(ID_BLUR);
            editor.WaitForPaint();
        });
        state.SetIterationTime(seconds);
        ms.push_back(seconds * 1e3);
    }
    ReportSpread(state, ms);
}

// Undo and redo of a blur, each from the command to the repaint, by turns with a repaint alone;
// extra_ms is the median of the first less the second.
void BM_UndoRedoOfBlur_96Megapixels(benchmark::State& state) {
    static const std::string file = WritePicture("96mp.bmp", 12000, 8000);
    Editor editor;
    if (!editor.Open(file)) {
        state.SkipWithError("the picture did not open");
        return;
    }
    editor.Command(ID_BLUR);
    editor.WaitForPaint();
    std::vector<double> ms, extra;
    bool undo = true;
    for (auto _ : state) {
        const double repaint = bench::Seconds([&] {
            editor.Repaint();
            editor.WaitForPaint();
        });
        const double seconds = bench::Seconds([&] {
            editor.Command(undo ? ID_EDIT_UNDO : ID_EDIT_REDO);
            editor.WaitForPaint();
        });
        undo = !undo;
        state.SetIterationTime(seconds);
        ms.push_back(seconds * 1e3);
        extra.push_back((seconds - repaint) * 1e3);
    }
    ReportSpread(state, ms);
    state.counters["extra_ms"] = bench::Median(extra);
}

// Notes the longest gap between the turns of the event loop while it runs.
class StandStill {
public:
    StandStill() {
        timer_.setTimerType(Qt::PreciseTimer);
        timer_.setInterval(1);
        QObject::connect(&timer_, &QTimer::timeout, [this] { Turn(); });
    }
    void Start() {
        clock_.start();
        last_ = 0;
        timer_.start();
    }
    double StopMs() {
        timer_.stop();
        Turn();
        return longest_;
    }

private:
    void Turn() {
        const double now = double(clock_.nsecsElapsed()) / 1e6;
        longest_ = std::max(longest_, now - last_);
        last_ = now;
    }
    QTimer timer_;
    QElapsedTimer clock_;
    double last_ = 0, longest_ = 0;
};

// Runs xclip to read the clipboard as `type` into `out` while the event loop goes on; false when
// it failed.
bool ReadAs(const QString& type, const QString& out) {
    QProcess xclip;
    xclip.setStandardOutputFile(out);
    QEventLoop loop;
    QObject::connect(&xclip, &QProcess::finished, &loop, &QEventLoop::quit);
    QObject::connect(&xclip, &QProcess::errorOccurred, &loop, &QEventLoop::quit);
    xclip.start(QStringLiteral("xclip"), {"-selection", "clipboard", "-t", type, "-o"});
    loop.exec();
    return xclip.state() == QProcess::NotRunning && xclip.exitStatus() == QProcess::NormalExit && xclip.exitCode() == 0;
}

void BM_CopiedAndRead_24Megapixels(benchmark::State& state, const char* type) {
    const std::string& file = Picture24();
    Editor editor;
    if (!editor.Open(file)) {
        state.SkipWithError("the picture did not open");
        return;
    }
    const QString out = QString::fromStdString(bench::Folder::Get().Path("read"));
    std::vector<double> ms, copyMs;
    double frozen = 0;
    bool failed = false;
    for (auto _ : state) {
        StandStill still;
        still.Start();
        copyMs.push_back(bench::Seconds([&] { editor.Command(ID_EDIT_COPY); }) * 1e3);
        const double seconds = bench::Seconds([&] { failed |= !ReadAs(QString::fromLatin1(type), out); });
        frozen = std::max({frozen, still.StopMs(), copyMs.back()});
        state.SetIterationTime(seconds);
        ms.push_back(seconds * 1e3);
    }
    // What was read is the picture.
    const QImage read(out), original(QString::fromStdString(file));
    if (failed || read.isNull() || read.convertToFormat(QImage::Format_RGB32) != original.convertToFormat(QImage::Format_RGB32))
        state.SkipWithError("xclip did not read the picture");
    ReportSpread(state, ms);
    state.counters["copy_ms"] = bench::Median(copyMs);
    state.counters["frozen_ms"] = frozen;
}

}  // namespace

BENCHMARK(BM_OpenToFirstPaint_24Megapixels)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenToFirstPaint_24MegapixelJpeg)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Blur_96Megapixels)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UndoRedoOfBlur_96Megapixels)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CopiedAndRead_24Megapixels, png, "image/png")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CopiedAndRead_24Megapixels, bmp, "image/bmp")->UseManualTime()->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "xcb");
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
