// A document holding a patterned picture, and a view of it filling a top-level window, for
// tests that look at the pixels the window really shows.
#pragma once

#include <gtest/gtest.h>

#include <QImage>

class QScrollBar;

#include <cstdint>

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
    int draws = 0;
};

// Runs the event loop until nothing is pending, deferred deletions included.
void Settle();

// The view stands at the top-left of a larger top-level window, as in a child frame, so that
// resizing it repaints only what it newly exposes.
class ViewHost {
public:
    // A picture of imageW x imageH (0 x 0: an empty document) in a client area of the size given.
    ViewHost(int imageW, int imageH, int clientW, int clientH);
    ~ViewHost();
    ViewHost(const ViewHost&) = delete;
    ViewHost& operator=(const ViewHost&) = delete;

    // Resizes the view's window, as its frame would.
    void Resize(int clientW, int clientH);
    // What the view's window shows now, read from the window's backing store, without painting.
    QImage Shown() const;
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
