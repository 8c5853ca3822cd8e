// The editor started in the test process, with its profile in a folder of its own, and helpers
// to reach its windows, answer its dialogs and make BMP files.
#pragma once

#include <gtest/gtest.h>

#include <QIcon>
#include <QMainWindow>
#include <QString>
#include <QTemporaryDir>

#include <cstdint>
#include <functional>
#include <ostream>
#include <memory>
#include <string>
#include <vector>

#include "app/orvan_app.h"
#include "document/orvan_doc.h"
#include "platform/afx/qt/frame.h"
#include "resources/resource_ids.h"
#include "support/modal_answers.h"

class QAction;
class QMenu;

// Failures name Qt's strings in full.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace apptest {

class AppTest : public testing::Test {
protected:
    static void SetUpTestSuite();
    void SetUp() override;
    void TearDown() override;

    // Constructs the application with `args` as its command line and runs InitInstance.
    bool Start(std::vector<std::string> args = {});
    // Ends the application as a run does: its exit routine, then the object.
    void Stop();

    COrvanApp& App() { return *app_; }
    CMDIFrameWnd* Main() const;
    QMainWindow* MainWidget() const;
    std::vector<CDocument*> Documents() const;
    COrvanDoc* ActiveDocument() const;
    // The titles of the menu bar's popups.
    QStringList MenuTitles() const;
    // The item of the menu bar that sends `id`, popups searched after they drop down.
    QAction* MenuItem(UINT id) const;
    QMenu* Popup(const QString& title) const;
    // The toolbar's button for `id`.
    QAction* Button(UINT id) const;
    // Whether the command would run: the update handlers asked through the routing.
    bool Enabled(UINT id) const;

    // A 24-bit BMP file of width x height pixels, every byte `value` (row padding too), in the
    // test's folder.
    std::string WriteBmp(const std::string& name, int width, int height, std::uint8_t value = 0x80) const;
    // One whose picture pixel (x, y), y from the top, has the bytes blue, green, red of `colour`.
    using Colour = std::function<std::uint32_t(int x, int y)>;
    std::string WriteBmp(const std::string& name, int width, int height, const Colour& colour) const;
    std::string PathIn(const std::string& name) const;
    static std::vector<std::uint8_t> ReadFile(const std::string& path);

    std::unique_ptr<QTemporaryDir> folder_;
    std::unique_ptr<COrvanApp> app_;
    bool started_ = false;

    static QTemporaryDir* profile_;
};

using testmodal::AnswerNextModal;

// Runs the events at hand, deferred deletions included.
void Settle();
// A key pressed and released on `widget`, as the window system delivers it.
void PressKey(QWidget* widget, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// Succeeds when `icon` at `size` shows, at 2 and 3 device pixels per pixel, its picture at one
// pixel per pixel with each pixel a whole square of device pixels.
testing::AssertionResult SharpAtWholeRatios(const QIcon& icon, QSize size);

}  // namespace apptest
