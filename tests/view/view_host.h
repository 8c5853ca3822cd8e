// A document holding a patterned picture, and a view of it filling a top-level window, for
// tests that look at the pixels the window really shows. Sizes and positions are in device
// pixels, whatever the device-pixel ratio the tests run at.
#pragma once

#include <gtest/gtest.h>

#include <QImage>

class QScrollBar;

#include <cstdint>
#include <functional>

#include "document/orvan_doc.h"
#include "platform/afx/qt/wnd.h"
#include "view/orvan_view.h"

namespace viewtest {

// The colour of picture pixel (x, y), y counted from the top: unique over 4096 x 4096.
std::uint32_t PatternAt(int x, int y);

// Gives the document a width x height picture of the pattern, as loading does: the old block
// goes first. 0 x 0 leaves it empty.
void SetPicture(COrvanDoc& doc, int width, int height);

// The view with its scroll state and its draws in sight.
class TestView : public COrvanView {
public:
    using COrvanView::m_cxClient;
    using COrvanView::m_cyClient;
    using COrvanView::m_hsi;
    using COrvanView::m_vsi;
    void OnDraw(CDC* dc) override {
        ++draws;
        COrvanView::OnDraw(dc);
    }
    void OnSize(UINT, int cx, int cy) override { sized = QSize(cx, cy); }
    int draws = 0;
    QSize sized;  // as the window last told it
};

// Runs the event loop until nothing is pending, deferred deletions included.
void Settle();
// Runs the event loop until `done` holds; a failure after a minute, so that nothing hangs.
void WaitFor(const std::function<bool()>& done);

// The view stands at the top-left of a larger top-level window, as in a child frame, so that
// resizing it repaints only what it newly exposes.
class ViewHost {
public:
    // A picture of imageW x imageH (0 x 0: an empty document) in a client area of the size given,
    // which must be a whole number of logical pixels at the ratio in force (multiples of 30 are
    // at 1, 1.25, 1.5, 2 and 3).
    ViewHost(int imageW, int imageH, int clientW, int clientH);
    ~ViewHost();
    ViewHost(const ViewHost&) = delete;
    ViewHost& operator=(const ViewHost&) = delete;

    // Resizes the view's window, as its frame would.
    void Resize(int clientW, int clientH);
    // What the view's client area shows now, read back from the display, without painting.
    QImage Shown() const;
    // The device pixels per logical pixel of the view's window.
    qreal Ratio() const;
    // The view's own client size, without the visible scroll bars.
    QSize Client() const;
    // The window's horizontal (SB_HORZ) or vertical (SB_VERT) scroll bar.
    QScrollBar* Bar(int which) const;
    bool BarShown(int which) const;

    COrvanDoc doc;
    CWnd frame;
    TestView* view = nullptr;
};

// Checks `shown` (a client area's pixels) against the picture at scroll position (px, py), white
// beyond it; reports the first difference.
testing::AssertionResult ShowsPicture(const QImage& shown, int width, int height, int px, int py);

}  // namespace viewtest
