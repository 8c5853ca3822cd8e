// The selection drawn with the mouse through the X server, at 1:1 and zoomed: Crop keeps the
// picture's rectangle under it, Cut leaves it white and another program reads the part from the
// clipboard, and undo gives the picture back.
#include <algorithm>
#include <cstdlib>

#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QScreen>
#include <QStatusBar>

#include "desktop_app.h"
#include "resources/resource_ids.h"
#include "support/pixels.h"
#include "view/orvan_view.h"

namespace desktop {
namespace {

constexpr int kWidth = 300, kHeight = 200;

// Blue, green and red from the column and the row, unique over the picture.
std::uint32_t Pattern(int x, int y) { return std::uint32_t(x & 255) | std::uint32_t(y) << 8 | std::uint32_t(x >> 8) << 16; }

class DesktopSelection : public DesktopApp {
protected:
    COrvanView* View() const {
        CMDIChildWnd* child = Main()->MDIGetActive();
        return child == nullptr ? nullptr : dynamic_cast<COrvanView*>(child->GetActiveView());
    }
    // The left button pressed over the view's point `from` and released over `to`.
    bool Drag(QPoint from, QPoint to) {
        const QPoint a = View()->Widget()->mapToGlobal(from), b = View()->Widget()->mapToGlobal(to);
        return RunProgram("xdotool", {"mousemove", QString::number(a.x()), QString::number(a.y()), "mousedown", "1",
                                      "mousemove", QString::number((a.x() + b.x()) / 2), QString::number((a.y() + b.y()) / 2),
                                      "mousemove", QString::number(b.x()), QString::number(b.y()), "mouseup", "1"}) == 0;
    }
    // The view's client area as the server shows it.
    QImage Screen() const {
        QWidget* widget = View()->Widget();
        const QPoint at = widget->mapTo(MainWidget(), QPoint(0, 0));
        return QGuiApplication::primaryScreen()
            ->grabWindow(MainWidget()->winId(), at.x(), at.y(), widget->width(), widget->height())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    }
    QString SelectionPane() const {
        for (QLabel* pane : MainWidget()->statusBar()->findChildren<QLabel*>())
            if (pane->property("orvanIndicator").toUInt() == ID_INDICATOR_SELECTION) return pane->text();
        return "?";
    }
    // The rectangle of image pixels under the view's points `from` and `to`, both included.
    SelectionRect Under(QPoint from, QPoint to) const {
        const qreal ratio = View()->Widget()->devicePixelRatioF();
        std::int64_t x0, y0, x1, y1;
        View()->Mapping().ImageFromWindow(std::int64_t(from.x() * ratio), std::int64_t(from.y() * ratio), &x0, &y0);
        View()->Mapping().ImageFromWindow(std::int64_t(to.x() * ratio), std::int64_t(to.y() * ratio), &x1, &y1);
        return {std::min(x0, x1), std::min(y0, y1), std::abs(x1 - x0) + 1, std::abs(y1 - y0) + 1};
    }
    // Draws a selection and waits until the view and the status bar have it.
    testing::AssertionResult Select(QPoint from, QPoint to, SelectionRect* selected) {
        *selected = Under(from, to);
        if (!Drag(from, to)) return testing::AssertionFailure() << "xdotool failed";
        const SelectionRect want = *selected;
        const QString pane = QString("選択 %1x%2 (%3, %4)").arg(want.width).arg(want.height).arg(want.left).arg(want.top);
        if (!WaitUntil([&] { return View()->Selected() == want && SelectionPane() == pane; }))
            return testing::AssertionFailure() << "selected " << (View()->Selected() ? View()->Selected()->width : -1)
                                               << ", pane " << SelectionPane().toStdString();
        return testing::AssertionSuccess();
    }
};

// The document's pixel (x, y), y from the top, as the pattern's colour word.
std::uint32_t PixelAt(const COrvanDoc* doc, int x, int y) {
    const std::uint8_t* p = doc->m_pBits + testpix::Stride(UINT(doc->m_nWidth)) * std::size_t(doc->m_nHeight - 1 - y) + 3 * x;
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16;
}

testing::AssertionResult ShowsPart(const COrvanDoc* doc, const SelectionRect& r) {
    if (doc->m_nWidth != r.width || doc->m_nHeight != r.height)
        return testing::AssertionFailure() << doc->m_nWidth << " x " << doc->m_nHeight;
    for (int y = 0; y < r.height; ++y)
        for (int x = 0; x < r.width; ++x)
            if (PixelAt(doc, x, y) != Pattern(int(r.left) + x, int(r.top) + y))
                return testing::AssertionFailure() << "at (" << x << ", " << y << ")";
    return testing::AssertionSuccess();
}

TEST_F(DesktopSelection, CropKeepsTheRectangleDrawnAtOneToOneAndZoomedAndUndoGivesItBack) {
    ASSERT_TRUE(StartShown({WriteBmp("crop.bmp", kWidth, kHeight, Pattern)}));
    COrvanDoc* doc = ActiveDocument();
    ASSERT_NE(View(), nullptr);
    struct Case {
        const char* zoom;  // keys that set the zoom first, if any
        QPoint from, to;
    } cases[] = {
        {nullptr, QPoint(12, 21), QPoint(61, 70)},
        {nullptr, QPoint(80, 90), QPoint(30, 40)},  // drawn up and to the left
        {"ctrl+plus", QPoint(20, 30), QPoint(91, 75)},
        {"ctrl+minus", QPoint(5, 7), QPoint(40, 33)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zoom == nullptr ? "1:1" : c.zoom);
        ASSERT_TRUE(Type({"ctrl+0"}));
        ASSERT_TRUE(WaitUntil([&] { return View()->Mapping().step == kActualSize; }));
        if (c.zoom != nullptr) {
            ASSERT_TRUE(Type({c.zoom}));
            ASSERT_TRUE(WaitUntil([&] { return View()->Mapping().step != kActualSize; }));
        }
        SelectionRect selected;
        ASSERT_TRUE(Select(c.from, c.to, &selected));
        ASSERT_TRUE(Type({"ctrl+shift+x"}));
        ASSERT_TRUE(WaitUntil([&] { return doc->m_nWidth == selected.width; }));
        EXPECT_TRUE(ShowsPart(doc, selected));
        EXPECT_FALSE(View()->Selected().has_value());
        ASSERT_TRUE(Type({"ctrl+z"}));
        ASSERT_TRUE(WaitUntil([&] { return doc->m_nWidth == kWidth; }));
        EXPECT_TRUE(ShowsPart(doc, {0, 0, kWidth, kHeight}));
    }
}

TEST_F(DesktopSelection, CutLeavesWhiteAndAnotherProgramPastesThePartAndUndoRestoresIt) {
    ASSERT_TRUE(StartShown({WriteBmp("cut.bmp", kWidth, kHeight, Pattern)}));
    COrvanDoc* doc = ActiveDocument();
    ASSERT_NE(View(), nullptr);
    ASSERT_TRUE(Type({"ctrl+plus"}));
    ASSERT_TRUE(WaitUntil([&] { return View()->Mapping().step == kActualSize + 1; }));
    SelectionRect r;
    ASSERT_TRUE(Select(QPoint(14, 9), QPoint(75, 50), &r));
    // Shift and the arrows move the right and bottom edges.
    ASSERT_TRUE(Type({"shift+Right", "shift+Right", "shift+Down", "shift+Up", "shift+Up"}));
    r.width += 2;
    r.height -= 1;
    ASSERT_TRUE(WaitUntil([&] { return View()->Selected() == r; }));
    // The outline starts with a black dash at its top-left corner, on the selection's first pixel.
    std::int64_t fx, fy;
    View()->Mapping().WindowFromImage(r.left, r.top, &fx, &fy);
    const qreal ratio = View()->Widget()->devicePixelRatioF();
    const QPoint corner(int(fx / ratio), int(fy / ratio));
    EXPECT_TRUE(WaitUntil([&] { return Screen().pixel(corner) == qRgb(0, 0, 0); }));
    ASSERT_TRUE(Type({"ctrl+x"}));
    ASSERT_TRUE(WaitUntil([&] { return PixelAt(doc, int(r.left), int(r.top)) == 0xFFFFFFu; }));
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const bool inside = x >= r.left && x < r.left + r.width && y >= r.top && y < r.top + r.height;
            ASSERT_EQ(PixelAt(doc, x, y), inside ? 0xFFFFFFu : Pattern(x, y)) << x << ", " << y;
        }
    QByteArray png;
    ASSERT_EQ(RunProgram("xclip", {"-selection", "clipboard", "-t", "image/png", "-o"}, &png), 0);
    const QImage part = QImage::fromData(png, "PNG").convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(part.size(), QSize(int(r.width), int(r.height)));
    for (int y = 0; y < part.height(); ++y)
        for (int x = 0; x < part.width(); ++x) {
            const std::uint32_t want = Pattern(int(r.left) + x, int(r.top) + y);
            ASSERT_EQ(part.pixel(x, y), qRgb(int(want >> 16), int(want >> 8 & 255), int(want & 255))) << x << ", " << y;
        }
    ASSERT_TRUE(Type({"ctrl+z"}));
    ASSERT_TRUE(WaitUntil([&] { return PixelAt(doc, int(r.left), int(r.top)) != 0xFFFFFFu; }));
    EXPECT_TRUE(ShowsPart(doc, {0, 0, kWidth, kHeight}));
    // Esc drops the selection, and Copy then takes the whole picture again.
    ASSERT_TRUE(Type({"Escape"}));
    ASSERT_TRUE(WaitUntil([&] { return !View()->Selected().has_value() && SelectionPane().isEmpty(); }));
    ASSERT_TRUE(Type({"ctrl+a"}));
    ASSERT_TRUE(WaitUntil([&] { return View()->Selected() == SelectionRect{0, 0, kWidth, kHeight}; }));
}

}  // namespace
}  // namespace desktop
